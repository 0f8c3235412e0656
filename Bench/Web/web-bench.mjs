// The web build's figures, measured in Debian's chromium (headless, SwiftShader WebGL) on the
// browser test's phone (a 1170 x 2532 canvas):
//   - bytes the server sends (gzip) on a first visit and on a second one (the service worker's copy);
//   - navigation to the first drawn frame, first and second visit, against the bare SDL2 +
//     WebGL 2 page (Bench/Web/BarePage.cpp) built and served the same way, with the steps of
//     the start on the way (the game's script, its wasm compiled, main, the renderer ready);
//   - while the game plays itself (?autoplay): the frame work (the game's step and its GL calls,
//     as the game counts it) and the time between the frames the browser shows, against the
//     desktop build playing itself in the same run at the same size (SDL_VIDEODRIVER=offscreen,
//     STRONGBOX_WINDOW, each frame finished before the next);
//   - memory: the wasm heap, and the resident set of the page's renderer and GPU processes,
//     against the bare page's;
//   - the cost of copying one save into IndexedDB (each batch's flush).
// Nothing is asserted: it prints the figures (docs/performance.md's web section quotes them).
//
//   node Bench/Web/web-bench.mjs [--runs 5] [--seconds 30] [--cores 6,7] [--desktop build/strongbox]
//                                [--site build-web/site] [--before OTHER_SITE] [--start-only]
//   (after packaging/web/build: the game's page in build-web/site, the bare one in build-web/bench)
//
// --cores pins this process and all it starts (the server, chromium, the desktop build) to those
// cores. --before measures a second build of the page in the same runs, visits alternating with
// the first, so a change is measured against what it replaced under the same load.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium, chromiumPath, flags, phone, serve} from '../../packaging/web/browser-kit.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => (args.indexOf(name) >= 0 ? args[args.indexOf(name) + 1] : fallback);
const runs = Number(option('--runs', 5));
const seconds = Number(option('--seconds', 30));
const cores = option('--cores', '');
const desktop = option('--desktop', path.join(root, 'build/strongbox'));
const site = path.resolve(option('--site', path.join(root, 'build-web/site')));
const before = option('--before', '') && path.resolve(option('--before', ''));
const barePage = path.join(root, 'build-web/bench');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'strongbox-web-bench-'));

for (const folder of [site, before, barePage].filter(Boolean)) {
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`web-bench: ${folder} holds no page; run packaging/web/build first`);
    process.exit(2);
  }
}
if (cores) {
  const pinned = spawnSync('taskset', ['-a', '-p', '-c', cores, String(process.pid)]);
  if (pinned.status !== 0) {
    console.error(`web-bench: cannot pin to cores ${cores}: ${pinned.stderr}`);
    process.exit(2);
  }
}

const sent = (file) => (fs.existsSync(file) ? fs.readFileSync(file, 'utf8').trim().split('\n').filter(Boolean)
  .reduce((sum, line) => sum + Number(line.split(' ').pop()), 0) : 0);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(p * xs.length))];
const mb = (bytes) => (bytes / 1e6).toFixed(2);
const ms = (x) => (x === undefined || x === null || Number.isNaN(x) ? '-' : x.toFixed(0));

// The resident set of the chromium processes of one profile that draw the page: its renderers
// and the GPU process (the browser's own process is much the same for any page).
function pageProcessesRss(profile) {
  const procs = [];
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
      const parent = Number(fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
      const rss = Number((fs.readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/) || [0, 0])[1]) * 1024;
      procs.push({pid: Number(pid), parent, cmd, rss});
    } catch { /* gone meanwhile */ }
  }
  // (The browser's own process rewrites its command line as one string: matched as text.)
  const ours = new Set(procs.filter((p) => p.cmd.join(' ').includes(`--user-data-dir=${profile}`)).map((p) => p.pid));
  for (let grew = true; grew;) {
    grew = false;
    for (const p of procs) if (!ours.has(p.pid) && ours.has(p.parent)) ours.add(p.pid), grew = true;
  }
  const drawing = (p) => /--type=(gpu-process|renderer)\b/.test(p.cmd.join(' '));
  return procs.filter((p) => ours.has(p.pid) && drawing(p))
    .reduce((sum, p) => sum + p.rss, 0);
}

