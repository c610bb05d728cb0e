// Plays Petal Press in headless Chromium from the game's own server (scripts/web-serve.py) on the
// loopback address and compares it with the native headless game; first the server's answers
// (compressed copies, caching, the Content-Security-Policy) are checked:
//   1. the page runs tests/web/play.script (age gate, settings, every screen, a saved magazine)
//      with the game's own script runner, headless-style at a fixed frame time; its screenshots
//      match the native run's of the same script;
//   2. the page is loaded again and tests/web/reload.script finds the settings and the magazine of
//      the first run (the data folder lives in IndexedDB); tests/web/ads.script shows the
//      simulated ads as the native game does; the game's own tests/game/playthrough.script, on a
//      first visit of its own, matches the native game screenshot by screenshot;
//   3. the page as a player gets it: the canvas shows the menu, a touch on Play opens the chooser,
//      a mouse click on Back returns, the first tap starts the sound, and a hidden page keeps the
//      settings;
//   4. two tabs of the game on one site, saving and deleting at the same time for 50 rounds: the
//      stored magazines are what both tabs' logs say they saved, less what they deleted;
//   5. the frames: drawn at most 30 a second on the still menu, none on the still archive or a
//      hidden page, no animation frame run for nothing and no wait for the GPU on the still menu
//      (with the main thread's work a second as figures); before any of it, the page's memory of
//      complete framebuffers (web/webgl.js) on a stand-in context (webgl_memo.js);
//   6. loading: a first visit as a phone over throttled 4G and unthrottled, in English and in
//      German (times and bytes as figures, the size the loading screen shows), the age gate's
//      month list read on screen, no WebAssembly, no JavaScript, a file
//      that fails and a dropped connection (a message, and Try again that goes on), and a second
//      visit offline whose magazine is there online;
//   7. a phone on its side shows a picture asking for it upright, and the game once it is;
//   8. loading screen by screen: a child plays tests/web/play.script by touch on a first visit
//      while the later screens' parts still come (throttled to dress-up, unthrottled to the
//      archive), its screens like the native game's; a screen whose part is held back waits
//      under the closed curtain with the bar, and a part that fails shows Try again;
//   9. a language per part: the first visit in English and in German fetches that language's
//      parts alone; German chosen in the settings while its part is held back stays English with
//      the bar under the list, then speaks German all at once.
// Usage: node web_test.js SITE_DIR NATIVE_PETALPRESS OUT_DIR
// Prints "N passed, N failed" and exits non-zero on any failure. The screenshots stay in OUT_DIR.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { spawnSync } = require('child_process');
const { chromium } = require('playwright-core');

const [siteDir, nativeGame, outDir] = process.argv.slice(2).map((a) => path.resolve(a));
// Debian's Chromium, found on PATH; the test never downloads a browser.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, 'chromium');
    if (dir && fs.existsSync(file)) return file;
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}
if (process.argv.length < 5 || !siteDir || !nativeGame || !outDir) {
  console.error('usage: node web_test.js SITE_DIR NATIVE_PETALPRESS OUT_DIR');
  process.exit(2);
}
const here = __dirname;
const scripts = {
  play: fs.readFileSync(path.join(here, 'play.script'), 'utf8'),
  reload: fs.readFileSync(path.join(here, 'reload.script'), 'utf8'),
  ads: fs.readFileSync(path.join(here, 'ads.script'), 'utf8'),
};
// The age gate's month list opened, on a first visit of its own, in a browser that asks for German:
// the native reference speaks it with --lang.
const months = fs.readFileSync(path.join(here, 'months.script'), 'utf8');
const monthsLanguage = { browser: 'de-DE', native: ['--lang', 'de'] };
// The settings panel after the age gate, in English and in German: what the page shows while a
// language is held and once it has come.
const settingsIn = (code) => `wait 0.5
select Canvas/AgeGate/AgePanel/Card/Year 9
select Canvas/AgeGate/AgePanel/Card/Month 6
select Canvas/AgeGate/AgePanel/Card/Day 1
tap 340 1220
wait 3
tap 270 110
wait 1
screenshot settings-${code}.png
quit
`;
const settingsGear = [270, 110];
// The settings' language list opened, and Deutsch in it.
const germanInTheList = [[540, 1440], [400, 720]];
const polishInTheList = [[540, 1440], [400, 1151]];
// The game's own play-through by taps (tests/game), from a fresh data folder of its own.
const playthrough = fs.readFileSync(path.join(here, '..', 'game', 'playthrough.script'), 'utf8');
// Both games run at the same local time: the age gate counts from it.
const fixedClock = ['--now', '2026-03-15T10:30:00'];
const screenshotsOf = (text) => [...text.matchAll(/^screenshot\s+(\S+)/gm)].map((m) => m[1]);

let passed = 0, failed = 0;
function check(name, ok, detail) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

// ---- The native reference ----

function runNative(outNative) {
  fs.rmSync(outNative, { recursive: true, force: true });
  fs.mkdirSync(outNative, { recursive: true });
  const runs = [...Object.keys(scripts).map((name) => [name, scripts[name], 'data', []]), ['playthrough', playthrough, 'data-playthrough', []],
                ['months', months, 'data-months', monthsLanguage.native],
                ['settings-en', settingsIn('en'), 'data-settings-en', []], ['settings-de', settingsIn('de'), 'data-settings-de', ['--lang', 'de']]];
  for (const [name, text, folder, more] of runs) {
    const data = path.join(outNative, folder);
    const file = path.join(outNative, `${name}.script`);
    fs.writeFileSync(file, text);
    const run = spawnSync(nativeGame, ['--headless', ...fixedClock, ...more, '--data-dir', data, '--pictures', path.join(outNative, 'pictures'), '--script', file],
                          { cwd: outNative, stdio: ['ignore', 'ignore', 'pipe'], timeout: 300000, encoding: 'utf8' });
    if (run.status !== 0) {
      const said = String(run.stderr || '').split('\n').filter((l) => l.startsWith('petalpress:')).join(' | ');
      throw new Error(`the native game failed ${name}.script: ${said || run.error || 'exit ' + run.status}`);
    }
    const first = /First frame drawn (\d+) ms/.exec(run.stderr || '');
    if (first && nativeFirstFrameMs === null) nativeFirstFrameMs = Number(first[1]);
  }
}
let nativeFirstFrameMs = null;  // the native game's own first-frame time, beside the browser's

// ---- The game's own server (scripts/web-serve.py) on the loopback address ----

const { spawn } = require('child_process');
const serverScript = path.join(__dirname, '..', '..', 'scripts', 'web-serve.py');
function serve(root) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [serverScript, root, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let said = '';
    child.stdout.on('data', (d) => {
      said += d;
      const m = /http:\/\/[^/\s]+/.exec(said);
      if (m) resolve({ base: m[0], close: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error(`the server ended (${code}): ${said}`)));
  });
}

// One request as a browser makes it: the status, the headers and the size of the body.
function ask(base, file, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(base + file, { headers }, (res) => {
      let bytes = 0;
      res.on('data', (d) => { bytes += d.length; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, bytes }));
    }).on('error', reject);
  });
}

