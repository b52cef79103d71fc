#!/usr/bin/env node
// The web build's static server: files under build-web/ only, on 127.0.0.1 only, with the
// cross-origin isolation headers (COOP/COEP) that give the page threads. --no-isolation leaves
// them out, which is how the single-threaded build is tried.
//
//   node tools/web/serve.js [--port N] [--root DIR] [--no-isolation]
//
// DIR defaults to build-web/ beside this repo and must lie inside it. Port 0 picks a free one;
// the first line printed is the page's address. Also used as a module by the test and bench.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const BUILD_WEB = path.resolve(__dirname, '..', '..', 'build-web');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
};

// The real path of `root`, refused unless it is build-web/ or inside it.
function checkedRoot(root) {
  const base = fs.realpathSync(BUILD_WEB);
  const real = fs.realpathSync(root);
  if (real !== base && !real.startsWith(base + path.sep)) {
    throw new Error(`${root}: the server serves build-web/ only (${base})`);
  }
  return real;
}

// The file a request's path names under `root`, or null when it is not a plain file there
// (outside the root through .. or a link, a folder without index.html, missing).
function fileFor(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch (e) {
    return null;
  }
  if (decoded.includes('\0')) return null;
  let file = path.join(root, path.normalize(decoded));
  try {
    if (fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    const real = fs.realpathSync(file);
    if (!real.startsWith(root + path.sep)) return null;
    const stat = fs.statSync(real);
    return stat.isFile() ? { file: real, stat } : null;
  } catch (e) {
    return null;
  }
}

function handler(root, isolated, log) {
  return (req, res) => {
    const headers = { 'Cache-Control': 'no-cache', 'X-Content-Type-Options': 'nosniff' };
    if (isolated) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
      headers['Cross-Origin-Resource-Policy'] = 'same-origin';
    }
    const send = (code, text) => {
      res.writeHead(code, { ...headers, 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(req.method === 'HEAD' ? undefined : `${text}\n`);
      log(`${req.method} ${req.url} ${code}`);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      headers.Allow = 'GET, HEAD';
      return send(405, 'only GET and HEAD');
    }
    const urlPath = (req.url || '/').split('?')[0].split('#')[0];
    const found = fileFor(root, urlPath);
    if (!found) return send(404, 'not found');
    const modified = found.stat.mtime.toUTCString();
    const etag = `"${found.stat.size.toString(16)}-${Math.floor(found.stat.mtimeMs).toString(16)}"`;
    Object.assign(headers, {
      'Content-Type': TYPES[path.extname(found.file).toLowerCase()] || 'application/octet-stream',
      'Last-Modified': modified,
      ETag: etag,
    });
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers);
      res.end();
      return log(`${req.method} ${req.url} 304`);
    }
    headers['Content-Length'] = found.stat.size;
    res.writeHead(200, headers);
    log(`${req.method} ${req.url} 200`);
    if (req.method === 'HEAD') return res.end();
    const stream = fs.createReadStream(found.file);
    stream.on('error', () => res.destroy());
    stream.pipe(res);
  };
}

// Starts serving; resolves to { server, url } once listening.
function start({ root = BUILD_WEB, port = 0, isolated = true, log = () => {} } = {}) {
  const realRoot = checkedRoot(root);
  const server = http.createServer(handler(realRoot, isolated, log));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/`, root: realRoot });
    });
  });
}

module.exports = { start, BUILD_WEB };

if (require.main === module) {
  const argv = process.argv.slice(2);
  const options = { port: 8080, isolated: true, log: (line) => console.log(line) };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--port' && /^\d+$/.test(argv[i + 1] || '')) options.port = Number(argv[++i]);
    else if (a === '--root' && argv[i + 1]) options.root = argv[++i];
    else if (a === '--no-isolation') options.isolated = false;
    else if (a === '--quiet') options.log = () => {};
    else {
      console.error(`serve.js: unknown or incomplete option ${a}\n` +
        'usage: node tools/web/serve.js [--port N] [--root DIR] [--no-isolation] [--quiet]');
      process.exit(1);
    }
  }
  start(options).then(
    ({ url, root }) => console.log(`Serving ${root} on ${url}${options.isolated ? '' : ' (not isolated)'}`),
    (e) => {
      console.error(`serve.js: ${e.message}`);
      process.exit(1);
    });
}