// The steps of a start, in milliseconds since navigation: the page's script and wasm as the
// browser fetched them, and the game's own marks (the timeline the desktop logs too).
async function steps(page, marks) {
  return page.evaluate((m) => {
    const out = {};
    for (const r of performance.getEntriesByType('resource')) {
      const name = r.name.split('/').pop().split('?')[0];
      if (/\.(js|wasm|data)$/.test(name) && !(name in out)) out[name] = r.responseEnd;
    }
    for (const [key, text] of Object.entries(m)) out[key] = text;
    return out;
  }, marks);
}

// One fresh profile: a first visit (until the offline copy is complete), then a reload, then
// the page opened again in a new tab (as a player comes back: no running page to tear down
// first). The page is asked for its timeline (STRONGBOX_TIMELINE_START: marks from navigation).
async function visits(folder, {serviceWorker}) {
  const count = path.join(work, `count-${Math.random()}`);
  const {server, url} = await serve(folder, {countFile: count});
  const profile = fs.mkdtempSync(path.join(work, 'p-'));
  const context = await chromium.launchPersistentContext(profile, {executablePath: chromiumPath, args: flags, ...phone});
  let page = context.pages()[0] || await context.newPage();
  let marks = {};
  const listen = (p) => p.on('console', (m) => {
    const found = m.text().match(/timeline: (.+) at ([\d.]+) ms/);
    if (found) marks[found[1]] = Number(found[2]);
  });
  listen(page);
  const firstFrame = async () => {
    await page.waitForFunction(() => window.Module && Module.strongbox && Module.strongbox.firstFrameMs, null, {timeout: 60000});
    const at = await page.evaluate(() => Module.strongbox.firstFrameMs);
    const took = await steps(page, marks);
    marks = {};
    return {at, steps: took};
  };
  const link = url + '?STRONGBOX_TIMELINE_START=1';
  try {
    await page.goto(link);
    const first = await firstFrame();
    if (serviceWorker) {
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForTimeout(1500);  // the copy's files arrive
    }
    const firstBytes = sent(count);
    fs.rmSync(count, {force: true});
    await page.reload();
    const second = await firstFrame();
    await page.waitForTimeout(500);
    const secondBytes = sent(count);
    const old = page;
    page = await context.newPage();
    listen(page);
    await old.close();
    await page.waitForTimeout(300);
    await page.goto(link);
    const again = await firstFrame();
    return {first: first.at, second: second.at, again: again.at, firstSteps: first.steps, secondSteps: second.steps,
            againSteps: again.steps, firstBytes, secondBytes};
  } finally {
    await context.close();
    server.kill();
  }
}