async function serving(base, site) {
  const page = await ask(base, '/', { 'Accept-Encoding': 'gzip, deflate, br' });
  const csp = page.headers['content-security-policy'] || '';
  check('the page is sent with a strict Content-Security-Policy', /script-src 'self' 'wasm-unsafe-eval'(;|$)/.test(csp) &&
        /default-src 'self'/.test(csp) && /object-src 'none'/.test(csp), csp);
  check('the page is revalidated at every visit', page.headers['cache-control'] === 'no-cache' && !!page.headers.etag,
        `Cache-Control: ${page.headers['cache-control']}`);
  const again = await ask(base, '/', { 'Accept-Encoding': 'gzip, deflate, br', 'If-None-Match': page.headers.etag });
  check('an unchanged page is answered 304', again.status === 304 && again.bytes === 0, `status ${again.status}`);
  const sizes = [];
  for (const file of fs.readdirSync(site).filter((f) => /\.(wasm|data|js)$/.test(f))) {
    const plain = fs.statSync(path.join(site, file)).size;
    const br = await ask(base, '/' + file, { 'Accept-Encoding': 'gzip, deflate, br' });
    const gz = await ask(base, '/' + file, { 'Accept-Encoding': 'gzip' });
    const none = await ask(base, '/' + file, {});
    // A copy no smaller than the file (pictures already compressed, a part of nothing else) is not
    // sent: the next encoding is, or the file itself.
    const shrinks = (suffix) => fs.statSync(path.join(site, file + suffix)).size < plain;
    const wantBr = shrinks('.br') ? 'br' : shrinks('.gz') ? 'gzip' : undefined;
    const wantGz = shrinks('.gz') ? 'gzip' : undefined;
    const ok = br.headers['content-encoding'] === wantBr && gz.headers['content-encoding'] === wantGz && !none.headers['content-encoding'] &&
      none.bytes === plain && br.bytes <= plain && (!wantBr || br.bytes < plain) && (br.headers.vary || '').includes('Accept-Encoding');
    sizes.push(`${file} ${plain} B, ${gz.bytes} B with gzip, ${br.bytes} B with brotli`);
    check(`${file} is sent compressed to a browser that takes it (as itself where no copy is smaller)`, ok,
          `${br.headers['content-encoding'] || 'plain'} ${br.bytes} B / ${gz.headers['content-encoding'] || 'plain'} ${gz.bytes} B / plain ${none.bytes} B`);
  }
  console.log('sizes: ' + sizes.join('; '));
  // The game's large files carry their content's hash in their names: kept a year.
  const list = JSON.parse(fs.readFileSync(path.join(site, 'files.json'), 'utf8')).files;
  for (const [name, entry] of Object.entries(list)) {
    const got = await ask(base, '/' + entry.url, { 'Accept-Encoding': 'br' });
    check(`${name} is named by its content and cached for a year`, entry.url !== name && /\.[0-9a-f]{16}\./.test(entry.url) &&
          got.status === 200 && /max-age=31536000/.test(got.headers['cache-control'] || ''), `${entry.url}: ${got.headers['cache-control']}`);
  }
  const outside = await ask(base, '/..%2f..%2fetc/passwd');
  const copy = await ask(base, '/index.html.br');
  check('nothing outside the site, and no compressed copy by its own name', outside.status === 404 && copy.status === 404,
        `${outside.status}, ${copy.status}`);
}

// ---- Pictures compared in the browser (it decodes PNG) ----

// Two pictures compared pixel by pixel; with `probe` ([x, y] as fractions of its size), the
// colour of the first picture there instead.
async function pictures(page, pngA, pngB, probe) {
  return page.evaluate(async ([a, b, at]) => {
    const load = async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, px: g.getImageData(0, 0, img.width, img.height).data };
    };
    if (at) {
      const x = await load(a);
      const i = (Math.round(at[1] * x.h) * x.w + Math.round(at[0] * x.w)) * 4;
      return Array.from(x.px.slice(i, i + 3));
    }
    const [x, y] = [await load(a), await load(b)];
    if (x.w !== y.w || x.h !== y.h) return { sizes: `${x.w}x${x.h} against ${y.w}x${y.h}` };
    let sum = 0, off = 0;
    for (let i = 0; i < x.px.length; i += 4) {
      const d = Math.max(Math.abs(x.px[i] - y.px[i]), Math.abs(x.px[i + 1] - y.px[i + 1]), Math.abs(x.px[i + 2] - y.px[i + 2]));
      sum += d;
      if (d > 40) off++;
    }
    const n = x.px.length / 4;
    return { mean: sum / n, offShare: off / n };
  }, [pngA.toString('base64'), pngB ? pngB.toString('base64') : null, probe || null]);
}
const compare = (page, pngA, pngB) => pictures(page, pngA, pngB);

// The mean difference of two pictures of one screen at different sizes, the second scaled to the first.
async function meanDifference(page, png, nativePng) {
  return page.evaluate(async ([shot, native]) => {
    const load = async (b64) => { const i = new Image(); i.src = 'data:image/png;base64,' + b64; await i.decode(); return i; };
    const [a, b] = [await load(shot), await load(native)];
    const c = document.createElement('canvas');
    c.width = a.width;
    c.height = a.height;
    const g = c.getContext('2d', { willReadFrequently: true });
    g.drawImage(a, 0, 0);
    const pa = g.getImageData(0, 0, c.width, c.height).data;
    g.drawImage(b, 0, 0, c.width, c.height);
    const pb = g.getImageData(0, 0, c.width, c.height).data;
    let sum = 0;
    for (let i = 0; i < pa.length; i += 4) sum += (Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2])) / 3;
    return sum / (pa.length / 4);
  }, [png.toString('base64'), nativePng.toString('base64')]);
}

// Two drawings of the same frame: the same renderer in both, so only rounding may differ.
const alike = (r) => r.mean !== undefined && r.mean < 2 && r.offShare < 0.002;

// ---- Two tabs on one site ----

// The records of the log lines that start with `prefix`.
const recordsIn = (lines, prefix) => lines.filter((l) => l.startsWith(prefix)).map((l) => l.substring(prefix.length).trim());

// Tab `model` (0-based): a photo, then for each round a cover told apart by its title and
// subtitle, saved (the script stops unless "Saved!" shows; with eleven kept, as the answer "make
// room" saves), and the archive's magazine on show deleted, as tests/e2e/shared_folder_test.cpp
// plays it natively.
function sharedScript(model, rounds, deleting = true) {
  let s = 'scene Chooser\n' + 'click Canvas/NextButton\n'.repeat(model) + 'scene Photo\nclick Canvas/Shutter\nwait 1\n';
  for (let round = 0; round < rounds; round++) {
    s += 'scene Cover\nclick Canvas/Thumb1\n' + 'click Canvas/BTitlu\n'.repeat(round % 8 + 1) +
         'click Canvas/BSubtitlu\n'.repeat(Math.floor(round / 8) % 8 + 1) +
         'call Canvas/Save ArchiveRoom MakeRoom\nexpect-active Canvas/SavedSticker\n';
    if (deleting) s += 'scene Archive\nclick Canvas/ArchivePanel/Delete\nclick Canvas/DeleteConfirm/Yes\n';
  }
  return s + 'quit\n';
}

// Each game of this context is a window of its own (a background tab of a headless browser gets
// no animation frames), opened from `opener` under the name its launch is kept by.
async function runTab(context, opener, base, name) {
  const [page] = await Promise.all([
    context.waitForEvent('page'),
    opener.evaluate(([url, n]) => { window.open(url, n, 'popup,width=540,height=960'); }, [base + '/index.html', name]),
  ]);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  return { page, lines };
}

