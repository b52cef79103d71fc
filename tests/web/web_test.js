#!/usr/bin/env node
// The web build played in Debian's chromium as a phone (915x412 landscape at scale 2.625, touch,
// a mobile user agent), one scripted session per behaviour:
//   server:   the isolation headers, and no file outside build-web/ however the path is spelled;
//   touch:    tap to play, the menu by touch at the buttons' own places (Missions, Go, area 1),
//             then 30 s of the stick held right with Shot and Jump tapped together: the picture
//             changes, no console error, the hero moved and an enemy died (the trace);
//   autoplay: the bot clears Z01A01 from a new game at turbo speed; once IndexedDB holds the
//             save a reload keeps the progress; the browser's back pauses the match, and after
//             Resume by touch a hidden page pauses it again (the board back, time standing);
//             an upright phone gets the turn-your-phone card;
//   save:     a purchase, and the page closed at once: a new page of the same profile has it,
//             with IndexedDB's syncs held back too (the quick copies); damaged copies are
//             ignored; a full localStorage shows the menu's "cannot be saved" notice; a refused
//             one leaves the saves to IndexedDB; a second tab's sync keeps the first's purchase;
//   single:   served without cross-origin isolation, the single-threaded build reaches the menu.
// Needs `make web` (build-web/) and playwright-core in build-web/node (scripts/install-deps).
//   node tests/web/web_test.js [SESSION...]
// GB_WEB_ROOT=DIR serves another folder under build-web/; GB_WEB_SHOTS=DIR keeps the canvas
// samples and screenshots of the phone's screens there (the loading bar, tap to play, the menu,
// an area, the pause board, the turn-your-phone card); GB_WEB_ISOLATED=0 serves every session
// without the isolation headers (the single-threaded build throughout).
'use strict';

const assert = require('assert');
const path = require('path');
const { launch, REPO } = require('./browser');
const serve = require('../../tools/web/serve');

const ROOT = process.env.GB_WEB_ROOT || path.join(REPO, 'build-web');
const MENU_SCENE = 'MainMenu';
const AREA = 'Z01A01';
const HERO = 'Hero';
const TRACE = '/tmp/trace.jsonl';
// Game frames a displayed frame for the bot's clear; its game time is about 4.5 minutes.
const TURBO = Number(process.env.GB_WEB_TURBO || 12);
// The touch session's game frames a displayed frame. Software WebGL shows some 7 to 15 frames a
// second on a loaded machine; frames that long put the hero a hop up before a shot tapped with
// Jump leaves the cannon, so it flies over the enemies on the ground. At turbo every game frame
// is 1/60 s, as on a phone, whatever the drawing costs (and the game keeps near real time).
const TOUCH_TURBO = Number(process.env.GB_WEB_TOUCH_TURBO || 2);

const SAVE = '/data/data2Save.zentovar';

// In the page: whether the data folder's IndexedDB copy of `file` holds the bytes it has now.
const savedInStorage = (file) =>
  new Promise((resolve) => {
    const bytes = Module.FS.readFile(file);
    const open = indexedDB.open('/data');
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const db = open.result;
      const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(file);
      get.onerror = () => resolve(false);
      get.onsuccess = () => {
        const c = get.result && get.result.contents;
        db.close();
        const stored = c ? new Uint8Array(c.buffer, c.byteOffset, c.byteLength) : null;
        resolve(!!stored && stored.length === bytes.length && stored.every((b, i) => b === bytes[i]));
      };
    };
  });

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `probe` (an async function) until it returns a truthy value; fails naming `what`.
async function until(what, probe, seconds, everyMs = 200) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await probe();
    if (last) return last;
    await sleep(everyMs);
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}`);
}

// A page that records console errors and uncaught exceptions (the game's own error lines reach
// the console as errors too).
async function openPhone(session) {
  const { context, close } = await launch();
  const page = context.pages()[0] || (await context.newPage());
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message}`));
  page.on('crash', () => problems.push('the page crashed'));
  const query = (request) => page.evaluate((r) => window.gatebreaker && gatebreaker.query(r), request);
  const state = () => query({ state: 1 });
  const trace = async () => {
    const text = await page.evaluate((f) => window.gatebreaker && gatebreaker.readFile(f), TRACE);
    return (text || '')
      .split('\n')
      .filter((line) => line.trim())
      .map((line) => JSON.parse(line));
  };
  const waitScene = (name, seconds) =>
    until(`scene ${name} in ${session}`, async () => {
      const s = await state().catch(() => null);
      if (page.isClosed()) throw new Error('page closed');
      await page.evaluate(() => gatebreaker.state).then((st) => {
        if (st === 'failed') throw new Error(`the page failed: ${problems.join('; ')}`);
      });
      return s && s.scene === name && s.frame > 10 ? s : null;
    }, seconds);
  // A touch at the middle of the button with this label or path, where the game draws it.
  const tapButton = async (label) => {
    const rect = await until(`button ${label} shown and interactable`, async () => {
      const r = await query({ button: label });
      return r && r.interactable ? r : null;
    }, 20);
    await page.touchscreen.tap(rect.x + rect.w / 2, rect.y + rect.h / 2);
    return rect;
  };
  return { context, page, problems, query, state, trace, waitScene, tapButton, close };
}

