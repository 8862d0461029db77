// Slows a renderer's threads other than its main thread by a factor, as the DevTools
// protocol's CPU slowdown slows the main thread alone: each thread in a cpu cgroup of its
// own (cgroup v1, where a single thread can be moved) allowed 1 ms of CPU in every
// `factor` ms. Without it, work a page moves to a worker or the compositor runs at full
// speed and looks free. Needs root and /sys/fs/cgroup/cpu; `slowThreads` answers a
// function that puts every thread back and removes the cgroups.
import {existsSync, mkdirSync, readdirSync, readFileSync, rmdirSync, writeFileSync} from 'node:fs';

const ROOT = '/sys/fs/cgroup/cpu';
const QUOTA_US = 1000;  // the smallest quota the kernel takes
// The threads slowed: a page's workers, the compositor and its raster workers.
export const SLOWED = /^(DedicatedWorker|Compositor|CompositorTileW)/;

// Every undo not yet run, run as the program exits whatever stops it.
const pending = new Set();
process.on('exit', () => { for (const undo of pending) undo(); });

export function canSlowThreads() {
    return existsSync(`${ROOT}/tasks`) && process.getuid?.() === 0;
}

// The names of `pid`'s threads, tid -> name.
function threadsOf(pid) {
    const threads = new Map();
    for (const tid of readdirSync(`/proc/${pid}/task`)) {
        try {
            threads.set(Number(tid), readFileSync(`/proc/${pid}/task/${tid}/comm`, 'utf8').trim());
        } catch {
            // the thread ended meanwhile
        }
    }
    return threads;
}

// Slows `pid`'s threads whose names match SLOWED by `factor`; answers [the undo, the
// names of the threads slowed].
export function slowThreads(pid, factor) {
    if (!canSlowThreads()) throw new Error(`slowing threads needs root and ${ROOT} (cgroup v1's cpu controller)`);
    const made = [];
    const undo = () => {
        for (const dir of made) {
            try {
                for (const tid of readFileSync(`${dir}/tasks`, 'utf8').split('\n').filter(Boolean))
                    writeFileSync(`${ROOT}/tasks`, tid);
                rmdirSync(dir);
            } catch {
                // the thread ended, and with it what the cgroup held
            }
        }
        made.length = 0;
        pending.delete(undo);
    };
    pending.add(undo);
    const names = [];
    try {
        for (const [tid, name] of threadsOf(pid)) {
            if (tid === pid || !SLOWED.test(name)) continue;
            const dir = `${ROOT}/sipshop-slow-${pid}-${tid}`;
            mkdirSync(dir);
            made.push(dir);
            writeFileSync(`${dir}/cpu.cfs_period_us`, String(Math.round(QUOTA_US * factor)));
            writeFileSync(`${dir}/cpu.cfs_quota_us`, String(QUOTA_US));
            writeFileSync(`${dir}/tasks`, String(tid));
            names.push(name);
        }
    } catch (e) {
        undo();
        throw e;
    }
    return [undo, names];
}