async function endOf(tab, name) {
  await tab.page.waitForFunction(() => window.petalpress && window.petalpress.ended !== null, null, { timeout: 600000 });
  await tab.page.waitForFunction(() => !window.petalpress.persisting(), null, { timeout: 60000 });
  const ended = await tab.page.evaluate(() => window.petalpress.ended);
  const log = await tab.page.evaluate(() => window.petalpress.log);
  check(`${name} runs to its end`, ended === 0, ended === 0 ? '' : `exit code ${ended}: ${log.filter((l) => /petalpress:|error|Could not/i.test(l)).slice(-5).join(' | ')}`);
  return log;
}

async function twoTabs(browser, base) {
  const rounds = 50;
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  try {
    const launches = {};
    const launch = (name, text) => {
      launches[name] = { arguments: ['--headless', ...fixedClock, '--redraw', 'never', '--script', `/${name}.script`], files: { [`/${name}.script`]: text } };
    };
    // Three older magazines of the fifth model, whom neither tab plays: the archive never empties.
    launch('shared-seeds', sharedScript(4, 3, false));
    launch('shared-1', sharedScript(0, rounds));
    launch('shared-2', sharedScript(1, rounds));
    launch('shared-read', 'quit\n');
    await context.addInitScript((l) => { if (l[window.name]) window.petalpressLaunch = l[window.name]; }, launches);
    const opener = await context.newPage();
    await opener.goto(base + '/icon.png');

    const seeding = await runTab(context, opener, base, 'shared-seeds');
    const seeds = recordsIn(await endOf(seeding, 'the tab saving the older magazines'), 'Magazine saved: ');
    await seeding.page.close();
    const tabs = [];
    for (const name of ['shared-1', 'shared-2']) tabs.push(await runTab(context, opener, base, name));
    const logs = [];
    for (let g = 0; g < tabs.length; g++) logs.push(await endOf(tabs[g], `tab ${g + 1} of two`));
    for (const tab of tabs) await tab.page.close();
    const expected = new Map();
    const add = (r, n) => expected.set(r, (expected.get(r) || 0) + n);
    seeds.forEach((r) => add(r, 1));
    let gone = 0;
    for (const log of logs) {
      check('a tab saved every round', recordsIn(log, 'Magazine saved: ').length === rounds, `${recordsIn(log, 'Magazine saved: ').length} saved`);
      recordsIn(log, 'Magazine saved: ').forEach((r) => add(r, 1));
      recordsIn(log, 'Magazine deleted: ').forEach((r) => add(r, -1));
      recordsIn(log, 'The oldest magazine made room for the new one: ').forEach((r) => add(r, -1));
      gone += recordsIn(log, 'The magazine to delete was gone already: ').length;
      check('a tab had no failed save or delete', !log.some((l) => /Could not|Exception in/.test(l)), log.filter((l) => /Could not|Exception in/.test(l)).slice(0, 2).join(' | '));
    }
    // What the site's storage holds now, as a new tab finds it.
    const reader = await runTab(context, opener, base, 'shared-read');
    await endOf(reader, 'the tab reading the stored magazines');
    const text = await reader.page.evaluate(() => window.petalpress.exists('/data/Saves.json') ? new TextDecoder().decode(window.petalpress.readFile('/data/Saves.json')) : '');
    await reader.page.close();
    const stored = new Map();
    for (const m of text.matchAll(/\{"Vec":\[([^\]]*)\]/g)) stored.set(m[1], (stored.get(m[1]) || 0) + 1);
    const want = [...expected].filter(([, n]) => n !== 0);
    const same = want.length === stored.size && want.every(([r, n]) => stored.get(r) === n);
    check('two tabs on one site: every magazine saved is stored unless a tab deleted it, and each delete took the one on show', same,
          `${stored.size} stored, ${want.length} expected, ${gone} deletes found their magazine gone already` +
          (want.some(([, n]) => n < 0) ? '; a magazine was deleted that was never saved' : ''));
  } finally {
    await context.close();
  }
}

// ---- The page ----

// Counts what the page does between its frames: the animation frames asked for, those in which
// the canvas was drawn on (a WebGL draw or clear, or a 2D copy), and the waits for the GPU process
// (WebGL calls that answer only once every command sent before has run).
function countFrames() {
  const count = window.petalpressFrames = { asked: 0, ran: 0, drawn: 0, waits: 0 };
  let drew = false;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => {
    count.asked++;
    return raf((t) => {
      count.ran++;
      drew = false;
      cb(t);
      if (drew) count.drawn++;
    });
  };
  const protos = [window.WebGLRenderingContext, window.WebGL2RenderingContext, window.CanvasRenderingContext2D];
  for (const proto of protos.filter(Boolean).map((c) => c.prototype)) {
    for (const name of ['drawArrays', 'drawElements', 'clear', 'putImageData', 'drawImage']) {
      const f = proto[name];
      if (typeof f === 'function') proto[name] = function (...a) { drew = true; return f.apply(this, a); };
    }
    for (const name of ['checkFramebufferStatus', 'readPixels', 'finish', 'getError']) {
      const f = proto[name];
      if (typeof f === 'function') proto[name] = function (...a) { count.waits++; return f.apply(this, a); };
    }
  }
}

// What the page does left alone for `seconds`: frames asked for, run and drawn a second, waits for
// the GPU process a second, and the main thread's busy milliseconds a second (Chromium's own task
// time), with the part of it spent running script (the game's code, the sound's and the page's).
async function idleFigures(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => {
    const m = (await cdp.send('Performance.getMetrics')).metrics;
    return ['TaskDuration', 'ScriptDuration'].map((name) => m.find((x) => x.name === name).value);
  };
  const before = await page.evaluate(() => Object.assign({}, window.petalpressFrames));
  const busyBefore = await busy();
  await page.waitForTimeout(seconds * 1000);
  const after = await page.evaluate(() => Object.assign({}, window.petalpressFrames));
  const busyAfter = await busy();
  await cdp.detach();
  const rate = (k) => (after[k] - before[k]) / seconds;
  const ms = (i) => ((busyAfter[i] - busyBefore[i]) * 1000) / seconds;
  return { asked: rate('asked'), ran: rate('ran'), drawn: rate('drawn'), waits: rate('waits'), mainMs: ms(0), scriptMs: ms(1) };
}
const describeIdle = (f) => `${f.drawn.toFixed(1)} frames drawn, ${f.ran.toFixed(1)} animation frames run, ` +
  `${f.waits.toFixed(1)} waits for the GPU, ${f.mainMs.toFixed(1)} ms of main-thread work a second ` +
  `(${f.scriptMs.toFixed(1)} ms of it script)`;

async function openGame(context, base, launch) {
  const page = await context.newPage();
  await page.addInitScript(countFrames);
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message + ' at ' + String(e.stack || '').split('\n').slice(1, 6).join(' < ')));
  if (launch) await page.addInitScript((l) => { window.petalpressLaunch = l; }, launch);
  const downloads = [];
  page.on('download', (d) => downloads.push(d));
  await page.goto(base + '/index.html');
  return { page, lines, downloads };
}

