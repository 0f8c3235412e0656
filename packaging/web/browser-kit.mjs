// What the browser test and the web benchmark share: the page's server (serve.py on a free
// port), Debian's chromium found on PATH, its flags for this machine's closed network, and the
// phone both of them play on (390 x 844 CSS pixels at device scale 3: a 1170 x 2532 canvas).
//
//   import {chromium, chromiumPath, flags, phone, serve} from '../../packaging/web/browser-kit.mjs';
//   const {server, url} = await serve('build-web/site');            // http://127.0.0.1:PORT/
//   const browser = await chromium.launch({executablePath: chromiumPath, args: flags});
//   ...; server.kill();
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

export {chromium};

const here = path.dirname(fileURLToPath(import.meta.url));

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(':')) {
    const file = path.join(dir || '.', name);
    if (fs.existsSync(file)) return file;
  }
  return null;
}

// A player's browser may live elsewhere than Debian's: STRONGBOX_CHROMIUM names it.
export const chromiumPath = process.env.STRONGBOX_CHROMIUM || findOnPath('chromium') || '/usr/bin/chromium';

// Without the background-networking flags chromium keeps knocking on the closed network.
export const flags = ['--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync',
                      '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

export const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

// Serves folder until server.kill(). With countFile, each response's path and bytes as sent are
// added to it (serve.py's STRONGBOX_SERVE_COUNT); extraEnv reaches the server as it is.
export function serve(folder, {countFile = '', extraEnv = {}} = {}) {
  return new Promise((resolve, reject) => {
    const env = {...process.env, ...extraEnv};
    if (countFile) env.STRONGBOX_SERVE_COUNT = countFile;
    const server = spawn('python3', [path.join(here, 'serve.py'), folder, '--port', '0'],
                         {stdio: ['ignore', 'pipe', 'inherit'], env});
    server.stdout.once('data', (d) => resolve({server, url: d.toString().trim()}));
    server.once('exit', (code) => reject(new Error(`the server of ${folder} ended (${code})`)));
  });
}
