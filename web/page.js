// The page around the game: loads the threaded build where the page is cross-origin isolated
// (else the single-threaded one), shows the download on a bar, starts the game on a tap (which
// also unlocks sound and asks for fullscreen), passes the URL's options as command-line
// arguments, and turns the browser's habits (back, portrait, leaving the page) into the game's.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const params = new URLSearchParams(location.search);

  // The page's own few words, in the game's languages.
  const WORDS = {
    en: {
      loading: 'Loading',
      starting: 'Starting',
      tap: 'tap to play',
      turn: 'Turn your phone',
      turnHint: 'Gatebreaker is played in landscape.',
      failed: 'The game could not start.',
      noWasm: 'This browser cannot run WebAssembly.',
    },
    es: {
      loading: 'Cargando',
      starting: 'Iniciando',
      tap: 'toca para jugar',
      turn: 'Gira el teléfono',
      turnHint: 'Gatebreaker se juega en horizontal.',
      failed: 'El juego no pudo iniciarse.',
      noWasm: 'Este navegador no puede ejecutar WebAssembly.',
    },
  };

  // URL options and the arguments they become. A flag is on with 1 and off with 0; a value
  // must match its pattern. Anything else is named in a warning and left out.
  const FLAGS = {
    autoplay: ['--autoplay'],
    trace: ['--trace', '/tmp/trace.jsonl'],
    log: ['--log', '/tmp/log.txt'],
    mute: ['--mute'],
  };
  const VALUES = {
    scene: ['--scene', /^[A-Za-z0-9_]{1,40}$/],
    seed: ['--seed', /^[0-9]{1,10}$/],
    language: ['--language', /^[a-z]{2,3}(-[A-Za-z0-9]{2,8})?$/],
    turbo: ['--turbo', /^[1-9][0-9]{0,2}$/],
  };
  const PAGE_KEYS = { tap: /^[01]$/ };

  function argsFromUrl() {
    const args = [];
    for (const [key, value] of params) {
      if (key in FLAGS) {
        if (value === '1') args.push(...FLAGS[key]);
        else if (value !== '0') console.warn(`URL option ${key}=${value} ignored: use ${key}=1 or ${key}=0`);
      } else if (key in VALUES) {
        const [arg, pattern] = VALUES[key];
        if (pattern.test(value)) args.push(arg, value);
        else console.warn(`URL option ${key}=${value} ignored: the value is not of the form ${pattern}`);
      } else if (key in PAGE_KEYS) {
        if (!PAGE_KEYS[key].test(value)) console.warn(`URL option ${key}=${value} ignored: use ${key}=1 or ${key}=0`);
      } else {
        console.warn(`URL option ${key} is unknown and ignored`);
      }
    }
    return args;
  }

  const language = (() => {
    const asked = params.get('language') || navigator.language || 'en';
    const code = asked.slice(0, 2).toLowerCase();
    return code in WORDS ? code : 'en';
  })();
  const words = WORDS[language];
  document.documentElement.lang = language;
  for (const el of document.querySelectorAll('[data-text]')) el.textContent = words[el.dataset.text];

  // Threads need SharedArrayBuffer, which a browser gives only to an isolated page.
  const variant = self.crossOriginIsolated && typeof SharedArrayBuffer === 'function' ? 'mt' : 'st';
  const program = `gatebreaker-${variant}`;
  const args = argsFromUrl();
  const lines = [];

  // What the tests and the benchmark read; also handy in the browser's console.
  const page = {
    variant,
    args,
    lines,
    state: 'loading', // loading, ready, running, failed
    // performance.now() when the program was ready and when main started (0: not yet).
    times: { ready: 0, started: 0 },
    query(request) {
      if (!window.Module || !Module._gb_web_query) return null;
      const reply = Module.ccall('gb_web_query', 'string', ['string'], [JSON.stringify(request)]);
      return reply ? JSON.parse(reply) : null;
    },
    readFile(path) {
      try {
        return Module.FS.readFile(path, { encoding: 'utf8' });
      } catch (e) {
        return null;
      }
    },
  };
  window.gatebreaker = page;

  function show(id) {
    for (const card of ['loading', 'tap', 'failed']) $(card).hidden = card !== id;
  }

  function fail(reason) {
    if (page.state === 'failed') return;
    page.state = 'failed';
    page.failure = String(reason);
    $('reason').textContent = page.failure;
    show('failed');
    console.error(`Gatebreaker could not start: ${page.failure}`);
  }

  // The bar follows the two big downloads: the program (.wasm) and the content (.data).
  const parts = { wasm: { loaded: 0, total: 0 }, data: { loaded: 0, total: 0 } };
  const fill = document.querySelector('#loading .fill');
  const bar = document.querySelector('#loading .bar');
  const status = document.querySelector('#loading .status');

  function drawProgress() {
    let loaded = 0;
    let total = 0;
    for (const p of Object.values(parts)) {
      loaded += p.loaded;
      total += p.total;
    }
    const done = parts.wasm.total > 0 && parts.data.total > 0 && loaded >= total;
    const share = total > 0 ? Math.min(1, loaded / total) : 0;
    const percent = Math.round(share * 100);
    fill.style.width = `${percent}%`;
    bar.setAttribute('aria-valuenow', String(percent));
    status.textContent = done
      ? `${words.starting}…`
      : `${words.loading}… ${(loaded / 1048576).toFixed(1)} / ${(total / 1048576).toFixed(1)} MB`;
  }

  // The program's download with a count of its bytes, still compiled as it streams in.
  async function fetchCounted(url, part) {
    const response = await fetch(url, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    part.total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !part.total) return response;
    const counter = new TransformStream({
      transform(chunk, controller) {
        part.loaded += chunk.byteLength;
        drawProgress();
        controller.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(counter), {
      headers: { 'Content-Type': 'application/wasm' },
    });
  }

  function setStatus(text) {
    // The content packager reports "Downloading data... (loaded/total)".
    const m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m) {
      parts.data.loaded = Number(m[1]);
      parts.data.total = Number(m[2]);
      drawProgress();
    }
  }

  function keep(toConsole) {
    return (...pieces) => {
      const text = pieces.join(' ');
      lines.push(text);
      if (lines.length > 20000) lines.splice(0, 5000);
      toConsole(text);
    };
  }

  function whenReady() {
    if (page.state !== 'loading') return;
    page.state = 'ready';
    page.times.ready = performance.now();
    if (params.get('tap') === '0') {
      // After the runtime's own start-up has finished.
      setTimeout(() => start(false), 0);
    } else {
      show('tap');
    }
  }

  function resumeSound() {
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume().catch(() => {});
  }

  function start(byTap) {
    if (page.state !== 'ready') return;
    page.state = 'running';
    page.times.started = performance.now();
    if (byTap) {
      // Fullscreen and the landscape lock are favours a browser may refuse; the game plays
      // either way.
      const root = document.documentElement;
      if (root.requestFullscreen && !document.fullscreenElement) {
        root
          .requestFullscreen({ navigationUI: 'hide' })
          .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
          .catch(() => {});
      }
    }
    $('loading').hidden = true;
    $('tap').hidden = true;
    history.pushState({ gatebreaker: true }, '');
    canvas.focus({ preventScroll: true });
    try {
      Module.callMain(args);
    } catch (e) {
      if (e !== 'unwind' && !(e && e.name === 'ExitStatus')) fail(e && e.message ? e.message : e);
    }
    // The game opens its sound device in main, inside this tap: a suspended context resumes.
    resumeSound();
  }

  function call(name) {
    const fn = window.Module && Module[`_${name}`];
    return typeof fn === 'function' ? fn() : undefined;
  }

  // The browser's back (key or gesture) is the phone's back button. The game says whether it
  // used it; when it had nothing to go back to, the browser goes back for real.
  window.addEventListener('popstate', () => {
    if (page.state !== 'running') return;
    if (call('gb_web_back') === 0) history.back();
    else history.pushState({ gatebreaker: true }, '');
  });

  // An upright phone hides the picture, so the match must not run on unseen.
  const portrait = matchMedia('(orientation: portrait)');
  portrait.addEventListener('change', (e) => {
    if (e.matches && page.state === 'running') call('gb_web_pause');
  });

  window.addEventListener('pagehide', () => {
    if (page.state === 'running') call('gb_web_sync');
  });

  // Later taps wake a sound context the browser suspended meanwhile.
  for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, resumeSound, { passive: true });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  $('play').addEventListener('click', () => start(true));
  // A keyboard starts it too (the button is not focused, so no ring shows on a phone).
  window.addEventListener('keydown', (e) => {
    if (page.state === 'ready' && !$('tap').hidden && (e.key === 'Enter' || e.key === ' ')) start(true);
  });

  window.addEventListener('error', (e) => {
    if (page.state === 'loading' || page.state === 'ready') fail(e.message || e.error);
  });
  window.addEventListener('unhandledrejection', (e) => {
    if (page.state === 'loading' || page.state === 'ready') fail(e.reason && e.reason.message ? e.reason.message : e.reason);
  });

  if (typeof WebAssembly !== 'object') {
    fail(words.noWasm);
    return;
  }

  window.Module = {
    noInitialRun: true,
    canvas,
    mainScriptUrlOrBlob: `${program}.js`,
    locateFile: (path) => path,
    print: keep(console.log),
    // The game's log goes to stderr; only its error lines are errors for the browser.
    printErr: keep((text) => (/^\[(error|critical)\]/.test(text) ? console.error(text) : console.warn(text))),
    setStatus,
    monitorRunDependencies: () => {},
    instantiateWasm(imports, receive) {
      fetchCounted(`${program}.wasm`, parts.wasm)
        .then((response) => WebAssembly.instantiateStreaming(response, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((e) => fail(`${program}.wasm: ${e && e.message ? e.message : e}`));
      return {};
    },
    onRuntimeInitialized: whenReady,
    onAbort: (what) => fail(what),
  };

  drawProgress();
  // The content's size before its download reports any: else the bar would fill up with the
  // program alone and stand full while the content still comes.
  fetch('gatebreaker.data', { method: 'HEAD', credentials: 'same-origin' })
    .then((response) => {
      const size = Number(response.headers.get('Content-Length')) || 0;
      if (response.ok && size && !parts.data.total) {
        parts.data.total = size;
        drawProgress();
      }
    })
    .catch(() => {});
  // The content first (it queues itself before the program's start), then the program; both
  // run in this order though they download side by side.
  for (const src of ['gatebreaker.data.js', `${program}.js`]) {
    const script = document.createElement('script');
    script.src = src;
    script.async = false;
    script.onerror = () => fail(`${src} did not load`);
    document.body.appendChild(script);
  }
})();
