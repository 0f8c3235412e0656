// The web build's figures, measured in Debian's chromium (headless, SwiftShader WebGL) with the
// browser test's phone (390 x 844 at device scale 3, so a 1170 x 2532 canvas):
//   - bytes the server sends (gzip) on a first visit and on a second one (the service worker's copy);
//   - navigation to the first drawn frame, first and second visit, against the bare SDL2 +
//     WebGL 2 page (Bench/Web/BarePage.cpp) built and served the same way;
//   - the frame work while the game plays itself (?autoplay) against the desktop build playing
//     itself in the same run, at the same size (SDL_VIDEODRIVER=offscreen, STRONGBOX_WINDOW);
//   - the cost of copying one save into IndexedDB (each batch's flush).
// Nothing is asserted: it prints the figures (docs/performance.md's Web section quotes them).
//
//   node Bench/Web/web-bench.mjs [--runs 5] [--seconds 30] [--desktop build/strongbox]
//   (after packaging/web/build; the game's page in build-web/site, the bare one in build-web/bench)
import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const {chromium} = createRequire(path.join(root, 'packaging/web/package.json'))('playwright-core');
const args = process.argv.slice(2);
const option = (name, fallback) => (args.indexOf(name) >= 0 ? args[args.indexOf(name) + 1] : fallback);
const runs = Number(option('--runs', 5));
const seconds = Number(option('--seconds', 30));
const desktop = option('--desktop', path.join(root, 'build/strongbox'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'strongbox-web-bench-'));
const flags = ['--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync',
               '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

function serve(folder, countFile) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'packaging/web/serve.py'), folder, '--port', '0'], {
      stdio: ['ignore', 'pipe', 'inherit'], env: {...process.env, STRONGBOX_SERVE_COUNT: countFile}});
    server.stdout.once('data', (d) => resolve({server, url: d.toString().trim()}));
    server.once('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

const sent = (file) => (fs.existsSync(file) ? fs.readFileSync(file, 'utf8').trim().split('\n').filter(Boolean)
  .reduce((sum, line) => sum + Number(line.split(' ').pop()), 0) : 0);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2);

// One fresh profile: a first visit (until the offline copy is complete), then a reload.
async function visits(folder, {serviceWorker}) {
  const count = path.join(work, `count-${Math.random()}`);
  const {server, url} = await serve(folder, count);
  const context = await chromium.launchPersistentContext(fs.mkdtempSync(path.join(work, 'p-')), {
    executablePath: '/usr/bin/chromium', args: flags, ...phone});
  const page = context.pages()[0] || await context.newPage();
  const firstFrame = () => page.waitForFunction(() => window.Module && Module.strongbox && Module.strongbox.firstFrameMs,
    null, {timeout: 60000}).then(() => page.evaluate(() => Module.strongbox.firstFrameMs));
  try {
    await page.goto(url);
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
    return {first, second, firstBytes, secondBytes: sent(count)};
  } finally {
    await context.close();
    server.kill();
  }
}

async function frameWork(query = '') {
  const {server, url} = await serve(path.join(root, 'build-web/site'), path.join(work, 'count-play'));
  const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: flags});
  const page = await browser.newPage(phone);
  try {
    await page.goto(url + '?autoplay' + query);
    await page.waitForFunction(() => window.Module && Module.strongbox && Module.strongbox.firstFrameMs, null, {timeout: 60000});
    await page.waitForTimeout(seconds * 1000);
    const played = await page.evaluate(() => ({
      work: Module.ccall('strongbox_frame_work', 'string', [], []),
      flushMs: Module.strongbox.flushMs,
      scene: Module.strongbox.scene,
    }));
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
    await browser.close();
    server.kill();
  }
}

function desktopWork() {
  if (!fs.existsSync(desktop)) return 'no desktop build at ' + desktop;
  // The game logs to standard error.
  const run = spawnSync(desktop, ['--autoplay', '--seconds', String(seconds), '--data-dir', path.join(work, 'desk')], {
    env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', STRONGBOX_WINDOW: '1170x2532'}});
  return run.stderr.toString();
}

const game = [], bare = [];
for (let i = 0; i < runs; i++) {
  game.push(await visits(path.join(root, 'build-web/site'), {serviceWorker: true}));
  bare.push(await visits(path.join(root, 'build-web/bench'), {serviceWorker: false}));
}
const pick = (list, key) => median(list.map((r) => r[key]));
console.log(`runs: ${runs} (medians)`);
console.log(`download, gzip: first visit ${mb(pick(game, 'firstBytes'))} MB, second ${mb(pick(game, 'secondBytes'))} MB ` +
            `(bare page ${mb(pick(bare, 'firstBytes'))} MB)`);
console.log(`first frame after navigation: first visit ${pick(game, 'first').toFixed(0)} ms (bare ${pick(bare, 'first').toFixed(0)} ms, ` +
            `${(pick(game, 'first') / pick(bare, 'first')).toFixed(2)}x); second visit ${pick(game, 'second').toFixed(0)} ms ` +
            `(bare ${pick(bare, 'second').toFixed(0)} ms, ${(pick(game, 'second') / pick(bare, 'second')).toFixed(2)}x)`);
const played = await frameWork();
console.log(`browser, ${seconds} s of autoplay up to ${played.scene}: ${played.work}`);
if (process.env.STRONGBOX_WEB_BENCH_WHOLE) {
  const whole = await frameWork('&STRONGBOX_PARTIAL_FRAMES=0');
  console.log(`browser, every frame drawn whole (STRONGBOX_PARTIAL_FRAMES=0): ${whole.work}`);
}
const desk = desktopWork().split('\n').find((l) => l.includes('frame work')) || 'desktop: no frame work line';
console.log(`desktop, the same: ${desk.replace(/^\[info\] /, '')}`);
const flush = played.flushMs;
console.log(`save flush into IndexedDB during play: ${flush.length} batches, median ${flush.length ? median(flush).toFixed(1) : '-'} ms ` +
            `from the save to the transaction's end, worst ${flush.length ? Math.max(...flush).toFixed(1) : '-'} ms`);
console.log(`save flush at rest: median ${median(played.restFlushMs).toFixed(2)} ms, worst ${Math.max(...played.restFlushMs).toFixed(2)} ms`);
fs.rmSync(work, {recursive: true, force: true});