async function playScript(context, base, name, outWeb, text = scripts[name]) {
  const file = `/${name}.script`;
  const { page, lines, downloads } = await openGame(context, base, {
    arguments: ['--headless', ...fixedClock, '--script', file],
    files: { [file]: text },
  });
  await page.waitForFunction(() => window.petalpress && window.petalpress.ended !== null, null, { timeout: 240000 });
  const ended = await page.evaluate(() => window.petalpress.ended);
  check(`${name}.script runs to its end in the page`, ended === 0,
        ended === 0 ? '' : `exit code ${ended}: ${lines.filter((l) => /petalpress:|error/i.test(l)).join(' | ')}`);
  // The last writes (settings at quit) reach IndexedDB before the page goes.
  await page.waitForFunction(() => !window.petalpress.persisting(), null, { timeout: 30000 });
  for (const shot of screenshotsOf(text)) {
    const bytes = await page.evaluate((p) => window.petalpress.exists(p) ? Array.from(window.petalpress.readFile(p)) : null, '/' + shot);
    if (!bytes) {
      check(`${shot} written in the page`, false, 'missing');
      continue;
    }
    fs.writeFileSync(path.join(outWeb, shot), Buffer.from(bytes));
  }
  const persisted = await page.evaluate(() => window.petalpress.persisted);
  const saved = [];
  for (const d of downloads) {
    const file = path.join(outWeb, `${name}-download-${saved.length + 1}.png`);
    await d.saveAs(file);
    saved.push({ name: d.suggestedFilename(), file });
  }
  await page.close();
  return { lines, persisted, saved, ended };
}

// ---- Loading: the first visit over a phone's connection, failures shown ----

// A phone on a 4G connection: 390 x 844 CSS pixels at 3x, touch, 9 Mbit/s with 40 ms of latency.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
async function throttle(page, on) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', on
    ? { offline: false, latency: 40, downloadThroughput: (9e6 / 8), uploadThroughput: (9e6 / 8) }
    : { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  return cdp;
}

// The languages a phone's browser asks for (navigator.languages), set through CDP before the
// page loads, as a phone set to another language has them.
async function askForLanguages(page, cdp, languages) {
  const userAgent = await page.evaluate(() => navigator.userAgent);
  await cdp.send('Network.setUserAgentOverride', { userAgent, acceptLanguage: languages });
}

// A first visit: the time to the game's first frame, the bytes that came over the network before
// it (as sent, compressed where the server compressed them), the parts asked for before it, the
// language the page chose and the size the loading screen showed up front.
async function firstVisit(browser, base, throttled, outWeb, name, languages) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await throttle(page, throttled);
  if (languages) await askForLanguages(page, cdp, languages);
  let bytes = 0, beforeFirst = null, started = false;
  const asked = [];
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  cdp.on('Network.requestWillBeSent', (e) => {
    const part = /petalpress-([\w-]+)\.[0-9a-f]{16}\.data$/.exec(e.request.url);
    if (part && !started) asked.push(part[1]);
  });
  await page.goto(base + '/index.html');
  let loadingShot = false, shownMB = null;
  // The loading screen, once it shows how much there is to load.
  await page.waitForFunction(() => /of [\d.]+ MB/.test(document.querySelector('#loading .status').textContent), null, { timeout: 60000 })
    .then(async () => {
      shownMB = Number(/of ([\d.]+) MB/.exec(await statusText(page))[1]);
      await page.screenshot({ path: path.join(outWeb, `${name}-loading.png`) });
      loadingShot = true;
    })
    .catch(() => {});
  await page.waitForFunction(() => window.petalpress && window.petalpress.firstFrameMs !== null, null, { timeout: 240000 });
  beforeFirst = bytes;
  started = true;
  const firstFrameMs = await page.evaluate(() => window.petalpress.firstFrameMs);
  const language = await page.evaluate(() => window.petalpress.language());
  await page.waitForTimeout(3000);
  await cdp.detach();
  await context.close();
  return { firstFrameMs, bytes: beforeFirst, loadingShot, shownMB, asked, language };
}

