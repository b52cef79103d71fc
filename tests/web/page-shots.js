#!/usr/bin/env node
// Screenshots of the page's own look (loading bar, tap to play, the canvas's box, the turn-your-
// phone card, a narrow screen's bars, a notch's safe area) against a stand-in program, so the
// page can be judged without the real build. Writes PNGs to OUT (default build-web/page-shots).
//   node tests/web/page-shots.js [OUT]
'use strict';

const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { launch, REPO } = require('./browser');
const serve = require('../../tools/web/serve');

const OUT = path.resolve(process.argv[2] || path.join(REPO, 'build-web', 'page-shots'));
const STUB = path.join(REPO, 'build-web', 'page-stub');

function stage() {
  execFileSync(path.join(REPO, 'tools', 'web', 'stage-page'), [STUB], { stdio: 'inherit' });
  const from = path.join(__dirname, 'stub');
  fs.copyFileSync(path.join(from, 'gatebreaker.data.js'), path.join(STUB, 'gatebreaker.data.js'));
  for (const v of ['st', 'mt']) {
    fs.copyFileSync(path.join(from, 'gatebreaker-stub.js'), path.join(STUB, `gatebreaker-${v}.js`));
    fs.copyFileSync(path.join(from, 'gatebreaker-stub.wasm'), path.join(STUB, `gatebreaker-${v}.wasm`));
  }
}

async function main() {
  stage();
  fs.mkdirSync(OUT, { recursive: true });
  const { server, url } = await serve.start({ root: STUB });
  const { context, close } = await launch();
  const page = context.pages()[0] || (await context.newPage());
  page.on('console', (m) => console.log(`console.${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => console.log(`pageerror: ${e.message}`));
  const shot = async (name) => {
    const file = path.join(OUT, `${name}.png`);
    await page.screenshot({ path: file });
    console.log(file);
  };
  try {
    // The download stands still at about a third.
    await page.goto(`${url}?stub=stall`);
    await page.waitForTimeout(1500);
    await shot('1-loading');
    await page.goto(`${url}`);
    await page.waitForSelector('#tap:not([hidden])');
    await page.waitForTimeout(300);
    await shot('2-tap');
    await page.tap('#play');
    await page.waitForTimeout(500);
    await shot('3-running');
    await page.setViewportSize({ width: 412, height: 915 });
    await page.waitForTimeout(700);
    await shot('4-portrait');
    // A tablet's 4:3 gets bars above and below.
    await page.setViewportSize({ width: 800, height: 600 });
    await page.waitForTimeout(300);
    await shot('5-narrow');
    // A notch on the left and a gesture bar below.
    await page.setViewportSize({ width: 915, height: 412 });
    const cdp = await context.newCDPSession(page);
    try {
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 48, right: 0, top: 0, bottom: 20 } });
      await page.waitForTimeout(300);
      await shot('6-notch');
    } catch (e) {
      console.log(`no safe-area emulation in this chromium: ${e.message}`);
    }
    await page.goto(`${url}?bogus=1&seed=x`);
    await page.setViewportSize({ width: 412, height: 915 });
    await page.waitForTimeout(800);
    await shot('7-portrait-at-start');
    console.log(JSON.stringify(await page.evaluate(() => gatebreaker.args)));
  } finally {
    await close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
