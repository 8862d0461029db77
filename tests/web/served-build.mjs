// What every browser test file stands on: the build served on 127.0.0.1 and a headless
// Chromium, started before the file's first case and closed after its last.
import {before, after} from 'node:test';
import {readFileSync, rmSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {webDir} from './paths.mjs';
import {serve} from '../../tools/web/serve.mjs';
import {launch} from '../../tools/web/chromium.mjs';

// Answers {site, browser}, both filled in before the first case; `dir` is the folder
// served. `opened(build)` runs once both are up: a file's own before() hooks may run
// alongside this one, so what needs the browser goes there.
export function servedBuild(dir = webDir, opened = async () => {}) {
    const build = {site: null, browser: null};
    before(async () => {
        build.site = await serve(dir);
        build.browser = await launch();
        await opened(build);
    });
    after(async () => {
        await build.browser?.close();
        build.site?.server.close();
    });
    return build;
}

// Waits until the page has started the game (or readied its scripted runs).
export const gameReady = page => page.waitForFunction('window.sipReady === true', {timeout: 30000});

// Edits `file` of a copy of the build in `dir` with `edit` (its text to its new text),
// and drops its compressed copies, which the server would otherwise send instead.
export function rewrite(dir, file, edit) {
    writeFileSync(join(dir, file), edit(readFileSync(join(dir, file), 'utf8')));
    rmSync(join(dir, `${file}.br`), {force: true});
    rmSync(join(dir, `${file}.gz`), {force: true});
}