const SHOTS = process.env.GB_WEB_SHOTS;

// With GB_WEB_SHOTS=DIR: the whole phone screen as DIR/NAME.png, at the phone's pixels.
async function screenShot(page, name) {
  if (!SHOTS) return;
  require('fs').mkdirSync(SHOTS, { recursive: true });
  await page.screenshot({ path: path.join(SHOTS, `${name}.png`) });
}

// The canvas as a small grid of colours, to tell a drawn picture from a blank one.
// With GB_WEB_SHOTS=DIR each sample is also kept there as a PNG, to look at.
let shots = 0;
async function canvasSample(page) {
  const box = await page.locator('#canvas').boundingBox();
  const png = await page.screenshot({ clip: box, type: 'png', scale: 'css' });
  if (SHOTS) {
    require('fs').mkdirSync(SHOTS, { recursive: true });
    require('fs').writeFileSync(path.join(SHOTS, `sample-${++shots}.png`), png);
  }
  return page.evaluate(async (b64) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const bitmap = await createImageBitmap(blob, { resizeWidth: 64, resizeHeight: 36 });
    const g = new OffscreenCanvas(64, 36).getContext('2d');
    g.drawImage(bitmap, 0, 0);
    return Array.from(g.getImageData(0, 0, 64, 36).data);
  }, png.toString('base64'));
}

const colours = (sample) => {
  const set = new Set();
  for (let i = 0; i < sample.length; i += 4) set.add((sample[i] >> 3) * 1024 + (sample[i + 1] >> 3) * 32 + (sample[i + 2] >> 3));
  return set.size;
};
const difference = (a, b) => a.reduce((sum, v, i) => sum + Math.abs(v - b[i]), 0) / a.length;

// CDP touches: touchStart and touchMove name every finger down; touchEnd names the fingers
// lifted (the others stay down).
function fingers(cdp) {
  const down = new Map();
  const point = (id, p) => ({ id, x: p.x, y: p.y, radiusX: 12, radiusY: 12, force: 1 });
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const all = () => [...down].map(([id, p]) => point(id, p));
  return {
    // One finger or several at once: press(id, x, y, id2, x2, y2, ...).
    async press(...points) {
      for (let i = 0; i + 2 < points.length + 1; i += 3) down.set(points[i], { x: points[i + 1], y: points[i + 2] });
      await send('touchStart', all());
    },
    async move(id, x, y) {
      down.set(id, { x, y });
      await send('touchMove', all());
    },
    async lift(...ids) {
      const lifted = ids.map((id) => point(id, down.get(id)));
      for (const id of ids) down.delete(id);
      await send('touchEnd', lifted);
    },
  };
}

const centre = (r) => ({ x: r.x + r.w / 2, y: r.y + r.h / 2 });

