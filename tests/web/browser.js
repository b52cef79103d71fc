// Debian's chromium driven by playwright-core (which downloads no browser), opened as a phone:
// shared by the web test, the web benchmark and the page's screenshots.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');

const REPO = path.resolve(__dirname, '..', '..');
const NODE_MODULES = path.join(REPO, 'build-web', 'node', 'node_modules');

function playwright() {
  try {
    return require(path.join(NODE_MODULES, 'playwright-core'));
  } catch (e) {
    throw new Error(`playwright-core is not in ${NODE_MODULES}: run scripts/install-deps (${e.message})`);
  }
}

// chromium from $CHROMIUM, else the first on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (e) {
        // not here
      }
    }
  }
  throw new Error('no chromium on PATH and CHROMIUM is not set');
}

const FLAGS = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  // Sound plays without a tap and without a sound device (CI has none).
  '--autoplay-policy=no-user-gesture-required',
  // A test's hidden or unfocused page keeps its frames and timers.
  '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding',
  '--disable-backgrounding-occluded-windows',
];

const PHONE = {
  viewport: { width: 915, height: 412 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
  userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/126.0.0.0 Mobile Safari/537.36',
};

// A fresh browser with its own user-data folder (removed on close). A persistent context, so
// IndexedDB outlives a page reload within one session.
async function launch(extraFlags = [], phone = {}) {
  const { chromium } = playwright();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gb-chromium-'));
  const args = [...FLAGS, ...extraFlags];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args,
    ...PHONE,
    ...phone,
  });
  const close = async () => {
    await context.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

module.exports = { launch, PHONE, REPO, chromiumPath };
