// What the browser runs share: the site served on 127.0.0.1 (a free port)
// and the flags Debian's Chromium needs to draw WebGL 2 headless.
import { createServer } from 'node:http';
import { readFileSync, existsSync, statSync } from 'node:fs';
import { extname, resolve } from 'node:path';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream' };

// The HTTP client test's answers: a body, an error, a big body, silence,
// and a body that takes 600 ms.
const silent = new Set();
function testRoute(path, res) {
  if (path === '/test/hello') { res.writeHead(200, { 'Content-Type': 'text/plain' }); res.end('hello'); return true; }
  if (path === '/test/missing') { res.writeHead(404); res.end('no such thing'); return true; }
  if (path === '/test/big') {
    res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': 4096 });
    res.end(Buffer.alloc(4096, 7));
    return true;
  }
  if (path === '/test/slow') {
    setTimeout(() => { res.writeHead(200, { 'Content-Type': 'text/plain' }); res.end('late'); }, 600);
    return true;
  }
  if (path === '/test/silent') { silent.add(res); res.on('close', () => silent.delete(res)); return true; }
  return false;
}

// A page that runs one of the build's unit programs (SITE/../unit/NAME.js)
// with the server's address as its argument.
function unitPage(name) {
  return `<!doctype html><meta charset="utf-8"><script>
window.unitRun = { output: [], exitCode: null };
var Module = { arguments: [location.origin],
  print: (t) => { unitRun.output.push(t); console.log(t); }, printErr: (t) => { unitRun.output.push(t); console.error(t); },
  onExit: (c) => { unitRun.exitCode = c; }, onAbort: () => { unitRun.exitCode = 134; } };
</script><script src="/unit/${name}.js"></script>`;
}

export function serve(site) {
  const root = resolve(site);
  const units = resolve(site, '..', 'unit');
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (testRoute(path, res)) return;
    const page = /^\/unit\/(\w+)\.html$/.exec(path);
    if (page) { res.writeHead(200, { 'Content-Type': 'text/html' }); res.end(unitPage(page[1])); return; }
    if (path.startsWith('/unit/')) {
      const file = resolve(units, '.' + path.slice(5));
      if (file.startsWith(units) && existsSync(file)) {
        res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
        res.end(readFileSync(file));
        return;
      }
    }
    const file = resolve(root, '.' + (path === '/' ? '/index.html' : path));
    if (!file.startsWith(root) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store' });
    res.end(readFileSync(file));
  });
  const close = server.close.bind(server);
  server.close = () => { for (const res of silent) res.destroy(); close(); };
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

export function browserFlags() {
  const flags = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows', '--mute-audio',
    '--window-size=1280,720'];
  // Chromium's sandbox refuses to start as root; only then is it off.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return flags;
}

