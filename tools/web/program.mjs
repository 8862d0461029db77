// Finds a browser the tests start: the path in environment variable `variable` when it
// is set, else the first of `names` on PATH.
import {existsSync} from 'node:fs';
import {join, delimiter} from 'node:path';

export function programPath(variable, names, missing) {
    if (process.env[variable]) return process.env[variable];
    for (const dir of (process.env.PATH || '').split(delimiter))
        for (const name of names)
            if (existsSync(join(dir, name))) return join(dir, name);
    throw new Error(`${missing} (scripts/install-deps) or set ${variable}`);
}