// A language chosen in the settings while its part is held back: the old language stays with the
// bar under the list, then the new one comes all at once; the screens are the native game's in
// English and in German (settings-en.png, settings-de.png). Then, offline, a language never
// fetched: the cloud says so and German stays. (No service worker: its fetches would pass the
// page's routes by.)
async function heldLanguage(browser, base, judge, outWeb, outNative) {
  const context = await browser.newContext({ ...phone, serviceWorkers: 'block' });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  let release = null;
  const held = new Promise((r) => { release = r; });
  let askedBefore = 0;
  await page.route(/petalpress-start-de\.[0-9a-f]{16}\.data$/, async (route) => { askedBefore++; await held; await route.continue(); });
  const tap = await toTheMenu(page, base);
  const notAsked = askedBefore === 0;
  await tap(...settingsGear);
  await page.waitForTimeout(1500);
  for (const [x, y] of germanInTheList) {
    await tap(x, y);
    await page.waitForTimeout(800);
  }
  await page.waitForTimeout(1000);
  const waiting = await page.evaluate(() => [window.petalpress.heldLanguage(), window.petalpress.language()]);
  const during = await page.locator('#canvas').screenshot();
  fs.writeFileSync(path.join(outWeb, 'language-held.png'), during);
  // The bar's track, pale pink, under the list, and the panel still in English.
  const bar = await pictures(judge, during, null, [790 / 1080, 1554 / 1920]);
  const dEnglish = await meanDifference(judge, during, fs.readFileSync(path.join(outNative, 'settings-en.png')));
  check('a language chosen whose part has not come is held: the old language stays, the bar under the list',
        notAsked && waiting[0] === 'de' && waiting[1] === 'en' && Math.abs(bar[0] - 0xf2) < 12 && Math.abs(bar[1] - 0xdc) < 12 &&
        Math.abs(bar[2] - 0xe6) < 12 && dEnglish < 5,
        `${notAsked ? '' : 'German asked for before it was chosen; '}held ${waiting[0]}, spoken ${waiting[1]}, the bar's pixel ${bar.join(',')}, ` +
        `mean difference ${dEnglish.toFixed(2)} against the native English settings`);
  release();
  await page.waitForFunction(() => window.petalpress.language() === 'de' && !window.petalpress.heldLanguage(), null, { timeout: 60000 }).catch(() => {});
  await page.waitForTimeout(1500);
  const after = await page.locator('#canvas').screenshot();
  fs.writeFileSync(path.join(outWeb, 'language-applied.png'), after);
  const dGerman = await meanDifference(judge, after, fs.readFileSync(path.join(outNative, 'settings-de.png')));
  const kept = await page.evaluate(() => new TextDecoder().decode(window.petalpress.readFile('/data/settings.json')));
  check('once its part has come, the language is spoken all at once and kept', dGerman < 5 && /"Language":\s*\{\s*"string":\s*"de"/.test(kept),
        `mean difference ${dGerman.toFixed(2)} against the native German settings; settings ${kept.length} bytes`);
  check('no missing picture while the language came', !lines.some((l) => /Missing picture|Missing sound/.test(l)),
        lines.filter((l) => /Missing/.test(l)).slice(0, 3).join(' | '));
  await context.setOffline(true);
  for (const [x, y] of polishInTheList) {
    await tap(x, y);
    await page.waitForTimeout(800);
  }
  await page.waitForTimeout(1500);
  const offline = await page.locator('#canvas').screenshot();
  fs.writeFileSync(path.join(outWeb, 'language-offline.png'), offline);
  const still = await page.evaluate(() => [window.petalpress.heldLanguage(), window.petalpress.language(), window.petalpress.failed]);
  // The German settings as before, with the oops cloud and its line over them.
  const dCloud = await meanDifference(judge, offline, after);
  check('offline, a language never fetched is dropped with the cloud, and the language stays',
        still[0] === null && still[1] === 'de' && still[2] === null && lines.some((l) => /cannot come now/.test(l)) && dCloud > 1,
        `held ${still[0]}, spoken ${still[1]}, the page ${still[2] === null ? 'shows the game' : 'says ' + still[2]}, ` +
        `mean difference ${dCloud.toFixed(2)} against the settings before`);
  // Online again, a language whose part fails: Try again, as a screen's part, then it is spoken.
  await context.setOffline(false);
  let refused = 0;
  const polish = /petalpress-start-pl\.[0-9a-f]{16}\.data$/;
  await page.route(polish, (route) => { refused++; return route.fulfill({ status: 503, body: 'busy' }); });
  await page.waitForTimeout(6000);  // the cloud gone
  for (const [x, y] of polishInTheList) {
    await tap(x, y);
    await page.waitForTimeout(800);
  }
  await page.waitForFunction(() => window.petalpress.failed !== null, null, { timeout: 60000 }).catch(() => {});
  const said = await statusText(page), button = await retryShown(page);
  await page.screenshot({ path: path.join(outWeb, 'language-failed.png') });
  await page.unroute(polish);
  if (button) await page.click('#retry');
  const came = await page.waitForFunction(() => window.petalpress.language() === 'pl' && !window.petalpress.heldLanguage(), null, { timeout: 60000 })
    .then(() => true, () => false);
  check('a language whose part fails shows Try again, which brings it', refused > 0 && /could not be loaded/.test(said) && button && came,
        `"${said}", Retry ${button ? 'shown' : 'missing'}, ${came ? 'Polish spoken' : 'still ' + (await page.evaluate(() => window.petalpress.language()))}`);
  await context.close();
}

const statusText = (page) => page.evaluate(() => document.querySelector('#loading .status').textContent);
const retryShown = (page) => page.evaluate(() => !document.getElementById('retry').hidden &&
  getComputedStyle(document.getElementById('loading')).display !== 'none');

// The second visit without a connection: the service worker has kept the game; a magazine made
// offline is there once the connection is back.
async function offline(browser, base, outWeb) {
  const context = await browser.newContext(phone);
  const first = await context.newPage();
  await first.goto(base + '/index.html');
  await first.waitForFunction(() => window.petalpress && window.petalpress.firstFrameMs !== null, null, { timeout: 120000 });
  const kept = await first.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    for (let i = 0; i < 200 && !(reg.active && reg.active.state === 'activated'); i++) await new Promise((r) => setTimeout(r, 100));
    const names = await caches.keys();
    let files = 0;
    for (const n of names) files += (await (await caches.open(n)).keys()).length;
    return { state: reg.active && reg.active.state, names, files, persisted: window.petalpress.storagePersisted };
  });
  console.log(`offline: the service worker is ${kept.state}, keeping ${kept.files} files in ${kept.names.join(', ')}; ` +
              `persistent storage ${kept.persisted}`);
  await first.close();
  await context.setOffline(true);
  const played = await playScript(context, base, 'play', outWeb);
  check('the second visit plays the whole game offline', played.ended === 0 && kept.state === 'activated',
        `exit ${played.ended}, worker ${kept.state}`);
  await context.setOffline(false);
  const back = await playScript(context, base, 'reload', outWeb);
  check('a magazine saved offline is there online', back.ended === 0, `exit ${back.ended}`);
  const asked = await (async () => {
    const page = await context.newPage();
    const ok = await page.goto(base + '/index.html').then(() => true, () => false);
    const persisted = await page.waitForFunction(() => window.petalpress && window.petalpress.storagePersisted !== null, null, { timeout: 120000 })
      .then(() => page.evaluate(() => window.petalpress.storagePersisted), () => null);
    await page.close();
    return ok && persisted !== null;
  })();
  check('the page asks for persistent storage', asked);
  await context.close();
}

// ---- Loading screen by screen ----

// The age gate of a first visit by touch: born on 1 January 2021 (from the lists the dropdowns open).
const ageGateTaps = [[540, 650], [540, 1658], [540, 820], [540, 1108], [540, 990], [540, 1278], [340, 1220]];

// Plays a script's taps, waits and back keys by touch, in real time, on the page's canvas (the
// age gate as ageGateTaps does it); each screenshot of the script is the canvas then, compared
// with the native game's screenshots of the script: in real time what moves is elsewhere (a
// hint shown, a sticker still fading in), but the screen must be nearest its own (`d` against
// its own, `nearest` the closest other). Stops after `until` (a screenshot's name) when given.
async function playByTouch(page, judge, text, outWeb, outNative, prefix, until) {
  const box = await page.locator('#canvas').boundingBox();
  const tap = (x, y) => page.touchscreen.tap(box.x + (x * box.width) / 1080, box.y + (y * box.height) / 1920);
  for (const [x, y] of ageGateTaps) {
    await tap(x, y);
    await page.waitForTimeout(600);
  }
  const screens = [];
  let ageGate = true;
  for (const line of text.split('\n').map((l) => l.trim())) {
    const [cmd, ...a] = line.split(/\s+/);
    if (ageGate) {  // the script's own age gate, up to its OK
      if (cmd === 'wait' && Number(a[0]) >= 3) ageGate = false;
      else continue;
    }
    if (cmd === 'tap') {
      await tap(Number(a[0]), Number(a[1]));
      await page.waitForTimeout(150);
    } else if (cmd === 'wait') {
      await page.waitForTimeout(Number(a[0]) * 1000 + 300);
    } else if (cmd === 'key') {
      await page.keyboard.press('Escape');
      await page.waitForTimeout(150);
    } else if (cmd === 'screenshot') {
      // A screen still waiting for its part is waited for, as the child would.
      await page.waitForFunction(() => window.petalpress.complete() ||
        !window.petalpress.waitingFor(), null, { timeout: 240000 }).catch(() => {});
      await page.waitForTimeout(300);
      const png = await page.locator('#canvas').screenshot();
      fs.writeFileSync(path.join(outWeb, `${prefix}-${a[0]}`), png);
      const d = await meanDifference(judge, png, fs.readFileSync(path.join(outNative, a[0])));
      let nearest = Infinity;
      for (const other of screenshotsOf(text).filter((o) => o !== a[0] && fs.existsSync(path.join(outNative, o))))
        nearest = Math.min(nearest, await meanDifference(judge, png, fs.readFileSync(path.join(outNative, other))));
      screens.push({ name: a[0], d, nearest });
      if (a[0] === until) break;
    }
  }
  return screens;
}

// A first visit played by touch over the split loading; `throttle` the 4G profile.
async function playSplit(browser, base, judge, outWeb, outNative, throttled, until) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  const cdp = await throttle(page, throttled);
  await page.goto(base + '/index.html');
  await page.waitForFunction(() => window.petalpress && window.petalpress.firstFrameMs !== null, null, { timeout: 240000 });
  const arrivedAtStart = await page.evaluate(() => window.petalpress.parts().filter((p) => p.arrived).length);
  await page.waitForTimeout(1500);  // the title, then the age gate
  const screens = await playByTouch(page, judge, scripts.play, outWeb, outNative, throttled ? '4g' : 'split', until);
  const waited = await page.evaluate(() => window.petalpress.waited);
  const missing = lines.filter((l) => /Missing picture|Missing sound|cannot be decoded|page error|Could not load/.test(l));
  await cdp.detach();
  await context.close();
  return { screens, waited, missing, arrivedAtStart };
}

