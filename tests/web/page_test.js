// The page in headless Chromium, served as a plain static host serves it:
//  - the demo played to its finish from the input script in the page's address, and its
//    record (100 % and 3 crowns) read back from the store in IndexedDB after a reload;
//  - live keys, a tap and a click through the first-run screen (switched to Chinese) to the
//    menu, the first-run screens compared with the offscreen player's pictures of them;
//  - the device overlay's values from the browser.
// Usage: node tests/web/page_test.js [build/web] [folder for screenshots] [native linerunner]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../scripts/web-serve.js');
const { difference } = require('./png_compare.js');

const root = path.join(__dirname, '..', '..');
const site = path.resolve(process.argv[2] || path.join(root, 'build', 'web'));
const shots = path.resolve(process.argv[3] || path.join(os.tmpdir(), 'linerunner-web-shots'));
const native = path.resolve(process.argv[4] || path.join(root, 'build', 'release', 'linerunner'));
// The scripted run's size; the live run's is the offscreen player's window, to compare with it.
const width = 640, height = 360;
const liveWidth = 1280, liveHeight = 720;
// A screenshot of the page matches the offscreen player's when a colour channel differs by no
// more than 0.5 on average and no more than 0.2 % of the pixels have a channel more than 48
// apart. The first-run screens come out 0.01 and 0 % apart; the Chinese one drawn with
// missing-glyph boxes is 1.5 and 1.1 % away.
const tolerance = { mean: 0.5, far: 0.002 };
const pageErrors = [];

// The scripted run has nobody to press a key first, so the page may start its sound at once.
function chromiumArgs(profile) {
  const args = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
                '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`, `--window-size=${width},${height}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

async function openPage(browser, url, viewport = { width, height }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (e) => { pageErrors.push(e.message); console.error('page error:', e.message); });
  await page.goto(url);
  return page;
}

async function ended(page, seconds) {
  await page.waitForFunction(() => window.linerunner && window.linerunner.ended, { timeout: seconds * 1000, polling: 500 });
  // The last copy of the store to IndexedDB settles after the run's end.
  await page.waitForFunction(() => !window.linerunner.flushing, { timeout: 10000 });
  return page.evaluate(() => window.linerunner);
}

function check(what, ok, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok ? '' : ': ' + detail}`);
  if (!ok) process.exitCode = 1;
}

async function demoRecord(base, browser) {
  const page = await openPage(browser, `${base}/?scene=demo&input=scripts/demo-finish.txt&frames=6000`);
  const run = await ended(page, 400);
  check('the demo plays its finish script to the end', run.code === 0, run.log.slice(-5).join(' | '));
  await page.goto(`${base}/?prefs=list`);
  const listed = await ended(page, 60);
  const stored = listed.output.join('\n');
  check('the store keeps the demo at 100 % after a reload', /"Percentage8" float 100\b/.test(stored), stored);
  check('the store keeps 3 crowns after a reload', /"Crowns8" int 3\b/.test(stored), stored);
  await page.close();
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The offscreen player's picture of the start scene after `frames` frames with an input script
// (by default none: nothing pressed), in a fresh store; `env` adds to its environment (a font
// setup).
function nativeShot(name, frames, script = '# nothing pressed\n', env = {}) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'linerunner-native-'));
  const shot = path.join(shots, `${name}.png`);
  const args = ['play', '--scene', 'start', '--frames', String(frames), '--prefs', path.join(work, 'prefs.sqlite3'),
                '--screenshot', shot];
  fs.writeFileSync(path.join(work, 'input.txt'), script);
  args.push('--input', path.join(work, 'input.txt'));
  try {
    execFileSync(native, args, { stdio: ['ignore', 'ignore', 'pipe'], env: {
      ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', ALSOFT_DRIVERS: 'null', HOME: work,
      XDG_DATA_HOME: path.join(work, 'data'), XDG_CACHE_HOME: path.join(work, 'cache'),
      XDG_STATE_HOME: path.join(work, 'state'), ...env } });
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
  return shot;
}

// A font setup with Debian's Noto Sans and Noto Sans Thai and no CJK face: Chinese in boxes.
function withoutCjk() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'linerunner-fonts-'));
  fs.writeFileSync(path.join(folder, 'fonts.conf'), '<?xml version="1.0"?>\n<fontconfig>\n' +
    '  <dir>/usr/share/fonts/truetype/noto</dir>\n' + `  <cachedir>${folder}/cache</cachedir>\n</fontconfig>\n`);
  return { FONTCONFIG_FILE: path.join(folder, 'fonts.conf') };
}

const within = (d) => d.mean <= tolerance.mean && d.far <= tolerance.far;

// Screenshots of the page into `pageShot` until one matches the offscreen player's picture, for
// ten seconds at most (a busy machine may still be loading the screen).
async function compare(what, page, pageShot, nativeShotFile) {
  let d;
  for (const start = Date.now(); ; await sleep(500)) {
    await page.screenshot({ path: pageShot });
    d = difference(pageShot, nativeShotFile);
    if (within(d) || Date.now() - start > 10000) break;
  }
  check(`${what} matches the offscreen player's`, within(d),
        `mean ${d.mean.toFixed(3)}, ${(d.far * 100).toFixed(3)} % of the pixels far apart`);
  console.log(`     ${what}: mean ${d.mean.toFixed(3)}, far ${(d.far * 100).toFixed(3)} %`);
}