async function touchSession(url) {
  const phone = await openPhone('touch');
  const { page, problems, query, state, trace, waitScene, tapButton } = phone;
  try {
    if (SHOTS) {
      // The content held back a moment, so the loading bar can be seen.
      await page.route('**/gatebreaker.data', async (route) => {
        if (route.request().method() === 'GET') await sleep(3000);
        await route.continue();
      });
      page.goto(`${url}?trace=1&seed=3&turbo=${TOUCH_TURBO}`).catch(() => {});
      const barMoves = () => page.evaluate(() => Number(document.querySelector('#loading .bar').getAttribute('aria-valuenow')) > 0);
      await until('the loading bar moving', () => barMoves().catch(() => false), 60);
      await screenShot(page, '1-loading');
    } else {
      await page.goto(`${url}?trace=1&seed=3&turbo=${TOUCH_TURBO}`);
    }
    await until('the tap-to-play card', () => page.isVisible('#play'), 120);
    await sleep(SHOTS ? 300 : 0);
    await screenShot(page, '2-tap-to-play');
    await page.touchscreen.tap(...(await page.locator('#play').boundingBox().then((b) => [b.x + b.width / 2, b.y + b.height / 2])));
    await waitScene(MENU_SCENE, 60);
    await sleep(SHOTS ? 1000 : 0);
    await screenShot(page, '3-menu');
    await tapButton('MissionTab');
    await tapButton('Go');
    await tapButton('Zone1Panel/Area01');
    await waitScene(AREA, 60);
    // The mission-start boards first; the fight starts with the first enemy.
    await until('the stick shown', async () => (await query({ button: 'Joystick' })) || null, 20);
    const heroBefore = await query({ object: HERO });
    assert.ok(heroBefore && typeof heroBefore.x === 'number', `no hero at ${HERO}: ${JSON.stringify(heroBefore)}`);
    await until('the first enemy', async () => (await trace()).some((e) => e.kind === 'spawn' && e.point), 60, 500);
    await screenShot(page, '4-area');
    // Software WebGL fills every pixel of the backing store on the CPU: at one pixel a CSS pixel
    // the frames come some three times as often, and the taps with them.
    await page.evaluate(() => {
      Module.gbMaxPixelRatio = 1;
    });
    const stick = centre(await query({ button: 'Joystick' }));
    const shot = centre(await query({ button: 'Shot' }));
    const jump = centre(await query({ button: 'Jump' }));
    const cdp = await phone.context.newCDPSession(page);
    const hand = fingers(cdp);
    // One finger holds the stick right; two more tap Shot and Jump together.
    await hand.press(1, stick.x, stick.y);
    await hand.move(1, stick.x + 40, stick.y);
    const samples = [await canvasSample(page)];
    const start = Date.now();
    let taps = 0;
    while (Date.now() < start + 30000) {
      // Paced by the game's own frames, as a thumb taps: held 0.1 s, one tap every 0.3 s (the
      // hero's time between shots). A press and lift in one frame gives the lowest hop, whose
      // shots the first enemy mostly jumps past.
      const pressed = (await state()).frame;
      const reached = (frames) => until('the tap\'s frames', async () => (await state()).frame >= pressed + frames, 5, 10);
      await hand.press(2, shot.x, shot.y, 3, jump.x, jump.y);
      await reached(6);
      await hand.lift(2, 3);
      await reached(18);
      ++taps;
      if (Date.now() > start + samples.length * 6000) samples.push(await canvasSample(page));
    }
    await hand.lift(1);
    samples.push(await canvasSample(page));
    const heroAfter = await query({ object: HERO });
    const s = await state();
    const events = await trace();
    // An enemy dies on the hit that takes its last life points.
    const enemyHits = events.filter((e) => e.kind === 'hit' && e.name !== HERO);
    const kills = new Set(enemyHits.filter((e) => e.hP <= 0).map((e) => e.name)).size;
    const count = (kind) => events.filter((e) => e.kind === kind).length;
    const gameTime = events.length ? events[events.length - 1].t : 0;
    const changes = samples.slice(1).map((b, i) => difference(samples[i], b));
    console.log(`touch: ${taps} taps of Shot and Jump with the stick held right; hero x ${heroBefore.x.toFixed(2)} -> ` +
      `${heroAfter.x.toFixed(2)}; ${kills} kills, ${enemyHits.length} hits on enemies; colours ${samples.map(colours).join(' ')}; ` +
      `changes ${changes.map((c) => c.toFixed(1)).join(' ')}; frame ${s.frame}, ${s.frameMs} ms; ` +
      `game time ${gameTime.toFixed(1)} s, ${count('spawn')} spawns`);
    assert.strictEqual(s.scene, AREA, 'still in the area');
    assert.ok(samples.every((x) => colours(x) > 12), 'a drawn picture, not a blank canvas');
    // The hero runs the first seconds, then stands hopping at the first block: the picture moves
    // a lot at first and little after.
    assert.ok(changes.some((c) => c > 1) && difference(samples[0], samples[samples.length - 1]) > 1,
      'the picture changes over time');
    assert.ok(heroAfter.x - heroBefore.x > 1, 'the hero moved right');
    assert.ok(kills >= 1, 'an enemy died');
    assert.deepStrictEqual(problems, [], 'no console error or uncaught exception');
  } finally {
    await phone.close();
  }
}