// A first visit by touch through the age gate to the menu; the tap on the canvas it used.
async function toTheMenu(page, base) {
  await page.goto(base + '/index.html');
  await page.waitForFunction(() => window.petalpress && window.petalpress.firstFrameMs !== null, null, { timeout: 120000 });
  await page.waitForTimeout(1500);
  const box = await page.locator('#canvas').boundingBox();
  const tap = (x, y) => page.touchscreen.tap(box.x + (x * box.width) / 1080, box.y + (y * box.height) / 1920);
  for (const [x, y] of ageGateTaps) {
    await tap(x, y);
    await page.waitForTimeout(600);
  }
  await page.waitForTimeout(3000);
  return tap;
}

// A part held back: the curtain stays closed with the bar until it comes; a part that fails
// shows Try again, which then brings the screen.
async function heldAndFailedParts(browser, base, judge, outWeb, outNative) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  let release = null;
  const held = new Promise((r) => { release = r; });
  await page.route(/petalpress-Chooser\.[0-9a-f]{16}\.data$/, async (route) => { await held; await route.continue(); });
  let refused = 0;
  await page.route(/petalpress-DressUp\.[0-9a-f]{16}\.data$/, (route) => { refused++; return route.fulfill({ status: 503, body: 'busy' }); });
  const tap = await toTheMenu(page, base);
  await tap(540, 1210);  // Play: the chooser's part is held back
  await page.waitForTimeout(2000);
  const waiting = await page.evaluate(() => window.petalpress.waitingFor());
  const shot = await page.locator('#canvas').screenshot();
  fs.writeFileSync(path.join(outWeb, 'loading-curtain-waiting.png'), shot);
  // The closed curtain: the bar's track, cream, across the middle below the emblem.
  const bar = await pictures(judge, shot, null, [0.5, 1260 / 1920]);
  check('a screen whose part has not come waits under the closed curtain with the loading bar', waiting === 'Chooser' &&
        Math.abs(bar[0] - 0xff) < 12 && Math.abs(bar[1] - 0xf6) < 12 && Math.abs(bar[2] - 0xec) < 12,
        `waiting for ${waiting}, the bar's pixel ${bar.join(',')}`);
  release();
  await page.waitForFunction(() => !window.petalpress.waitingFor(), null, { timeout: 60000 }).catch(() => {});
  await page.waitForTimeout(2500);
  const chooser = await page.locator('#canvas').screenshot();
  fs.writeFileSync(path.join(outWeb, 'loading-chooser-after-wait.png'), chooser);
  const d = await meanDifference(judge, chooser, fs.readFileSync(path.join(outNative, 'web-04-chooser.png')));
  check('once the part has come, the screen opens', d < 5, `mean difference ${d.toFixed(2)} against the native web-04-chooser.png`);
  await tap(970, 1650);  // on to dressing: its part fails
  await page.waitForFunction(() => window.petalpress.failed !== null, null, { timeout: 60000 }).catch(() => {});
  const said = await statusText(page), button = await retryShown(page);
  await page.screenshot({ path: path.join(outWeb, 'failure-part.png') });
  await page.unroute(/petalpress-DressUp\.[0-9a-f]{16}\.data$/);
  if (button) await page.click('#retry');
  const went = await page.waitForFunction(() => !window.petalpress.waitingFor() && window.petalpress.complete(),
                                          null, { timeout: 120000 }).then(() => true, () => false);
  await page.waitForTimeout(2500);
  const hidden = await page.evaluate(() => document.getElementById('loading').hidden);
  fs.writeFileSync(path.join(outWeb, 'loading-dressup-after-retry.png'), await page.locator('#canvas').screenshot());
  check('a part that fails shows Try again, which brings the screen', refused > 0 && /could not be loaded/.test(said) && button && went && hidden,
        `"${said}", Retry ${button ? 'shown' : 'missing'}, ${went ? 'the screen came' : 'still waiting'}, the message ${hidden ? 'gone' : 'still shown'}`);
  check('no missing picture while the parts came late', !lines.some((l) => /Missing picture|Missing sound/.test(l)),
        lines.filter((l) => /Missing/.test(l)).slice(0, 3).join(' | '));
  await context.close();
}

