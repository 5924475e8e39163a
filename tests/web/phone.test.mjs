// The web build's page on a phone held upright (390x844 CSS pixels, pixel
// ratio 3, touch), as a player meets it: every button of every screen at
// least 44 CSS pixels, on the screen and not under anything, and its text at
// least 16; the move pad only in play, clear of the buttons and banners,
// walking the mother, and taking her through level 1 to its end; a frame
// rate at ratio 3 near that at ratio 1; a game that stands still in a hidden
// tab; a second visit that starts offline; and a clear message where WebGL 2
// is missing. Screenshots are kept in BUILD/web-test/phone-*.png.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as P from './page.mjs';
import { screenChecks, walkLevel1ToItsEnd } from './screens.mjs';

const build = process.env.BUSYHOUSE_WEB_BUILD || 'build-web';
const shots = join(build, 'web-test');
const phone = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
let server, url, browser, page, log, profile;
const failedRequests = [];

before(async () => {
  await mkdir(shots, { recursive: true });
  ({ server, url } = await P.serve(build));
  profile = await mkdtemp(join(tmpdir(), 'busyhouse-phone-'));
  browser = await P.launch(profile, { width: phone.width, height: phone.height });
  page = await browser.newPage();
  await page.setViewport(phone);
  log = P.collectLog(page);
  page.on('response', (r) => { if (r.status() >= 400) failedRequests.push(`${r.status()} ${r.url()}`); });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) await rm(profile, { recursive: true, force: true });
});

const timeout = { timeout: 300000 };
let check;

const tapAndWait = (path, what, done) => P.tapUntil(page, path, what, done, 30, log);
const shown = (path) => async () => !!(await P.rectOf(page, path));
const hidden = (path) => async () => !(await P.rectOf(page, path));

test('each screen upright: buttons at least 44 CSS pixels, on the screen, reached by a tap; text at least 16; no move pad off play', timeout, async () => {
  check = screenChecks(page, phone, { shots, prefix: 'phone', log });
  await page.goto(url);
  await P.waitForScene(page, 'Menu', 180, log);
  assert.equal(await page.evaluate(() => document.getElementById('start').hidden), true, 'the loading screen is gone');
  const canvasSize = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.ok(canvasSize[0] <= phone.width * 2 && canvasSize[1] <= phone.height * 2,
    `the canvas draws at most two device pixels per CSS pixel, not ${canvasSize}`);

  await check.checkButtons('menu', { least: 5, texts: true });
  assert.deepEqual(await P.touchControlsOf(page), [], 'no move pad on the menu');
  await tapAndWait('/Canvas/MenuPanel/Buttons/SettingButton', 'the settings', shown('/Canvas/SettingPanel/Box'));
  await check.checkButtons('settings', { least: 4, texts: true });
  await tapAndWait('/Canvas/SettingPanel/Box/Inner/BackButton', 'back on the menu', hidden('/Canvas/SettingPanel/Box'));
  await tapAndWait('/Canvas/MenuPanel/Buttons/ExitButton', 'the quit question', shown('/Canvas/ExitPanel/Box'));
  await check.checkButtons('quit', { least: 2, texts: true });
  await tapAndWait('/Canvas/ExitPanel/Box/Inner/NoButton', 'back on the menu', hidden('/Canvas/ExitPanel/Box'));

  await P.tapToScene(page, '/Canvas/MenuPanel/Buttons/PlayButton', 'LevelSelection', 60, log);
  const tiles = await check.checkButtons('grid', { least: 2, texts: true });
  assert.ok(tiles.some((b) => b.name.endsWith('/Level00')), 'level 1 can be tapped');
  assert.deepEqual(await P.touchControlsOf(page), [], 'no move pad on the level grid');

  await P.tapToScene(page, '/Canvas/LevelPanel/Grid/Level00', 'GamePlay', 120, log);
  await P.waitFor('the briefing', shown('/UI/TextPanel/Card/OKButton'), 60, log);
  await check.checkButtons('briefing', { least: 1, texts: true });
  assert.deepEqual(await P.touchControlsOf(page), [], 'no move pad over the briefing');
  await tapAndWait('/UI/TextPanel/Card/OKButton', 'the briefing closed', hidden('/UI/TextPanel/Card'));
});

test('in play the move pad and run button are clear of the buttons and banners, the pad walks her, and pause reads', timeout, async () => {
  const hud = await check.checkButtons('play', { least: 2, texts: true });
  const controls = await check.checkTouchControls(hud);
  // Push the stick forward for two seconds: she walks away from where she stood.
  const stick = controls.find((c) => c.name === 'stick').rect;
  const before = await P.positionOf(page, '/Mother');
  assert.ok(before, 'the mother is in the scene');
  await P.drag(page, stick.x + stick.width / 2, stick.y + stick.height / 2, 0, -stick.height * 0.45, { ms: 2000 });
  const afterWalk = await P.positionOf(page, '/Mother');
  const moved = Math.hypot(afterWalk[0] - before[0], afterWalk[2] - before[2]);
  assert.ok(moved > 1, `the move pad moved her ${moved.toFixed(2)} m in two seconds`);
  await check.shoot('walked');

  await tapAndWait('/UI/HUD/PauseButton', 'the pause screen', shown('/UI/PausePanel/Card/ResumeButton'));
  await check.checkButtons('pause', { least: 3, texts: true });
  assert.deepEqual(await P.touchControlsOf(page), [], 'no move pad over the pause screen');
  await tapAndWait('/UI/PausePanel/Card/ResumeButton', 'back in play', hidden('/UI/PausePanel/Card'));
  await check.closeAd('resume');
});