async function autoplaySession(url) {
  const phone = await openPhone('autoplay');
  const { page, problems, query, state, trace, waitScene, tapButton } = phone;
  try {
    // A new game: the bot goes from the menu to the first area and clears it.
    await page.goto(`${url}?autoplay=1&turbo=${TURBO}&trace=1&tap=0&mute=1&seed=3`);
    await waitScene(MENU_SCENE, 120);
    await waitScene(AREA, 120);
    // Read once the bot has left the menu for the next area: the menu's saves are done then.
    const cleared = await until('the bot clears the area and goes on to the next', async () => {
      const events = await trace();
      if (events.some((e) => e.kind === 'flow' && e.sequence === 'gameOver')) throw new Error('the hero died');
      const clear = events.findIndex((e) => e.kind === 'flow' && e.sequence === 'areaClear');
      if (clear < 0) return null;
      const after = events.slice(clear);
      const next = after.findIndex((e) => e.kind === 'scene' && e.name !== MENU_SCENE);
      if (next < 0) return null;
      const saves = after.slice(0, next).filter((e) => e.kind === 'save');
      return saves.length ? { saved: saves[saves.length - 1], gates: events.filter((e) => e.kind === 'gate').length } : null;
    }, 420, 1000);
    console.log(`autoplay: cleared with ${cleared.gates} gates; saved gold ${cleared.saved.gold}, moonstones ${cleared.saved.moonstone}`);
    assert.strictEqual(cleared.gates, 4);
    assert.ok(cleared.saved.gold > 0, 'gold paid');

    // The save reaches the browser's storage (the data folder's IndexedDB copy) on its own.
    await until('the save in IndexedDB', () => page.evaluate(savedInStorage, SAVE), 20, 500);

    // Reload: the menu loads the same progress (it saves it again 3 s after it opens).
    await page.goto(`${url}?trace=1&tap=0&mute=1`);
    await waitScene(MENU_SCENE, 120);
    const resaved = await until('the menu saves the loaded progress', async () => (await trace()).find((e) => e.kind === 'save'), 30);
    assert.strictEqual(resaved.gold, cleared.saved.gold, 'the gold kept over a reload');
    assert.strictEqual(resaved.moonstone, cleared.saved.moonstone, 'the moonstones kept over a reload');

    // A match in the fight, past the mission-start boards (which no pause interrupts).
    await page.goto(`${url}?scene=${AREA}&tap=0&mute=1&trace=1`);
    await waitScene(AREA, 120);
    await until('the fight', async () => (await trace()).some((e) => e.kind === 'spawn'), 60, 500);
    assert.strictEqual((await state()).paused, false, 'a match runs');
    // The browser's back is the phone's back button: it pauses the match, and stays on the page
    await page.evaluate(() => history.back());
    await until('the match paused by back', async () => (await state()).paused === true, 10);
    assert.strictEqual(await page.evaluate(() => gatebreaker.state), 'running', 'back stays on the page');

    // Resumed by touch; the next pause comes while the board still closes (the match's pause
    // button works again only 1.6 s after Resume), and must not be lost.
    await tapButton('Resume');
    await until('the match resumed', async () => (await state()).timeScale === 1, 10);
    // Hidden: paused at once, inside the event.
    const pausedInEvent = await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
      return gatebreaker.query({ state: 1 }).paused;
    });
    assert.strictEqual(pausedInEvent, true, 'a hidden page pauses the match at once');
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    // Back in view: the pause board again, and game time stands.
    const second = await until('the pause board after a second pause', async () => {
      const s = await state();
      const resume = await query({ button: 'Resume' });
      return s.timeScale === 0 && resume && resume.interactable ? s : null;
    }, 15);
    console.log(`autoplay: the second pause (hidden page after Resume) shows the board at frame ${second.frame}`);
    await screenShot(page, '5-pause-board');

    // Upright: the card covers the picture.
    await page.setViewportSize({ width: 412, height: 915 });
    await until('the turn-your-phone card', () => page.isVisible('#turn'), 5);
    await sleep(SHOTS ? 1500 : 0);
    await screenShot(page, '6-portrait');
    const cover = await page.evaluate(() => {
      const r = document.getElementById('turn').getBoundingClientRect();
      return r.width >= innerWidth && r.height >= innerHeight;
    });
    assert.ok(cover, 'the card covers the screen');
    await page.setViewportSize({ width: 915, height: 412 });
    assert.ok(!(await page.isVisible('#turn')), 'no card in landscape');

    assert.deepStrictEqual(problems, [], 'no console error or uncaught exception');
  } finally {
    await phone.close();
  }
}

