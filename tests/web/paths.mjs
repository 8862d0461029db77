// Where the browser tests find the build: the web build in build/web, the desktop
// program in build/release (or $SIPSHOP_BINARY).
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const webDir = join(root, 'build/web');
export const desktopBinary = process.env.SIPSHOP_BINARY || join(root, 'build/release/sipshop');