async function failures(browser, base, outWeb) {
  // A browser without WebAssembly: told so, and nothing of the game is downloaded.
  {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.addInitScript(() => { delete window.WebAssembly; });
    const asked = [];
    page.on('request', (r) => asked.push(new URL(r.url()).pathname));
    await page.goto(base + '/index.html');
    await page.waitForFunction(() => window.petalpress && window.petalpress.failed !== null, null, { timeout: 10000 }).catch(() => {});
    await page.waitForTimeout(500);
    const said = await statusText(page);
    await page.screenshot({ path: path.join(outWeb, 'failure-no-webassembly.png') });
    const game = asked.filter((p) => /petalpress|files\.json/.test(p));
    check('without WebAssembly the page says so before any download', /cannot run/.test(said) && game.length === 0,
          `"${said}"; asked for ${game.join(', ') || 'none of the game'}`);
    await context.close();
  }
  // Scripts switched off: the page says what is needed.
  {
    const context = await browser.newContext({ ...phone, javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(base + '/index.html');
    const said = await page.evaluate(() => document.body.innerText).catch(() => '');
    const noscript = await page.locator('noscript').count();
    await page.screenshot({ path: path.join(outWeb, 'failure-no-javascript.png') });
    check('without JavaScript the page says it needs it', noscript === 1 && /needs JavaScript/.test(await page.content()), said.slice(0, 80));
    await context.close();
  }
  // A file that fails: a message with a button to try again, which then starts the game.
  {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    let refused = 0;
    await page.route(/petalpress[^/]*\.data$/, (route) => { refused++; return route.fulfill({ status: 503, body: 'busy' }); });
    await page.goto(base + '/index.html');
    await page.waitForFunction(() => window.petalpress && window.petalpress.failed !== null, null, { timeout: 60000 }).catch(() => {});
    const said = await statusText(page), button = await retryShown(page);
    await page.screenshot({ path: path.join(outWeb, 'failure-file.png') });
    await page.unroute(/petalpress[^/]*\.data$/);
    if (button) await page.click('#retry');
    const started = await page.waitForFunction(() => window.petalpress.firstFrameMs !== null, null, { timeout: 120000 }).then(() => true, () => false);
    check('a file that fails shows a message and Retry, and Retry starts the game', refused > 0 && /could not be loaded/.test(said) && button && started,
          `"${said}", Retry ${button ? 'shown' : 'missing'}, ${started ? 'started after Retry' : 'not started after Retry'}`);
    await context.close();
  }
  // The connection dropped while loading (once the page knows what to load): said, and Retry goes
  // on once it is back.
  {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.route(/files\.json$/, async (route) => {
      const response = await route.fetch();
      await context.setOffline(true);
      await route.fulfill({ response });
    });
    await page.goto(base + '/index.html');
    await page.waitForFunction(() => window.petalpress && window.petalpress.failed !== null, null, { timeout: 60000 }).catch(() => {});
    const said = await statusText(page), button = await retryShown(page);
    await page.screenshot({ path: path.join(outWeb, 'failure-offline.png') });
    await context.setOffline(false);
    if (button) await page.click('#retry');
    const started = await page.waitForFunction(() => window.petalpress.firstFrameMs !== null, null, { timeout: 240000 }).then(() => true, () => false);
    check('a dropped connection is shown with Retry, and Retry goes on', /connection dropped/i.test(said) && button && started,
          `"${said}", Retry ${button ? 'shown' : 'missing'}, ${started ? 'started after Retry' : 'not started'}`);
    await context.close();
  }
}

(async () => {
  const outNative = path.join(outDir, 'native');
  const outWeb = path.join(outDir, 'web');
  fs.mkdirSync(outWeb, { recursive: true });
  for (const f of fs.readdirSync(outWeb)) fs.rmSync(path.join(outWeb, f), { force: true });

  require('./webgl_memo').run(check);
  runNative(outNative);
  const server = await serve(path.resolve(siteDir));
  const base = server.base;
  await serving(base, path.resolve(siteDir));
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=document-user-activation-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  const browser = await chromium.launch({ executablePath: chromiumPath(), args, headless: true });
  try {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
    const judge = await context.newPage();

    // 1. The script, screenshot by screenshot against the native run.
    const play = await playScript(context, base, 'play', outWeb);
    check('saves reach the browser storage', play.persisted > 0, `${play.persisted} copies`);
    // The camera on the cover and Keep in the archive: each picture is offered as a download.
    const pngs = play.saved.filter((s) => s.name.endsWith('.png') &&
      fs.readFileSync(s.file).subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])));
    check('the camera and Keep offer their pictures as PNG downloads', play.saved.length === 2 && pngs.length === 2,
          play.saved.map((s) => `${s.name} (${fs.statSync(s.file).size} bytes)`).join(', ') || 'no download');
    // 2. Loaded again: the archive shows the magazine. Then the simulated ads.
    await playScript(context, base, 'reload', outWeb);
    await playScript(context, base, 'ads', outWeb);
    // The game's own play-through, in a browser profile of its own: a first visit.
    const fresh = await browser.newContext({ viewport: { width: 540, height: 960 } });
    await playScript(fresh, base, 'playthrough', outWeb, playthrough);
    await fresh.close();
    // The month list read on screen in the browser's language: the game's own names in German.
    const another = await browser.newContext({ viewport: { width: 540, height: 960 }, locale: monthsLanguage.browser });
    await playScript(another, base, 'months', outWeb, months);
    await another.close();
    for (const shot of [...Object.values(scripts), playthrough, months].flatMap(screenshotsOf)) {
      const web = path.join(outWeb, shot), native = path.join(outNative, shot);
      if (!fs.existsSync(web) || !fs.existsSync(native)) {
        check(`${shot} matches the native game`, false, 'a screenshot is missing');
        continue;
      }
      const r = await compare(judge, fs.readFileSync(web), fs.readFileSync(native));
      check(`${shot} matches the native game`, alike(r), r.sizes || `mean difference ${r.mean.toFixed(3)}, ${(r.offShare * 100).toFixed(3)} % of pixels off`);
    }

    // 4. Two tabs of the game on one site at the same time.
    await twoTabs(browser, base);

    // 3. As a player gets it: drawn on the canvas by the browser's renderer, played by touch and
    // mouse, with sound after the first tap.
    const { page, lines } = await openGame(context, base, null);
    await page.waitForFunction(() => window.petalpress && window.petalpress.firstFrameMs !== null, null, { timeout: 120000 });
    const firstFrameMs = await page.evaluate(() => window.petalpress.firstFrameMs);
    const inGame = lines.map((l) => /First frame drawn (\d+) ms/.exec(l)).find(Boolean);
    console.log(`first frame in the browser ${firstFrameMs} ms after the page began loading` +
                (inGame ? ` (${inGame[1]} ms of it after the game's start; before it, the download and the compiling of the game)` : '') +
                (nativeFirstFrameMs !== null ? `; the native headless game: ${nativeFirstFrameMs} ms` : ''));
    const canvas = page.locator('#canvas');
    const box = await canvas.boundingBox();
    const at = (x, y) => [box.x + (x * box.width) / 1080, box.y + (y * box.height) / 1920];
    const looksLike = async (name, shot) => {
      const png = await canvas.screenshot();
      fs.writeFileSync(path.join(outWeb, `page-${name.replace(/\W+/g, "-")}.png`), png);
      const d = await meanDifference(judge, png, fs.readFileSync(path.join(outNative, shot)));
      // Scaled by the browser's renderer, timed by its clock: close to the native screen, not equal.
      check(`the canvas shows the ${name}`, d < 5, `mean difference ${d.toFixed(2)} against the native ${shot}`);
    };
    await page.waitForTimeout(4500);  // the title, then the curtain opens on the menu
    await looksLike('menu', 'web-02-menu.png');
    // Headless Chromium lets a page play sound untouched; a phone's browser does not. Hold the
    // sound as such a browser would, and the first tap must start it.
    const asLoaded = await page.evaluate(() => window.petalpress.audioState());
    if (asLoaded === 'running') {
      await page.evaluate(() => window.Module.SDL2.audioContext.suspend());
      await page.waitForFunction(() => window.petalpress.audioState() === 'suspended', null, { timeout: 10000 });
    }
    const held = await page.evaluate(() => window.petalpress.audioState());
    await page.touchscreen.tap(...at(540, 1210));  // Play, by touch
    await page.waitForFunction(() => window.petalpress.audioState() === 'running', null, { timeout: 5000 }).catch(() => {});
    const after = await page.evaluate(() => window.petalpress.audioState());
    check('the sound starts with the first tap', held === 'suspended' && after === 'running',
          `before the tap ${held} (as loaded: ${asLoaded}), after ${after}`);
    await page.waitForTimeout(2500);
    await looksLike('chooser after a touch on Play', 'web-04-chooser.png');
    await page.mouse.click(...at(110, 110));  // Back, by mouse
    await page.waitForTimeout(2500);
    await looksLike('menu after a click on Back', 'web-02-menu.png');
    // Left alone: only the sparkle moves on the menu, at the game's rate and never above 30 a second.
    await page.waitForTimeout(1500);
    const menuIdle = await idleFigures(page, 5);
    console.log(`still menu: ${describeIdle(menuIdle)} (goals: at most 15 frames drawn and 10 ms a second)`);
    check('the still menu draws at most 30 frames a second', menuIdle.drawn <= 30.5, describeIdle(menuIdle));
    check('the still menu draws at most 15 frames a second (its sparkle slowed)', menuIdle.drawn <= 15.5, describeIdle(menuIdle));
    // A drawn frame runs only in an animation frame of its own, and draws without waiting on the GPU.
    check('the still menu runs no animation frame it does not draw in', menuIdle.ran <= menuIdle.drawn + 1, describeIdle(menuIdle));
    check('the still menu\'s frames never wait for the GPU', menuIdle.waits === 0, describeIdle(menuIdle));
    // The tab switched away from: the settings are written out then, since a hidden page may be
    // closed without another frame. (Headless Chromium never hides a page; it is told it is hidden.)
    const copies = await page.evaluate(() => window.petalpress.persisted);
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction((n) => window.petalpress.persisted > n && !window.petalpress.persisting(), copies, { timeout: 10000 }).catch(() => {});
    const kept = await page.evaluate(() => [window.petalpress.persisted, window.petalpress.exists('/data/settings.json')]);
    check('the settings are kept when the page is hidden', kept[0] > copies && kept[1], `copies to the browser storage ${copies} before, ${kept[0]} after`);
    const hidden = await idleFigures(page, 2);
    check('a hidden page runs no frames', hidden.asked === 0 && hidden.drawn === 0, describeIdle(hidden));
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForTimeout(1000);
    const shown = await idleFigures(page, 2);
    check('a page shown again runs its frames', shown.drawn > 0, describeIdle(shown));
    const errors = lines.filter((l) => /page error|Exception in|Frame failed/.test(l));
    // Music and effects are Ogg: a decoder missing from the page's libraries leaves it silent.
    const silent = lines.filter((l) => /Failed loading|cannot be decoded|runs silent/.test(l));
    check('the page decodes its sounds', silent.length === 0, silent.slice(0, 3).join(' | '));
    check('the page plays without errors', errors.length === 0, errors.slice(0, 3).join(' | '));
    await page.close();

    // Loading as a phone gets it, in English and in German (a phone asking for Austrian German),
    // and what it shows when loading fails.
    const fast = await firstVisit(browser, base, false, outWeb, 'first-visit');
    const slow = await firstVisit(browser, base, true, outWeb, 'first-visit-4g');
    const fastDe = await firstVisit(browser, base, false, outWeb, 'first-visit-de', 'de-AT,de;q=0.9');
    const slowDe = await firstVisit(browser, base, true, outWeb, 'first-visit-4g-de', 'de-AT,de;q=0.9');
    const mb = (b) => (b / 1048576).toFixed(2);
    for (const [code, s, f] of [['en', slow, fast], ['de', slowDe, fastDe]]) {
      console.log(`first visit in ${code} over 4G (9 Mbit/s, 40 ms): first frame after ${s.firstFrameMs} ms (unthrottled: ${f.firstFrameMs} ms; goal 5 s); ` +
                  `${mb(s.bytes)} MB over the network before it (goal 4 MB); the loading screen said ${s.shownMB} MB; parts ${s.asked.join(', ')}`);
      const others = s.asked.filter((p) => /-[a-z]{2}(_[A-Z]{2})?$/.test(p) && !p.endsWith('-' + code));
      check(`a first visit in ${code} fetches its own language's parts and no other's before the first frame`,
            s.language === code && f.language === code && others.length === 0 && (code === 'en' || s.asked.includes('start-' + code)),
            `the page chose ${s.language} (unthrottled ${f.language}); parts ${s.asked.join(', ')}`);
      // What the loading screen promised up front is what came over the network (compressed).
      check(`the loading screen in ${code} shows the size of the download as it travels, from the start`,
            s.loadingShot && f.firstFrameMs !== null && s.shownMB !== null && Math.abs(s.shownMB * 1048576 - s.bytes) < 0.1 * s.bytes,
            `shown ${s.shownMB} MB, came ${mb(s.bytes)} MB`);
    }
    const listed = JSON.parse(fs.readFileSync(path.join(siteDir, 'files.json'), 'utf8'));
    // What a browser taking brotli gets: the smallest of the copies and the file.
    const brotli = (name) => Math.min(...['.br', '.gz', ''].map((s) => fs.statSync(path.join(siteDir, listed.files[name].url + s)).size));
    const whole = Object.keys(listed.files).reduce((n, f) => n + brotli(f), 0);
    console.log(`goals: ${mb(slow.bytes)} MB before the first frame in English, ${mb(slowDe.bytes)} MB in German (goal 4 MB); ` +
                `the whole game ${mb(whole)} MB with brotli ` +
                `(goal 9 MB: ${listed.parts.map((p) => `${p.name} ${mb(brotli(p.file))}`).join(', ')}, ` +
                `code ${mb(brotli('petalpress.wasm') + brotli('petalpress.js'))}); first frame over 4G ${(slow.firstFrameMs / 1000).toFixed(1)} s ` +
                `in English, ${(slowDe.firstFrameMs / 1000).toFixed(1)} s in German ` +
                `(goal 5 s; unthrottled ${(fast.firstFrameMs / 1000).toFixed(1)} s and ${(fastDe.firstFrameMs / 1000).toFixed(1)} s)`);
    // 8. Screen by screen: the first visit played on while the later parts come.
    const slowPlay = await playSplit(browser, base, judge, outWeb, outNative, true, 'web-05-dressup.png');
    const fastPlay = await playSplit(browser, base, judge, outWeb, outNative, false);
    for (const [name, run, want] of [['over 4G, to dress-up', slowPlay, 2], ['unthrottled, to the archive', fastPlay, 9]]) {
      const off = run.screens.filter((x) => !(x.d <= x.nearest + 0.5));
      console.log(`played by touch ${name}: ${run.arrivedAtStart} part(s) there at the first frame, waited for ${run.waited.join(', ') || 'nothing'}; ` +
                  run.screens.map((x) => `${x.name} ${x.d.toFixed(2)} (the nearest other ${x.nearest.toFixed(2)})`).join(', '));
      check(`a first visit played by touch ${name} while the parts come: every screen nearest the native game's, nothing missing`,
            run.arrivedAtStart === 1 && run.screens.length >= want && off.length === 0 && run.missing.length === 0,
            `${run.screens.length} screens, off: ${off.map((x) => x.name).join(', ') || 'none'}; ${run.missing.slice(0, 3).join(' | ')}`);
    }
    await heldAndFailedParts(browser, base, judge, outWeb, outNative);
    await heldLanguage(browser, base, judge, outWeb, outNative);
    await failures(browser, base, outWeb);
    await offline(browser, base, outWeb);

    // A screen with nothing moving: nothing drawn at all until input.
    const still = await openGame(context, base, { arguments: ['--scene', 'Archive'] });
    await still.page.waitForFunction(() => window.petalpress && window.petalpress.firstFrameMs !== null, null, { timeout: 120000 });
    await still.page.waitForTimeout(4000);  // the curtain opens on the archive
    const archiveIdle = await idleFigures(still.page, 5);
    console.log(`still archive: ${describeIdle(archiveIdle)} (goal: 0 frames drawn)`);
    check('the still archive draws no frame', archiveIdle.drawn === 0, describeIdle(archiveIdle));
    await still.page.close();

    // 7. A phone turned on its side would show the upright game as a narrow column: a picture asks
    // for it upright and takes the touches; upright again, the game is there. A desktop window
    // wider than tall still plays.
    const turnShown = (p) => p.evaluate(() => {
      const turn = document.getElementById('turn');
      const r = turn.getBoundingClientRect();
      const top = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
      return getComputedStyle(turn).display !== 'none' && r.width >= innerWidth && r.height >= innerHeight &&
             !!top && turn.contains(top);
    });
    const phone = await browser.newContext({ viewport: { width: 780, height: 360 }, hasTouch: true, isMobile: true });
    const sideways = await openGame(phone, base, null);
    await sideways.page.waitForFunction(() => window.petalpress && window.petalpress.firstFrameMs !== null, null, { timeout: 120000 });
    check('a phone on its side shows the turn-me picture over the game', await turnShown(sideways.page));
    await sideways.page.setViewportSize({ width: 360, height: 780 });
    check('turned upright, the phone shows the game', !(await turnShown(sideways.page)));
    await phone.close();
    const desk = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const wide = await openGame(desk, base, null);
    await wide.page.waitForFunction(() => window.petalpress && window.petalpress.firstFrameMs !== null, null, { timeout: 120000 });
    check('a wide desktop window shows the game', !(await turnShown(wide.page)));
    await desk.close();
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.error(e);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