// The page's frames as the browser shows them, from one animation frame to the next, counted
// by a second callback beside the game's.
const watchFrames = () => {
  window.benchFrames = [];
  let last = 0;
  const step = (t) => {
    if (last) window.benchFrames.push(t - last);
    last = t;
    requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
};

// The memory a page holds once it has played for a while: the wasm heap, the JS heap, the
// browser's own measure when the page may ask for it, and the renderer and GPU processes' RSS.
async function memory(page, profile) {
  const inPage = await page.evaluate(async () => {
    const out = {wasm: typeof HEAP8 !== 'undefined' ? HEAP8.length : (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0)};
    if (performance.memory) out.js = performance.memory.usedJSHeapSize;
    if (self.crossOriginIsolated && performance.measureUserAgentSpecificMemory) {
      try { out.agent = (await performance.measureUserAgentSpecificMemory()).bytes; } catch { /* refused */ }
    }
    return out;
  });
  return {...inPage, rss: pageProcessesRss(profile)};
}

async function play(folder, query = '') {
  const {server, url} = await serve(folder, {countFile: path.join(work, 'count-play'), extraEnv: {STRONGBOX_SERVE_ISOLATED: '1'}});
  const profile = fs.mkdtempSync(path.join(work, 'play-'));
  const context = await chromium.launchPersistentContext(profile, {executablePath: chromiumPath, args: flags, ...phone});
  const page = context.pages()[0] || await context.newPage();
  try {
    await page.goto(url + '?autoplay' + query);
    await page.waitForFunction(() => window.Module && Module.strongbox && Module.strongbox.firstFrameMs, null, {timeout: 60000});
    await page.evaluate(watchFrames);
    await page.waitForTimeout(seconds * 1000);
    const played = await page.evaluate(() => ({
      work: Module.ccall('strongbox_frame_work', 'string', [], []),
      flushMs: Module.strongbox.flushMs,
      scene: Module.strongbox.scene,
      intervals: window.benchFrames,
    }));
    played.memory = await memory(page, profile);
    // The copy itself, the frames paused: the save rewritten as a store write does, then copied,
    // one at a time (during play a copy's steps wait for the frames between them).
    played.restFlushMs = await page.evaluate(async () => {
      const times = [];
      Module.pauseMainLoop();
      const text = FS.readFile('/save/prefs.json', {encoding: 'utf8'});
      for (let i = 0; i < 10; i++) {
        FS.writeFile('/save/prefs.json.tmp', text);
        FS.rename('/save/prefs.json.tmp', '/save/prefs.json');
        const began = performance.now();
        await new Promise((done) => FS.syncfs(false, done));
        times.push(performance.now() - began);
      }
      Module.resumeMainLoop();
      return times;
    });
    return played;
  } finally {
    await context.close();
    server.kill();
  }
}

// The bare page after a while: its memory, for the difference the game makes, and its shown
// frames, the floor of this machine's browser (a clear and the page's composition).
async function bareRun() {
  const {server, url} = await serve(barePage, {extraEnv: {STRONGBOX_SERVE_ISOLATED: '1'}});
  const profile = fs.mkdtempSync(path.join(work, 'bare-'));
  const context = await chromium.launchPersistentContext(profile, {executablePath: chromiumPath, args: flags, ...phone});
  const page = context.pages()[0] || await context.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => Module.strongbox.firstFrameMs, null, {timeout: 60000});
    await page.evaluate(watchFrames);
    await page.waitForTimeout(10000);
    return {...await memory(page, profile), intervals: await page.evaluate(() => window.benchFrames)};
  } finally {
    await context.close();
    server.kill();
  }
}