// A save made just before the page goes: a purchase in the store (the shop's pending purchase,
// the purchase journal and its copy, the save and its backup are written), then the page closed
// at once, and a new page of the same browser profile. The turns:
//   two tabs: a second tab, opened before the purchase, syncs a file of its own afterwards: the
//             purchase and the files it made stay in IndexedDB;
//   withheld: every IndexedDB sync is held back, as when the browser drops the transaction in
//             flight at close: the quick copies alone bring the purchase back, credited once;
//   race:     nothing held back, the page closed the moment the save is made;
//   damaged:  the save's copy cut short, the journal's changed: none is put back, IndexedDB's
//             files stay;
//   full:     localStorage full: a purchase shows the menu's "cannot be saved" notice and is
//             still kept by IndexedDB;
//   refused:  localStorage throws (some private modes): logged, the saves go to IndexedDB.
async function saveSession(url) {
  const { context, close } = await launch();
  const start = `${url}?trace=1&tap=0&mute=1&seed=3`;
  const problems = [];
  // A page of this profile with the helpers of openPhone's (the game's console errors noted).
  const open = async (turn, before) => {
    const page = await context.newPage();
    if (before) await page.addInitScript(before);
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push(`${turn}: console error: ${m.text()}`);
    });
    page.on('pageerror', (e) => problems.push(`${turn}: uncaught: ${e.message}`));
    const query = (request) => page.evaluate((r) => window.gatebreaker && gatebreaker.query(r), request);
    const trace = async () =>
      ((await page.evaluate((f) => window.gatebreaker && gatebreaker.readFile(f), TRACE)) || '')
        .split('\n')
        .filter((line) => line.trim())
        .map((line) => JSON.parse(line));
    const saves = async () => (await trace()).filter((e) => e.kind === 'save');
    // At the button once it is interactable and still (a window slides in first).
    const tap = async (label) => {
      let last = null;
      const rect = await until(`${label} shown, interactable and still (${turn})`, async () => {
        const r = await query({ button: label });
        const still = r && r.interactable && last && r.x === last.x && r.y === last.y;
        last = r;
        return still ? r : null;
      }, 30);
      await page.touchscreen.tap(rect.x + rect.w / 2, rect.y + rect.h / 2);
    };
    await page.goto(start);
    await until(`the menu (${turn})`, async () => {
      const st = await query({ state: 1 }).catch(() => null);
      return st && st.scene === MENU_SCENE && st.frame > 10;
    }, 120);
    // The menu writes the loaded (or new) progress at once.
    const first = await until(`the menu's first save (${turn})`, async () => (await saves())[0], 30);
    const lines = () => page.evaluate(() => gatebreaker.lines.join('\n'));
    return { page, query, trace, saves, tap, first, lines };
  };
  const STORE = 'Menu/Windows/Store/StoreWindow/Shop/Cards/Moonstones100/Buy';
  const CONFIRM = 'LocalPurchase/Panel/Confirm';
  // Buys 100 moonstones; resolves, inside the page, the moment the save holds them.
  const buy = async (p, moonstones) => {
    await p.tap('Menu/Tabs/StoreTab');
    await p.tap(STORE);
    await p.tap(CONFIRM);
    await p.page.evaluate(
      ({ file, want }) =>
        new Promise((resolve, reject) => {
          const end = Date.now() + 30000;
          const look = () => {
            const text = gatebreaker.readFile(file) || '';
            if (text.split('\n').some((l) => l.includes('"save"') && JSON.parse(l).moonstone === want)) return resolve();
            if (Date.now() > end) return reject(new Error(`no save with ${want} moonstones`));
            setTimeout(look, 2);
          };
          look();
        }),
      { file: TRACE, want: moonstones },
    );
  };
  const putBack = async (p) => (await p.lines()).split('\n').filter((l) => /Put back .* from its quick copy/.test(l));
  const holdSyncs = (p) =>
    p.page.evaluate(() => {
      Module.gbSyncStorage = () => {};
    });
  try {
    let p = await open('new game');
    let moonstones = p.first.moonstone;
    await until('the new game in IndexedDB', () => p.page.evaluate(savedInStorage, SAVE), 20, 200);

    // two tabs: the second, opened before the first one's purchase, then syncs a file of its
    // own: its older save does not go over the purchase, nor do the files the purchase made
    // (the journal, the shop's) go
    const second = await open('second tab');
    // The menu's save 3 s after it opens comes first (a save of the same progress).
    await until("the second tab's menu saves", async () => (await second.saves()).length >= 2, 30);
    await buy(p, (moonstones += 100));
    await until('the purchase in IndexedDB', () => p.page.evaluate(savedInStorage, SAVE), 20, 200);
    const made = await second.page.evaluate(() => Module.FS.readdir('/data').filter((n) => n[0] !== '.'));
    await second.page.evaluate(
      () =>
        new Promise((resolve, reject) => {
          Module.FS.writeFile('/data/second-tab.txt', 'written by the second tab');
          Module.FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
        }),
    );
    await second.page.close();
    await p.page.close();
    p = await open('two tabs');
    const files = await p.page.evaluate(() => Module.FS.readdir('/data').filter((n) => n[0] !== '.'));
    console.log(`save: two tabs: the menu loads ${p.first.moonstone} moonstones; the second tab had ` +
      `${made.join(' ')}; now ${files.join(' ')}`);
    assert.strictEqual(p.first.moonstone, moonstones, "the first tab's purchase kept over the second tab's sync");
    for (const file of ['purchases.credited.json', 'purchases.pending.json', 'second-tab.txt'])
      assert.ok(files.includes(file), `${file} in IndexedDB`);

    // withheld
    await holdSyncs(p);
    await buy(p, (moonstones += 100));
    await p.page.close();
    p = await open('withheld');
    const kept = await putBack(p);
    console.log(`save: withheld: the menu loads ${p.first.moonstone} moonstones (${moonstones} expected); ` +
      `${kept.length} files put back from quick copies`);
    assert.strictEqual(p.first.moonstone, moonstones, 'the purchase kept though IndexedDB never had it');
    assert.ok(kept.some((l) => l.includes(SAVE)), 'the save came from its quick copy');
    // The shop delivers an unfinished purchase again once it is ready: credited once only.
    await p.tap('Menu/Tabs/StoreTab');
    await until('the shop ready', async () => (await p.query({ button: STORE })).interactable, 30);
    await sleep(2000);
    assert.ok((await p.saves()).every((e) => e.moonstone === moonstones), 'the purchase credited once');
    await until('the quick copies in IndexedDB', () => p.page.evaluate(savedInStorage, SAVE), 20, 200);
    await until('the quick copies dropped', () =>
      p.page.evaluate(() => !Object.keys(localStorage).some((k) => k.startsWith('gatebreaker.quick:'))), 20);

    // race
    await buy(p, (moonstones += 100));
    await p.page.close();
    p = await open('race');
    console.log(`save: race: the menu loads ${p.first.moonstone} moonstones (${moonstones} expected); ` +
      `${(await putBack(p)).length} files put back from quick copies`);
    assert.strictEqual(p.first.moonstone, moonstones, 'the purchase kept over a page closed at once');

    // damaged: the save's quick copy cut short before the next start; IndexedDB's files stay
    await holdSyncs(p);
    await buy(p, moonstones + 100);
    await p.page.close();
    const other = await context.newPage();
    await other.goto(`${url}manifest.webmanifest`);
    // The save's copy cut in half; one letter of the journal's bytes changed (whole JSON).
    const cut = await other.evaluate(([save, journal]) => {
      const text = localStorage.getItem(save);
      const copy = JSON.parse(localStorage.getItem(journal) || 'null');
      if (!text || !copy) return false;
      localStorage.setItem(save, text.slice(0, text.length >> 1));
      copy.data = (copy.data[0] === 'A' ? 'B' : 'A') + copy.data.slice(1);
      localStorage.setItem(journal, JSON.stringify(copy));
      return true;
    }, [`gatebreaker.quick:${SAVE}`, 'gatebreaker.quick:/data/purchases.credited.json']);
    await other.close();
    assert.ok(cut, 'the purchase left quick copies of the save and the journal');
    p = await open('damaged');
    const damaged = (await p.lines()).split('\n').filter((l) => /quick copy of .* is damaged/.test(l));
    console.log(`save: damaged: the menu loads ${p.first.moonstone} moonstones; ${damaged.join('; ') || 'no log line'}`);
    assert.strictEqual(p.first.moonstone, moonstones, "IndexedDB's save kept");
    assert.ok(damaged.some((l) => l.includes(SAVE)), 'the log names the save cut short');
    assert.ok(damaged.some((l) => l.includes('purchases.credited.json') && /checksum/.test(l)), 'the log names the changed journal');
    assert.strictEqual((await putBack(p)).length, 0, 'no other quick copy put back');

    // full: localStorage filled to the last byte
    const fillers = await p.page.evaluate(() => {
      let size = 1 << 20;
      let n = 0;
      while (size >= 1) {
        try {
          localStorage.setItem(`filler-${n}`, 'x'.repeat(size));
          ++n;
        } catch (e) {
          size = Math.floor(size / 2);
        }
      }
      return n;
    });
    await buy(p, (moonstones += 100));
    await until('the menu\'s "cannot be saved" notice', async () => !(await p.query({ button: 'Menu/SaveNotice' })).error, 10);
    if (process.env.GB_WEB_SHOTS) {
      require('fs').mkdirSync(process.env.GB_WEB_SHOTS, { recursive: true });
      await p.page.screenshot({ path: path.join(process.env.GB_WEB_SHOTS, 'save-full.png') });
    }
    const told = (await p.lines()).split('\n').filter((l) => /storage is full/.test(l));
    console.log(`save: full: ${fillers} fillers; ${told[0] || 'no log line'}`);
    assert.ok(told.length, 'the log says the storage is full');
    await until('the purchase in IndexedDB all the same', () => p.page.evaluate(savedInStorage, SAVE), 20, 200).catch(async (e) => {
      console.log((await p.lines()).split('\n').slice(-40).join('\n'));
      throw e;
    });
    await p.page.close();
    p = await open('full');
    assert.strictEqual(p.first.moonstone, moonstones, 'kept by IndexedDB');
    await p.page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('filler-')).forEach((k) => localStorage.removeItem(k)));
    await p.page.close();

    // refused: a browser that refuses localStorage (some private modes): logged, no copies,
    // the saves go to IndexedDB
    p = await open('refused', () => {
      Object.defineProperty(window, 'localStorage', {
        get() {
          throw new DOMException('The operation is insecure.', 'SecurityError');
        },
      });
    });
    const refused = (await p.lines()).split('\n').filter((l) => /No quick copies of the saves/.test(l));
    console.log(`save: refused: ${refused[0] || 'no log line'}`);
    assert.ok(refused.length, 'the log says there are no quick copies');
    await buy(p, (moonstones += 100));
    await until('the purchase in IndexedDB', () => p.page.evaluate(savedInStorage, SAVE), 20, 200);
    await p.page.close();
    p = await open('after refused');
    assert.strictEqual(p.first.moonstone, moonstones, 'kept by IndexedDB');
    await p.page.close();
    const unexpected = problems.filter((m) => !/storage is full/.test(m));
    assert.deepStrictEqual(unexpected, [], 'no console error or uncaught exception but the full storage');
  } finally {
    await close();
  }
}

