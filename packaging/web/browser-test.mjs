// The web build in a phone's browser: Debian's chromium driven by playwright-core, a 390 x 844
// portrait viewport at device scale 3, touch only. It plays the tutorial and the next level by
// touch to a win (and the rest of the first bundle of levels), reads the coins on screen, reloads and finds the level and coins again, goes
// offline and reloads from the service worker, kills the browser while a save is being written
// and finds nothing lost, changes the level order from the server's remote values (and keeps the
// last good ones when the server's go bad, and starts on them when the server is slow), plays on when the browser refuses storage, and
// compares a settled level with the desktop build's picture of it.
//
//   node packaging/web/browser-test.mjs build-web/site [--desktop build/strongbox]
//
// Each check prints "ok - ..." or "not ok - ..."; the exit code is the number that failed.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium, chromiumPath, flags, phone, serve} from './browser-kit.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const args = process.argv.slice(2);
const siteArg = args.find((a) => !a.startsWith('--')) || path.join(root, 'build-web/site');
const desktopAt = args.indexOf('--desktop');
const desktop = desktopAt >= 0 ? args[desktopAt + 1] : path.join(root, 'build/strongbox');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'strongbox-web-'));
let failures = 0;

function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok' : 'not ok'} - ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
  return ok;
}

// The page folder is copied, so the test may change what the server serves.
const site = path.join(work, 'site');
fs.cpSync(siteArg, site, {recursive: true});

async function openProfile(profile) {
  const context = await chromium.launchPersistentContext(profile, {executablePath: chromiumPath, args: flags, ...phone});
  const page = context.pages()[0] || await context.newPage();
  watch(page);
  return {context, page};
}

const logs = [];
function watch(page) {
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push(`page error: ${e.message}`));
}

// The browser's main process of a profile: the one without --type among its processes.
function browserPid(profile) {
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
      if (cmd.some((a) => a === `--user-data-dir=${profile}`) && !cmd.some((a) => a.startsWith('--type='))) return Number(pid);
    } catch { /* gone meanwhile */ }
  }
  return 0;
}

// A shared or two-core machine draws the page in software many times slower than a phone: every
// wait is this many times longer than the game needs on a quiet machine, so only a real fault ends one.
const patience = Number(process.env.STRONGBOX_WEB_PATIENCE || 3);
const patient = (ms) => ms * patience;

const game = {
  started: (page) => page.waitForFunction(() => window.Module && Module.strongbox && Module.strongbox.firstFrameMs, null, {timeout: patient(60000)}),
  scene: (page) => page.evaluate(() => Module.strongbox.scene),
  async levelShown(page, timeout = patient(60000)) {
    await page.waitForFunction(() => /^Level \d+$/.test(Module.strongbox.scene), null, {timeout});
    return Number((await game.scene(page)).split(' ')[1]);
  },
  text: (page, name) => page.evaluate((n) => Module.ccall('strongbox_probe_text', 'string', ['string'], [n]), name),
  async point(page, what) {
    return page.evaluate((w) => {
      const found = typeof w === 'string' ? Module.ccall('strongbox_probe_object', 'number', ['string'], [w])
                                          : Module._strongbox_probe_cell(w[0], w[1]);
      return found ? [Module._strongbox_probe_x(), Module._strongbox_probe_y()] : null;
    }, what);
  },
  // Waits on the game's own clock, which a slow machine's long frames hold back: a tap then comes
  // as late in the level as the solution wants, however slowly the page draws.
  sceneTime: (page) => page.evaluate(() => Module._strongbox_probe_scene_time()),
  until: (page, seconds) => page.waitForFunction((s) => Module._strongbox_probe_scene_time() >= s, seconds,
                                                 {timeout: patient(60000), polling: 20}),
  async after(page, seconds) {
    await game.until(page, (await game.sceneTime(page)) + seconds);
  },
  async touch(page, what) {
    const p = await game.point(page, what);
    if (!p) throw new Error(`nothing to touch at ${JSON.stringify(what)}`);
    await page.touchscreen.tap(p[0], p[1]);
  },
  // The level's own solution, tapped at its pace, then the next-level button.
  async play(page, level, {next = true} = {}) {
    const data = JSON.parse(fs.readFileSync(path.join(root, 'Assets/Levels', `level_${String(level).padStart(3, '0')}.json`), 'utf8'));
    await game.until(page, 1.5);  // the board settles and takes taps
    for (const cell of data.solution) {
      await game.touch(page, cell);
      await game.after(page, Math.max(1.2, data.tapGap || 1.5));
    }
    try {
      await page.waitForFunction(() => Module.ccall('strongbox_probe_object', 'number', ['string'], ['NextButton']), null, {timeout: patient(30000)});
    } catch (e) {
      await page.screenshot({path: path.join(os.tmpdir(), `strongbox-web-level${level}-unwon.png`)}).catch(() => {});
      throw new Error(`Level ${level} was not won by its solution (the screen: ${os.tmpdir()}/strongbox-web-level${level}-unwon.png)`);
    }
    if (!next) return;
    await game.after(page, 2.5);  // the coins count up on the win screen
    await game.touch(page, 'NextButton');
    await page.waitForFunction((n) => Module.strongbox.scene === `Level ${n}`, level + 1, {timeout: patient(30000)});
  },
  coins: async (page) => (await game.text(page, 'CoinText')).trim(),
  settled: (page) => page.waitForFunction(() => !Module.strongbox.flushing, null, {timeout: patient(10000)}),
};

