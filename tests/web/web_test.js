// Plays Petal Press in headless Chromium from a server on the loopback address and compares it
// with the native headless game:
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
//      stored magazines are what both tabs' logs say they saved, less what they deleted.
//   5. a phone on its side shows a picture asking for it upright, and the game once it is.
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
  const runs = [...Object.keys(scripts).map((name) => [name, scripts[name], 'data']), ['playthrough', playthrough, 'data-playthrough']];
  for (const [name, text, folder] of runs) {
    const data = path.join(outNative, folder);
    const file = path.join(outNative, `${name}.script`);
    fs.writeFileSync(file, text);
    const run = spawnSync(nativeGame, ['--headless', ...fixedClock, '--data-dir', data, '--pictures', path.join(outNative, 'pictures'), '--script', file],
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

// ---- A static server on the loopback address ----

const types = { '.webmanifest': 'application/manifest+json', '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                '.png': 'image/png', '.data': 'application/octet-stream' };
function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const rel = path.normalize(decodeURIComponent(url.pathname)).replace(/^([/\\])+/, '') || 'index.html';
    const file = path.join(root, rel);
    if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Content-Length': fs.statSync(file).size });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- Pictures compared in the browser (it decodes PNG) ----

async function compare(page, pngA, pngB) {
  return page.evaluate(async ([a, b]) => {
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
  }, [pngA.toString('base64'), pngB.toString('base64')]);
}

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
    for (const m of text.matchAll(/\{"Vec":\[([^\]]*)\]\}/g)) stored.set(m[1], (stored.get(m[1]) || 0) + 1);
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

async function openGame(context, base, launch) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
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
  return { lines, persisted, saved };
}

(async () => {
  const outNative = path.join(outDir, 'native');
  const outWeb = path.join(outDir, 'web');
  fs.mkdirSync(outWeb, { recursive: true });
  for (const f of fs.readdirSync(outWeb)) fs.rmSync(path.join(outWeb, f), { force: true });

  runNative(outNative);
  const server = await serve(path.resolve(siteDir));
  const base = `http://127.0.0.1:${server.address().port}`;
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
    for (const shot of [...Object.values(scripts), playthrough].flatMap(screenshotsOf)) {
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
    const errors = lines.filter((l) => /page error|Exception in|Frame failed/.test(l));
    check('the page plays without errors', errors.length === 0, errors.slice(0, 3).join(' | '));
    await page.close();

    // 5. A phone turned on its side would show the upright game as a narrow column: a picture asks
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