async function singleSession() {
  const { server, url } = await serve.start({ root: ROOT, isolated: false });
  const phone = await openPhone('single');
  try {
    await phone.page.goto(`${url}?tap=0&mute=1`);
    const variant = await phone.page.evaluate(() => gatebreaker.variant);
    assert.strictEqual(variant, 'st', 'a page that is not isolated loads the single-threaded build');
    const s = await phone.waitScene(MENU_SCENE, 180);
    console.log(`single: menu at frame ${s.frame}`);
    assert.deepStrictEqual(phone.problems, [], 'no console error or uncaught exception');
  } finally {
    await phone.close();
    server.close();
  }
}

// The server: isolation headers, and nothing outside build-web/ however the path is spelled.
async function serverSession(url) {
  const http = require('http');
  const get = (u, method = 'GET') =>
    new Promise((resolve, reject) => {
      const req = http.request(u, { method }, (res) => {
        res.resume();
        res.on('end', () => resolve(res));
      });
      req.on('error', reject);
      req.end();
    });
  const page = await get(`${url}index.html`);
  assert.strictEqual(page.statusCode, 200);
  assert.strictEqual(page.headers['cross-origin-opener-policy'], 'same-origin');
  assert.strictEqual(page.headers['cross-origin-embedder-policy'], 'require-corp');
  assert.strictEqual((await get(`${url}gatebreaker-mt.wasm`)).headers['content-type'], 'application/wasm');
  for (const outside of ['../Makefile', '%2e%2e/Makefile', '..%2fMakefile', '%2e%2e%2f%2e%2e%2fetc/passwd', 'node/../../Makefile']) {
    const res = await new Promise((resolve, reject) => {
      // A raw path, as a hostile client sends it (no client-side normalising).
      const req = http.request({ host: '127.0.0.1', port: new URL(url).port, path: `/${outside}` }, (r) => {
        r.resume();
        r.on('end', () => resolve(r));
      });
      req.on('error', reject);
      req.end();
    });
    assert.strictEqual(res.statusCode, 404, `/${outside} is refused`);
  }
  assert.strictEqual((await get(url, 'POST')).statusCode, 405);
  const { server, url: plain } = await serve.start({ root: ROOT, isolated: false });
  try {
    assert.strictEqual((await get(`${plain}index.html`)).headers['cross-origin-opener-policy'], undefined);
  } finally {
    server.close();
  }
  assert.throws(() => serve.start({ root: REPO }), /serves build-web\/ only/);
}

async function main() {
  const sessions = { server: serverSession, touch: touchSession, autoplay: autoplaySession, save: saveSession, single: singleSession };
  const wanted = process.argv.slice(2).length ? process.argv.slice(2) : Object.keys(sessions);
  const { server, url } = await serve.start({ root: ROOT, isolated: process.env.GB_WEB_ISOLATED !== '0' });
  let passed = 0;
  let failed = 0;
  try {
    for (const name of wanted) {
      if (!sessions[name]) throw new Error(`unknown session ${name} (${Object.keys(sessions).join(', ')})`);
      const started = Date.now();
      try {
        await sessions[name](url);
        ++passed;
        console.log(`ok ${name} (${((Date.now() - started) / 1000).toFixed(0)} s)`);
      } catch (e) {
        ++failed;
        console.log(`FAILED ${name} (${((Date.now() - started) / 1000).toFixed(0)} s): ${e.stack || e}`);
      }
    }
  } finally {
    server.close();
  }
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
