// The browser build runs the game's headless scripts exactly as the desktop does: the
// same bytes on standard output, the same exit status.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readdirSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {root, desktopBinary} from './paths.mjs';
import {servedBuild} from './served-build.mjs';
import {runScriptIn} from '../../tools/web/web-script.mjs';

const build = servedBuild();

function onDesktop(file, options) {
    const data = mkdtempSync(join(tmpdir(), 'sipshop-parity-'));
    try {
        const r = spawnSync(desktopBinary, ['--headless', '--script', file, ...options, '--data-dir', data],
                            {cwd: root, maxBuffer: 1 << 26});
        return {status: r.status, stdout: r.stdout, stderr: r.stderr};
    } finally {
        rmSync(data, {recursive: true, force: true});
    }
}

const scripts = readdirSync(join(root, 'tests/web/scripts')).filter(f => f.endsWith('.txt')).sort();
const cases = [];
for (const s of scripts) for (const seed of ['5', '11']) cases.push({file: `tests/web/scripts/${s}`, options: ['--seed', seed]});
// What a bad command line and an unreadable script answer.
cases.push({file: 'tests/web/scripts/no-such-script.txt', options: ['--seed', '1']});
cases.push({file: 'tests/web/scripts/first-drink.txt', options: ['--seed', 'x']});
cases.push({file: 'tests/web/scripts/first-drink.txt', options: ['--seed', '3', '--offline', '--fps', '30']});

for (const c of cases) {
    test(`${c.file} ${c.options.join(' ')}`, async () => {
        const want = onDesktop(c.file, c.options);
        process.chdir(root);
        const got = await runScriptIn(build.browser, build.site.url, c.file, c.options);
        assert.equal(got.stdout.toString('latin1'), want.stdout.toString('latin1'));
        assert.equal(got.status, want.status);
        assert.equal(got.stderr.toString(), want.stderr.toString());
    });
}
