// The page in headless Chromium, served as a plain static host serves it:
//  - the demo played to its finish from the input script in the page's address, and its
//    record (100 % and 3 crowns) read back from the store in IndexedDB after a reload;
//  - live keys and a click through the first-run screen to the menu, with a screenshot.
// Usage: node tests/web/page_test.js [build/web] [folder for screenshots]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../scripts/web-serve.js');

const site = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build', 'web'));
const shots = path.resolve(process.argv[3] || path.join(os.tmpdir(), 'linerunner-web-shots'));
const width = 640, height = 360;
const pageErrors = [];

// The scripted run has nobody to press a key first, so the page may start its sound at once.
function chromiumArgs(profile) {
  const args = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
                '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`, `--window-size=${width},${height}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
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

async function liveInput(base, browser) {
  const page = await openPage(browser, `${base}/`);
  await page.waitForFunction(() => window.linerunner && window.linerunner.started, { timeout: 60000 });
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot({ path: path.join(shots, 'first-run.png') });
  // Down to the quality row, Enter to change it, then a click on OK (the screen's own layout).
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await new Promise((r) => setTimeout(r, 1000));
  await page.screenshot({ path: path.join(shots, 'first-run-quality.png') });
  await page.mouse.click(width / 2, Math.round(height * 265 / 360));
  await new Promise((r) => setTimeout(r, 2000));
  await page.screenshot({ path: path.join(shots, 'update-check.png') });
  await page.mouse.click(width / 2, Math.round(height * 284 / 360)); // Continue
  await new Promise((r) => setTimeout(r, 2000));
  await page.screenshot({ path: path.join(shots, 'menu.png') });
  const state = await page.evaluate(() => window.linerunner);
  check('live keys and a click run without an error', pageErrors.length === 0 && !state.ended,
        JSON.stringify(pageErrors));
  await page.goto(`${base}/?prefs=list`);
  const stored = (await ended(page, 60)).output.join('\n');
  check('the first-run screen stores its choices, kept after a reload', /"first" int 1\b/.test(stored) && /"qua" int/.test(stored), stored);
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
    await demoRecord(base, browser);
  } catch (e) {
    check('the page test', false, e.stack);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})();
