// `node web-script.mjs WEBDIR FILE [--seed N] [OPTION]...`: runs a headless script
// inside the browser build in headless Chromium, from empty saved progress, printing
// what `sipshop --headless --script FILE ...` prints, with the same exit status.
import {readFile} from 'node:fs/promises';
import {serve} from './serve.mjs';
import {launch} from './chromium.mjs';

// One run in a fresh browser context (its own empty storage) of a browser already
// open on the served build; answers {status, stdout, stderr} with the outputs as bytes.
export async function runScriptIn(browser, siteUrl, file, options = []) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        const pageErrors = [];
        page.on('pageerror', e => pageErrors.push(String(e)));
        await page.goto(`${siteUrl}index.html?headless`);
        await page.waitForFunction('window.sipReady === true', {timeout: 60000});
        let bytes = null;
        try { bytes = Array.from(await readFile(file)); } catch { /* the game names the unreadable file */ }
        const args = ['--headless', '--script', file, ...options];
        const r = await page.evaluate((f, b, a) => window.sipHeadless(f, b, a), file, bytes, args);
        if (pageErrors.length) throw new Error(pageErrors.join('\n'));
        return {status: r.status, stdout: Buffer.from(r.stdout), stderr: Buffer.from(r.stderr)};
    } finally {
        await context.close();
    }
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const [webDir, file, ...options] = process.argv.slice(2);
    const site = await serve(webDir);
    const browser = await launch();
    try {
        const r = await runScriptIn(browser, site.url, file, options);
        process.stdout.write(r.stdout);
        process.stderr.write(r.stderr);
        process.exitCode = r.status;
    } catch (e) {
        console.error(`web-script: ${e.message}`);
        process.exitCode = 3;
    } finally {
        await browser.close();
        site.server.close();
    }
}