function desktopWork() {
  if (!fs.existsSync(desktop)) return 'no desktop build at ' + desktop;
  // The game logs to standard error; two rasteriser threads, as Bench/measure.py's window runs.
  const run = spawnSync(desktop, ['--autoplay', '--seconds', String(seconds), '--data-dir', path.join(work, 'desk')], {
    env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', STRONGBOX_WINDOW: '1170x2532', LP_NUM_THREADS: '2'}});
  return run.stderr.toString();
}

// The median of one step over the runs that have it.
const stepMedian = (list, key, step) => {
  const xs = list.map((r) => r[key][step]).filter((x) => typeof x === 'number');
  return xs.length ? median(xs) : undefined;
};
const START_STEPS = [['strongbox.js', 'script'], ['strongbox.wasm', 'wasm fetched'], ['strongbox.data', 'data'],
                     ['renderer ready', 'renderer ready']];

function printVisits(label, game, bare) {
  const pick = (list, key) => median(list.map((r) => r[key]));
  console.log(`${label}download, gzip: first visit ${mb(pick(game, 'firstBytes'))} MB, second ${mb(pick(game, 'secondBytes'))} MB ` +
              `(bare page ${mb(pick(bare, 'firstBytes'))} MB)`);
  console.log(`${label}first frame after navigation: first visit ${ms(pick(game, 'first'))} ms (bare ${ms(pick(bare, 'first'))} ms, ` +
              `${(pick(game, 'first') / pick(bare, 'first')).toFixed(2)}x); second visit ${ms(pick(game, 'second'))} ms ` +
              `(bare ${ms(pick(bare, 'second'))} ms, ${(pick(game, 'second') / pick(bare, 'second')).toFixed(2)}x, a reload); ` +
              `opened again in a new tab ${ms(pick(game, 'again'))} ms (bare ${ms(pick(bare, 'again'))} ms, ` +
              `${(pick(game, 'again') / pick(bare, 'again')).toFixed(2)}x)`);
  for (const [key, visit] of [['firstSteps', 'first'], ['secondSteps', 'second'], ['againSteps', 'again']]) {
    const parts = START_STEPS.map(([step, name]) => `${name} ${ms(stepMedian(game, key, step))}`);
    console.log(`${label}  ${visit}, ms after navigation: ${parts.join(', ')}, first frame ${ms(pick(game, visit))}`);
  }
}

function printPlay(label, played) {
  const frames = played.intervals;
  console.log(`${label}browser, ${seconds} s of autoplay up to ${played.scene}: ${played.work}`);
  console.log(`${label}browser, time between shown frames: median ${percentile(frames, 0.5).toFixed(1)} ms, ` +
              `p95 ${percentile(frames, 0.95).toFixed(1)}, p99 ${percentile(frames, 0.99).toFixed(1)}; ` +
              `${frames.filter((f) => f > 17.5).length} of ${frames.length} over 17.5 ms`);
  const m = played.memory;
  console.log(`${label}browser memory after play: wasm heap ${mb(m.wasm)} MB, JS heap ${m.js ? mb(m.js) : '-'} MB, ` +
              `the browser's measure ${m.agent ? mb(m.agent) + ' MB' : 'not offered'}, renderer + GPU processes ${mb(m.rss)} MB`);
}

const game = [], bare = [], old = [];
for (let i = 0; i < runs; i++) {
  game.push(await visits(site, {serviceWorker: true}));
  bare.push(await visits(barePage, {serviceWorker: false}));
  if (before) old.push(await visits(before, {serviceWorker: true}));
}
console.log(`runs: ${runs} (medians)${cores ? `, pinned to cores ${cores}` : ''}, load average ${os.loadavg().map((l) => l.toFixed(1)).join(' ')}`);
printVisits(before ? '[after]  ' : '', game, bare);
if (before) printVisits('[before] ', old, bare);

if (args.includes('--start-only')) {  // the visits' figures only
  fs.rmSync(work, {recursive: true, force: true});
  process.exit(0);
}
const played = await play(site);
printPlay(before ? '[after]  ' : '', played);
if (before) printPlay('[before] ', await play(before));
const bareRan = await bareRun();
console.log(`bare page: wasm heap ${mb(bareRan.wasm)} MB, renderer + GPU processes ${mb(bareRan.rss)} MB; time between ` +
            `shown frames median ${percentile(bareRan.intervals, 0.5).toFixed(1)} ms, p99 ${percentile(bareRan.intervals, 0.99).toFixed(1)}`);
if (process.env.STRONGBOX_WEB_BENCH_WHOLE) {
  const whole = await play(site, '&STRONGBOX_PARTIAL_FRAMES=0');
  console.log(`browser, every frame drawn whole (STRONGBOX_PARTIAL_FRAMES=0): ${whole.work}`);
}
const desk = desktopWork().split('\n').find((l) => l.includes('frame work')) || 'desktop: no frame work line';
console.log(`desktop, the same: ${desk.replace(/^\[info\] /, '')}`);
const flush = played.flushMs;
console.log(`save flush into IndexedDB during play: ${flush.length} batches, median ${flush.length ? median(flush).toFixed(1) : '-'} ms ` +
            `from the save to the transaction's end, worst ${flush.length ? Math.max(...flush).toFixed(1) : '-'} ms`);
console.log(`save flush at rest: median ${median(played.restFlushMs).toFixed(2)} ms, worst ${Math.max(...played.restFlushMs).toFixed(2)} ms`);
fs.rmSync(work, {recursive: true, force: true});