async function playAndKeep(url) {
  const profile = path.join(work, 'profile');
  let {context, page} = await openProfile(profile);
  await page.goto(url);
  await game.started(page);
  check(await game.levelShown(page) === 1, 'a first visit opens on the tutorial level');
  const sound = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  // The whole first bundle: a start resumes at the first stage of an unfinished one.
  await game.play(page, 1);
  // (Headless chromium does not hold sound until a gesture as a phone does: only the end is seen.)
  check((await sound()) === 'running', 'the sound device plays once touched', `audio context ${await sound()}`);
  await game.play(page, 2);
  await game.play(page, 3);
  const coins = await game.coins(page);
  check(/^[1-9]\d*$/.test(coins), 'the tutorial and the levels after it are won by touch and pay coins', `coins "${coins}"`);
  await game.settled(page);

  await page.reload();
  await game.started(page);
  const level = await game.levelShown(page);
  await page.waitForTimeout(1000);
  check(level === 4 && (await game.coins(page)) === coins, 'a reload finds the same level and coins',
        `Level ${level}, coins "${await game.coins(page)}"`);

  // Offline: the service worker serves every file of the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => (await caches.keys()).some((k) => k.startsWith('strongbox-')), null, {timeout: patient(30000)});
  await context.setOffline(true);
  await page.reload();
  let offline = false;
  try {
    await game.started(page);
    offline = (await game.levelShown(page)) === 4;
  } catch { /* not started */ }
  check(offline, 'offline, a reload starts the game from the service worker');
  await context.setOffline(false);

  // Killed while the win's save is on its way into IndexedDB: nothing that was kept is lost.
  await page.reload();
  await game.started(page);
  await game.levelShown(page);
  await page.waitForTimeout(1000);
  const before = {level: 4, coins: Number(coins)};
  const flushesBefore = await page.evaluate(() => Module.strongbox.flushes);
  const played = game.play(page, 4, {next: false}).catch(() => {});
  await page.waitForFunction((n) => Module.strongbox.flushing && Module.strongbox.flushes >= n, flushesBefore, {timeout: patient(60000), polling: 1});
  const pid = browserPid(profile);
  check(pid > 0, 'the browser is found to be killed mid-save');
  if (pid) process.kill(pid, 'SIGKILL');
  await played;
  await context.close().catch(() => {});

  ({context, page} = await openProfile(profile));
  await page.goto(url);
  await game.started(page);
  const after = await game.levelShown(page);
  await page.waitForTimeout(1000);
  const coinsAfter = Number(await game.coins(page));
  check(after >= before.level && coinsAfter >= before.coins, 'a browser killed mid-save loses no level and no coin',
        `Level ${after}, ${coinsAfter} coins; before Level ${before.level}, ${before.coins} coins`);
  check(!logs.some((l) => /unreadable|moved it to/.test(l)), 'the save read back whole');
  await context.close();
}

async function remoteValues(url) {
  const config = path.join(site, 'remote-config.json');
  const shipped = fs.readFileSync(config, 'utf8');
  const order = JSON.parse(shipped);
  order.levels = '2_1_3,' + order.levels.split(',').slice(1).join(',');
  order.isTutorialOn = false;
  fs.writeFileSync(config, JSON.stringify(order));
  const {context, page} = await openProfile(path.join(work, 'remote-profile'));
  try {
    await page.goto(url);
    await game.started(page);
    check(await game.levelShown(page) === 2, "the server's remote values set the level order");
    fs.writeFileSync(config, '{"levels": ');  // the operator's file goes bad
    await page.reload();
    await game.started(page);
    check(await game.levelShown(page) === 2, "a server's copy that does not read gives way to the last good one");

    // A slow server holds no return visit up: the start takes the last good copy, and the
    // server's copy that comes after it is kept for the next start.
    fs.writeFileSync(config, JSON.stringify({...order, levels: '3_1_2,' + order.levels.split(',').slice(1).join(',')}));
    fs.writeFileSync(delays, `/remote-config.json ${patient(2500)}\n`);
    await page.reload();
    await game.started(page);
    const from = await page.evaluate(() => Module.strongbox.remote);
    check(from === 'last good' && (await game.levelShown(page)) === 2, 'a slow server holds no return visit up',
          `the start's remote values: ${from}`);
    await page.waitForFunction(() => Module.strongbox.lateRemote && !Module.strongbox.flushing, null, {timeout: patient(30000)});
    await page.reload();
    await game.started(page);
    check(await game.levelShown(page) === 3, "the slow server's late copy serves the next start");
  } finally {
    fs.rmSync(delays, {force: true});
    fs.writeFileSync(config, shipped);
    await context.close();
  }
}