// Waits until the drawing resolution the game picks by its frame time has
// settled after a change of the pixel ratio: two of its judgements (30 frames
// each) gone by, and the canvas at one size for the last 30 frames.
async function drawingSettled() {
  const start = (await P.clockOf(page)).frames;
  let width = -1, since = start;
  await P.waitFor('the drawing resolution settled', async () => {
    const { frames } = await P.clockOf(page);
    const w = await page.evaluate(() => document.getElementById('canvas').width);
    if (w !== width) { width = w; since = frames; }
    return frames - start >= 65 && frames - since >= 30;
  }, 60, log);
}

test('the frame rate at pixel ratio 3 is within a fifth of that at ratio 1', timeout, async () => {
  // Turns at ratio 1 and 3 alternate, starting and ending at ratio 1, and
  // each turn at ratio 3 is set against the mean of the turns at ratio 1 on
  // either side of it, so a load on the machine that grows or falls over the
  // minute weighs on both alike. The middle of the three quotients counts:
  // one turn that met a burst of load decides nothing.
  const order = [1, 3, 1, 3, 1, 3, 1];
  const rates = [];
  for (const ratio of order) {
    await page.setViewport({ ...phone, deviceScaleFactor: ratio });
    await drawingSettled();
    rates.push(await P.frameRate(page, 2500));
  }
  const quotients = [];
  for (let i = 1; i < order.length; i += 2) quotients.push(rates[i] / ((rates[i - 1] + rates[i + 1]) / 2));
  const middle = [...quotients].sort((x, y) => x - y)[1];
  assert.ok(middle >= 0.8,
    `frames a second by turn (ratio ${order.join(', ')}): ${rates.map((r) => r.toFixed(1)).join(', ')}; ` +
    `ratio 3 against the ratio 1 around it: ${quotients.map((q) => q.toFixed(2)).join(', ')}`);
  await page.setViewport(phone);
});

test('a hidden tab stands the game still, and it goes on when shown', timeout, async () => {
  const setHidden = (hide) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hide);
  await setHidden(true);
  const a = await P.clockOf(page);
  await new Promise((ok) => setTimeout(ok, 1500));
  const b = await P.clockOf(page);
  assert.equal(b.frames, a.frames, 'no frame runs while the tab is hidden');
  assert.equal(b.seconds, a.seconds, 'game time stands still while the tab is hidden');
  await setHidden(false);
  await P.waitFor('frames again once shown', async () => (await P.clockOf(page)).frames > b.frames + 10, 20, log);
});

test('level 1 walked to its end with the move pad alone, and its complete screen reads', timeout, async () => {
  await walkLevel1ToItsEnd(page, log);
  await check.checkButtons('complete', { least: 3, texts: true });
  // Once the level stands still behind its complete screen the pad has nothing to move.
  await P.waitFor('the move pad gone from the complete screen', async () => (await P.touchControlsOf(page)).length === 0, 10, log);
  assert.equal(await P.prefOf(page, 'ULockLevel'), 1, 'finishing level 1 opens level 2');
});

test('nothing the page asks for is missing, and its manifest names installable icons', timeout, async () => {
  assert.deepEqual(failedRequests, [], 'requests that failed');
  const manifest = await page.evaluate(async () => (await fetch('busyhouse.webmanifest')).json());
  assert.equal(manifest.name, 'Busy House');
  const big = manifest.icons.filter((i) => i.type === 'image/png' && Number(i.sizes.split('x')[0]) >= 192);
  assert.ok(big.length >= 2, 'PNG icons of 192 and 512 pixels');
  for (const icon of big) {
    const size = await page.evaluate(async (src) => {
      const bitmap = await createImageBitmap(await (await fetch(src)).blob());
      return `${bitmap.width}x${bitmap.height}`;
    }, icon.src);
    assert.equal(size, icon.sizes, `${icon.src} is the size the manifest says`);
  }
});

test('a second visit starts without the network', timeout, async () => {
  const kept = await P.waitFor('the game kept by its service worker', () => page.evaluate(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = (await caches.keys()).filter((n) => n.startsWith('busyhouse-'));
    if (names.length !== 1) return false;
    const keys = await (await caches.open(names[0])).keys();
    return keys.length >= 8 ? keys.map((k) => new URL(k.url).pathname) : false;
  }), 60, log);
  for (const f of ['/busyhouse.html', '/busyhouse.js', '/busyhouse.wasm', '/busyhouse.data'])
    assert.ok(kept.includes(f), `${f} is kept for offline play`);
  await page.setOfflineMode(true);
  try {
    await page.reload();
    await P.waitForScene(page, 'Menu', 180, log);
    await P.tapToScene(page, '/Canvas/MenuPanel/Buttons/PlayButton', 'LevelSelection', 60, log);
    await check.shoot('offline');
  } finally {
    await page.setOfflineMode(false);
  }
});

test('without WebGL 2 the page says why instead of staying black', timeout, async () => {
  const dir = await mkdtemp(join(tmpdir(), 'busyhouse-nogl-'));
  const plain = await P.launch(dir, { width: phone.width, height: phone.height, extraArgs: ['--disable-webgl2'] });
  try {
    const p = await plain.newPage();
    await p.setViewport(phone);
    await p.goto(url);
    const text = await P.waitFor('the message', () => p.evaluate(() => {
      const start = document.getElementById('start');
      return start.classList.contains('failed') && !start.hidden ? document.getElementById('status').textContent : null;
    }), 60);
    assert.match(text, /WebGL 2/);
    await writeFile(join(shots, 'phone-no-webgl2.png'), await p.screenshot());
    assert.ok(!(await p.evaluate(() => !!(window.Module && Module.calledRun))), 'the game was not started');
  } finally {
    await plain.close();
    await rm(dir, { recursive: true, force: true });
  }
});
