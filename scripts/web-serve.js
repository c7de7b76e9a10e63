// Serves a folder on 127.0.0.1 with gzip, as a web host would send the page to a phone.
//   node scripts/web-serve.js DIR [PORT]     (PORT 0: any free port; the address is printed)
// Also a module for the browser tests: require('./web-serve.js').serve(dir, port) -> Promise<server>.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
};

function serve(dir, port) {
  const root = path.resolve(dir);
  const compressed = new Map(); // file -> {mtime, gz}
  const server = http.createServer((req, res) => {
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch (e) { rel = '/'; }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(root, '.' + rel);
    // Only files inside the folder, and never hidden ones.
    if (!file.startsWith(root + path.sep) || rel.split('/').some(p => p.startsWith('.'))) {
      res.writeHead(404).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n'); return; }
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding' };
      let body = fs.readFileSync(file);
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        let c = compressed.get(file);
        if (!c || c.mtime !== st.mtimeMs) {
          c = { mtime: st.mtimeMs, gz: zlib.gzipSync(body, { level: 9 }) };
          compressed.set(file, c);
        }
        body = c.gz;
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    });
  });
  // Compressed before the first visitor, as a host's files are.
  for (const name of fs.readdirSync(root)) {
    const file = path.join(root, name), st = fs.statSync(file);
    if (st.isFile()) compressed.set(file, { mtime: st.mtimeMs, gz: zlib.gzipSync(fs.readFileSync(file), { level: 9 }) });
  }
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [dir, port] = process.argv.slice(2);
  if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
    console.error(`web-serve: no index.html in ${dir || '(no folder given)'}`);
    process.exit(2);
  }
  serve(dir, Number(port || 0)).then(s => {
    console.log(`web: the game is at http://127.0.0.1:${s.address().port}/  (Ctrl+C stops the server)`);
  }, e => {
    console.error(`web-serve: ${e.message}`);
    process.exit(1);
  });
}