async function storageRefused(url) {
  const browser = await chromium.launch({executablePath: chromiumPath, args: flags});
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('refused', 'SecurityError'); }});
  });
  const page = await context.newPage();
  watch(page);
  await page.goto(url);
  await game.started(page);
  const shown = await page.evaluate(() => getComputedStyle(document.getElementById('notice')).display !== 'none');
  const level = await game.levelShown(page);
  await game.touch(page, [6, 16]);
  check(shown && level === 1, 'refused storage is told once and the game plays on');
  // A double tap neither zooms nor selects: the page gives every gesture to the game.
  await page.touchscreen.tap(200, 700);
  await page.touchscreen.tap(200, 700);
  await page.waitForTimeout(500);
  const view = await page.evaluate(() => ({scale: visualViewport.scale, scroll: scrollY, selected: String(getSelection())}));
  check(view.scale === 1 && view.scroll === 0 && view.selected === '', 'a double tap neither zooms, scrolls nor selects',
        JSON.stringify(view));
  await browser.close();
}

// A settled level in the browser and from the desktop build, at the same size, nearly alike.
async function sameAsDesktop(url) {
  if (!fs.existsSync(desktop)) {
    console.log(`# skipped: the desktop comparison needs ${desktop} (build the tests preset)`);
    return;
  }
  const browser = await chromium.launch({executablePath: chromiumPath, args: flags});
  const page = await browser.newPage(phone);
  watch(page);
  await page.goto(url + '?scene=' + encodeURIComponent('Level 2'));
  await game.started(page);
  await page.waitForFunction(() => Module.strongbox.scene === 'Level 2', null, {timeout: patient(30000)});
  // The desktop's picture is of 4 s of game time; a slow page's clock runs behind the wall's.
  await page.waitForFunction(() => Module._strongbox_probe_scene_time() >= 4.2, null, {timeout: patient(60000)});
  await page.waitForTimeout(300);
  const webShot = path.join(work, 'web.png');
  await page.screenshot({path: webShot});
  await browser.close();

  const deskShot = path.join(work, 'desktop.png');
  execFileSync(desktop, ['--scene', 'Level 2', '--seconds', '4', '--screenshot', deskShot, '--data-dir', path.join(work, 'desk-data')], {
    env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', STRONGBOX_WINDOW: '1170x2532'},
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  // RMSE over the whole picture, 0 to 1 (ImageMagick prints "abs (normalised)").
  let out = '';
  try {
    out = execFileSync('compare', ['-metric', 'RMSE', webShot, deskShot, 'null:'], {stdio: ['ignore', 'pipe', 'pipe']}).toString();
  } catch (e) {
    out = e.stderr.toString();
  }
  const rmse = Number((out.match(/\(([\d.e-]+)\)/) || [])[1]);
  const tolerance = 0.04;
  fs.copyFileSync(webShot, path.join(os.tmpdir(), 'strongbox-web-level2.png'));
  check(rmse <= tolerance, 'a settled level looks as the desktop build draws it', `RMSE ${rmse} of at most ${tolerance}`);
}

// The paths the server answers late, and how late (serve.py's STRONGBOX_SERVE_DELAYS).
const delays = path.join(work, 'delays');
const {server, url} = await serve(site, {extraEnv: {STRONGBOX_SERVE_DELAYS: delays}});
try {
  const only = process.env.STRONGBOX_WEB_ONLY;
  for (const part of [sameAsDesktop, playAndKeep, remoteValues, storageRefused].filter((p) => !only || p.name === only)) {
    try {
      await part(url);
    } catch (e) {
      check(false, part.name, e.message.split('\n')[0]);
    }
  }
} finally {
  server.kill();
  if (failures) {
    console.log('# the page said:');
    for (const line of logs.slice(-40)) console.log(`#   ${line}`);
  }
  fs.rmSync(work, {recursive: true, force: true});
}
console.log(failures ? `# ${failures} check(s) failed` : '# all browser checks passed');
process.exit(failures);