// The language row pressed four times: English label, Thai, Vietnamese, Chinese.
const toChinese = '100 key Enter\n110 key Enter\n120 key Enter\n130 key Enter\n';

async function liveInput(base, browser) {
  const page = await openPage(browser, `${base}/`, { width: liveWidth, height: liveHeight, hasTouch: true });
  await page.waitForFunction(() => window.linerunner && window.linerunner.started, { timeout: 60000 });
  await compare('the first-run screen', page, path.join(shots, 'first-run.png'), nativeShot('native-first-run', 150));
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press('Enter');
    await sleep(200);
  }
  const chinese = path.join(shots, 'first-run-chinese.png');
  await compare('the first-run screen in Chinese', page, chinese,
                nativeShot('native-first-run-chinese', 200, toChinese));
  const boxes = difference(chinese, nativeShot('native-first-run-chinese-boxes', 200, toChinese, withoutCjk()));
  check('the Chinese text shows its glyphs, not boxes', boxes.mean > tolerance.mean && boxes.far > tolerance.far,
        `as near to the boxes as mean ${boxes.mean.toFixed(3)}, ${(boxes.far * 100).toFixed(3)} %`);
  // Down to the quality row, Enter to change it, a tap on OK, then a click on Continue (the
  // screens' own layout).
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await sleep(1000);
  await page.touchscreen.tap(liveWidth / 2, Math.round(liveHeight * 265 / 360));
  await sleep(2000);
  await page.screenshot({ path: path.join(shots, 'update-check.png') });
  await page.mouse.click(liveWidth / 2, Math.round(liveHeight * 284 / 360)); // Continue
  await sleep(2000);
  await page.screenshot({ path: path.join(shots, 'menu.png') });
  const state = await page.evaluate(() => window.linerunner);
  check('live keys, a tap and a click run without an error', pageErrors.length === 0 && !state.ended,
        JSON.stringify(pageErrors));
  await page.goto(`${base}/?prefs=list`);
  const stored = (await ended(page, 60)).output.join('\n');
  check('the first-run screen stores its choices, the tap on OK included, kept after a reload',
        /"first" int 1\b/.test(stored) && /"qua" int/.test(stored) && /"language" int 4\b/.test(stored), stored);
  await page.close();
}

// The display settings' full-screen toggle, clicked, takes the page to the browser's full screen;
// the browser tells the overlay's values (its battery where it has the API, its platform).
async function fullScreenAndDevice(base, browser) {
  const page = await openPage(browser, `${base}/?scene=display`, { width: liveWidth, height: liveHeight });
  await page.waitForFunction(() => window.linerunner && window.linerunner.started, { timeout: 60000 });
  await sleep(1500);
  await page.mouse.click(940, 222); // "Full screen / window"
  await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 }).catch(() => {});
  check('the full-screen toggle takes the page to full screen', await page.evaluate(() => !!document.fullscreenElement),
        'document.fullscreenElement stays null');
  await sleep(500);
  const sizes = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { canvas: [c.width, c.height], page: [Math.round(c.clientWidth * devicePixelRatio), Math.round(c.clientHeight * devicePixelRatio)] };
  });
  check('the game draws at the page\'s size', sizes.canvas[0] === sizes.page[0] && sizes.canvas[1] === sizes.page[1],
        JSON.stringify(sizes));
  const device = await page.evaluate(() => ({ ...Module.linerunnerDevice, platform: navigator.platform,
                                              battery: Module.linerunnerDevice.battery,
                                              hasBattery: typeof navigator.getBattery === 'function' }));
  check('the device values come from the browser',
        device.model !== '' && (device.hasBattery ? device.battery >= 0 && device.battery <= 1 : device.battery === -1),
        JSON.stringify(device));
  await page.close();
}

(async () => {
  fs.mkdirSync(shots, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'linerunner-chromium-'));
  const server = await new Promise((ready) => serve(site, 0, ready));
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                           args: chromiumArgs(profile), headless: true });
  try {
    await liveInput(base, browser);
    await fullScreenAndDevice(base, browser);
    await demoRecord(base, browser);
  } catch (e) {
    check('the page test', false, e.stack);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})();
