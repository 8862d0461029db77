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

// Answers {server, port, url, requests}; `requests` lists every path asked for.
export function serve(dir, port = 0) {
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
            const body = await readFile(file);
            // The service worker decides what is fresh; the browser's own cache stays out.
            res.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-cache'});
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
