// The README's picture of the game in a phone's browser: the browser build served at URL, in
// headless Chromium (Debian's) as a phone shows it, 360 x 740 CSS pixels at two device pixels
// each, with touch, on a first visit; played by touch, as a child would, from the age gate to
// dress-up with a few clothes on; the whole page kept as a PNG.
// Usage: NODE_PATH=... node scripts/readme-phone.js URL OUT.png   (scripts/readme-pictures.sh runs it)
'use strict';

const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const [url, out] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: node scripts/readme-phone.js URL OUT.png');
  process.exit(2);
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, 'chromium');
    if (dir && fs.existsSync(file)) return file;
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

// Taps in canvas pixels (1080 x 1920, from the top left), each with the pause a child leaves.
// The screens' own buttons, as tests/game/playthrough.script finds them.
const play = [
  ['the age gate: Cancel, as a child answers', [[740, 1220]], 4000],  // the splash then moves on
  ['the menu: Play', [[540, 1210]], 2500],
  ['the chooser: on with the first model', [[970, 1650]], 2500],
  ['dress-up: hair 2, then the dresses and dress 4, then the blouses', [[540, 1405], [445, 1190], [310, 1630], [635, 1190], [825, 1190]], 2000],
];

(async () => {
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  const browser = await chromium.launch({ executablePath: chromiumPath(), args, headless: true });
  try {
    const context = await browser.newContext({ viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(url);
    await page.waitForFunction(() => window.petalpress && window.petalpress.firstFrameMs !== null, null, { timeout: 120000 });
    await page.waitForTimeout(1000);
    const box = await page.locator('#canvas').boundingBox();
    for (const [what, taps, pause] of play) {
      for (const [x, y] of taps) {
        await page.touchscreen.tap(box.x + (x * box.width) / 1080, box.y + (y * box.height) / 1920);
        await page.waitForTimeout(400);
      }
      console.log(`readme-phone: ${what}`);
      await page.waitForTimeout(pause);
    }
    await page.screenshot({ path: out });
    if (errors.length) throw new Error('the page failed: ' + errors.join(' | '));
  } finally {
    await browser.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
