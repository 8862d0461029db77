// A static file server for build/web on 127.0.0.1, for local play and the browser tests.
// `node serve.mjs DIR [PORT]` serves until stopped; tests import serve().
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
    '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm',
    '.data': 'application/octet-stream', '.png': 'image/png', '.svg': 'image/svg+xml', '.ttf': 'font/ttf',
    '.woff2': 'font/woff2', '.wav': 'audio/wav', '.ogg': 'audio/ogg', '.opus': 'audio/ogg', '.txt': 'text/plain',
};

// The copy of `file` to send to a browser that accepts `accepted` (its Accept-Encoding):
// FILE.br or FILE.gz beside it (tools/web/pack.mjs makes them), or the file itself.
async function encodedCopy(file, accepted = '') {
    const takes = new Set(accepted.split(',').map(e => e.split(';')[0].trim().toLowerCase()));
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!takes.has(encoding)) continue;
        try {
            if ((await stat(file + suffix)).isFile()) return {path: file + suffix, encoding};
        } catch { /* no such copy */ }
    }
    return {path: file, encoding: null};
}

// Answers {server, port, url, requests}; `requests` lists every path asked for. Files go
// compressed where the browser takes it, with a validator (ETag, Last-Modified) for
// conditional requests. With `cacheControl` false no Cache-Control is sent, as from a
// plain static host, and the browser's cache guesses how long a file stays fresh.
export function serve(dir, port = 0, {cacheControl = true} = {}) {
    const root = resolve(dir);
    const requests = [];
    const server = createServer(async (req, res) => {
        const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        requests.push(path);
        let file = normalize(join(root, path));
        if (file !== root && !file.startsWith(root + sep)) {
            res.writeHead(403).end();
            return;
        }
        try {
            if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
            const copy = await encodedCopy(file, req.headers['accept-encoding']);
            const info = await stat(copy.path);
            const headers = {'Content-Type': types[extname(file)] || 'application/octet-stream', 'Vary': 'Accept-Encoding',
                             'ETag': `"${info.size.toString(36)}-${info.mtimeMs.toString(36)}${copy.encoding ? '-' + copy.encoding : ''}"`,
                             'Last-Modified': info.mtime.toUTCString()};
            // The service worker decides what is fresh; the browser's own cache asks first.
            if (cacheControl) headers['Cache-Control'] = 'no-cache';
            if (copy.encoding) headers['Content-Encoding'] = copy.encoding;
            if (req.headers['if-none-match'] === headers.ETag) {
                res.writeHead(304, headers).end();
                return;
            }
            const body = await readFile(copy.path);
            res.writeHead(200, headers);
            res.end(body);
        } catch {
            res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
        }
    });
    return new Promise((done, fail) => {
        server.once('error', fail);
        server.listen(port, '127.0.0.1', () => {
            const p = server.address().port;
            done({server, port: p, url: `http://127.0.0.1:${p}/`, requests});
        });
    });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const [dir, port = '8080'] = process.argv.slice(2);
    const {url} = await serve(dir, Number(port));
    console.log(`Sip Shop is at ${url} (Ctrl+C stops)`);
}
