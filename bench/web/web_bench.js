#!/usr/bin/env node
// The web build's speed in headless chromium as a phone (915x412 at scale 2.625):
//   size:   each file the page loads, as sent and gzipped (gzip -9), and their sum;
//   start:  navigation to the first frame of the menu, cold (a fresh profile each run);
//   frames: 20 s of Z01A01 played by the bot at real speed: the intervals between displayed
//           frames (median, 99th percentile) and the game's main-thread ms a frame,
// for the threaded build (the isolated page) and the single-threaded one (not isolated).
// `make web-bench` runs it beside build/bin/bench_window_run. Not a test: it prints figures.
//   node bench/web/web_bench.js [--runs N] [--seconds S] [--scale F] [--only mt|st]
// --scale runs the frames at another device scale too (the backing store follows it).
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { launch, REPO } = require('../../tests/web/browser');
const serve = require('../../tools/web/serve');

const ROOT = process.env.GB_WEB_ROOT || path.join(REPO, 'build-web');
const MENU_SCENE = 'MainMenu';
const AREA = 'Z01A01';

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 && argv[i + 1] ? Number(argv[i + 1]) : fallback;
};
const RUNS = option('--runs', 3);
const SECONDS = option('--seconds', 20);
const SCALE = option('--scale', 0);
const ONLY = argv.includes('--only') ? argv[argv.indexOf('--only') + 1] : '';

const median = (xs) => quantile(xs, 0.5);
function quantile(xs, q) {
  const s = [...xs].sort((a, b) => a - b);
  if (!s.length) return NaN;
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
}
const mb = (bytes) => `${(bytes / 1048576).toFixed(2)} MB`;

// Resolves in the page, at the first animation frame whose game state is `scene` with at
// least one frame drawn, to performance.now() (ms since the navigation began).
const waitSceneInPage = (scene) =>
  new Promise((resolve) => {
    const look = () => {
      const s = window.gatebreaker && gatebreaker.state === 'running' && gatebreaker.query({ state: 1 });
      if (s && s.scene === scene && s.frame >= 1) resolve(performance.now());
      else requestAnimationFrame(look);
    };
    look();
  });

async function startRun(url, variant) {
  const { context, close } = await launch();
  const page = context.pages()[0] || (await context.newPage());
  const files = new Map();
  page.on('response', async (r) => {
    const u = new URL(r.url());
    if (u.origin + '/' === url && r.status() === 200) files.set(u.pathname, true);
  });
  try {
    await page.goto(`${url}?tap=0&mute=1`);
    const ms = await page.evaluate(waitSceneInPage, MENU_SCENE);
    const got = await page.evaluate(() => gatebreaker.variant);
    if (got !== variant) throw new Error(`expected the ${variant} build, the page loaded ${got}`);
    return { ms, files: [...files.keys()] };
  } finally {
    await close();
  }
}

async function frameRun(url, scale) {
  const { context, close } = await launch([], scale ? { deviceScaleFactor: scale } : {});
  const page = context.pages()[0] || (await context.newPage());
  try {
    await page.goto(`${url}?scene=${AREA}&autoplay=1&tap=0&mute=1&seed=3`);
    await page.evaluate(waitSceneInPage, AREA);
    // Past the mission-start boards, into the fight.
    await page.waitForTimeout(5000);
    return await page.evaluate(
      (seconds) =>
        new Promise((resolve) => {
          const intervals = [];
          const gameMs = [];
          const end = performance.now() + seconds * 1000;
          let last = performance.now();
          let lastFrame = -1;
          const tick = (now) => {
            intervals.push(now - last);
            last = now;
            const s = gatebreaker.query({ state: 1 });
            if (s && s.frame !== lastFrame) {
              gameMs.push(s.frameMs);
              lastFrame = s.frame;
            }
            if (now < end) requestAnimationFrame(tick);
            else {
              const c = document.getElementById('canvas');
              resolve({ intervals: intervals.slice(1), gameMs, scene: s && s.scene,
                scale: devicePixelRatio, backing: `${c.width}x${c.height}` });
            }
          };
          requestAnimationFrame(tick);
        }),
      SECONDS);
  } finally {
    await close();
  }
}

function sizes(files) {
  let sent = 0;
  let gz = 0;
  const lines = [];
  for (const f of files.sort()) {
    const file = path.join(ROOT, f === '/' ? 'index.html' : f);
    if (!fs.existsSync(file)) continue;
    const bytes = fs.readFileSync(file);
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    sent += bytes.length;
    gz += packed;
    lines.push(`  ${f.padEnd(34)} ${mb(bytes.length).padStart(10)} ${mb(packed).padStart(10)} gzipped`);
  }
  return { sent, gz, lines };
}

async function main() {
  const servers = {
    mt: await serve.start({ root: ROOT, isolated: true }),
    st: await serve.start({ root: ROOT, isolated: false }),
  };
  try {
    for (const variant of ONLY ? [ONLY] : ['mt', 'st']) {
      const { url } = servers[variant];
      const starts = [];
      let files = [];
      for (let i = 0; i < RUNS; ++i) {
        const run = await startRun(url, variant);
        starts.push(run.ms);
        files = run.files;
      }
      const size = sizes(files);
      console.log(`== web ${variant} (${variant === 'mt' ? 'threads, isolated page' : 'one thread, not isolated'})`);
      console.log(`files loaded: ${mb(size.sent)} as sent, ${mb(size.gz)} gzipped (goal under 12 MB)`);
      for (const line of size.lines) console.log(line);
      console.log(`navigation to the first menu frame, cold: median ${(median(starts) / 1000).toFixed(2)} s of ` +
        `${RUNS} (${starts.map((ms) => (ms / 1000).toFixed(2)).join(', ')}) (goal under 3 s)`);
      for (const scale of SCALE ? [0, SCALE] : [0]) {
        const f = await frameRun(url, scale);
        const fps = 1000 / median(f.intervals);
        console.log(`${SECONDS} s of ${AREA} with autoplay at scale ${f.scale}, backing store ${f.backing}, ` +
          `${f.intervals.length} frames: interval median ${median(f.intervals).toFixed(1)} ms ` +
          `(${fps.toFixed(0)} a second), p99 ${quantile(f.intervals, 0.99).toFixed(1)} ms; main thread a frame ` +
          `median ${median(f.gameMs).toFixed(2)} ms, p99 ${quantile(f.gameMs, 0.99).toFixed(2)} ms` +
          (f.scene === AREA ? '' : ` (ended in ${f.scene})`));
      }
    }
  } finally {
    for (const s of Object.values(servers)) s.server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
