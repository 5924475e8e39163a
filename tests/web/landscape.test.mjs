// The web build's page on a phone held sideways (844x390 CSS pixels, pixel
// ratio 3, touch): every button of every screen at least 44 CSS pixels, on
// the screen and reached by a tap, the move pad clear of them, and level 1
// walked to its end with the pad. Screenshots are kept in
// BUILD/web-test/landscape-*.png.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as P from './page.mjs';
import { screenChecks, walkLevel1ToItsEnd } from './screens.mjs';

const build = process.env.BUSYHOUSE_WEB_BUILD || 'build-web';
const shots = join(build, 'web-test');
const phone = { width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true, isLandscape: true };
let server, url, browser, page, log, profile, check;

before(async () => {
  await mkdir(shots, { recursive: true });
  ({ server, url } = await P.serve(build));
  profile = await mkdtemp(join(tmpdir(), 'busyhouse-landscape-'));
  browser = await P.launch(profile, { width: phone.width, height: phone.height });
  page = await browser.newPage();
  await page.setViewport(phone);
  log = P.collectLog(page);
  check = screenChecks(page, phone, { shots, prefix: 'landscape', log });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) await rm(profile, { recursive: true, force: true });
});

const timeout = { timeout: 300000 };
const tapAndWait = (path, what, done) => P.tapUntil(page, path, what, done, 30, log);
const shown = (path) => async () => !!(await P.rectOf(page, path));
const hidden = (path) => async () => !(await P.rectOf(page, path));

test('each screen sideways: buttons at least 44 CSS pixels, on the screen, reached by a tap', timeout, async () => {
  await page.goto(url);
  await P.waitForScene(page, 'Menu', 180, log);
  await check.checkButtons('menu', { least: 5 });
  await tapAndWait('/Canvas/MenuPanel/Buttons/SettingButton', 'the settings', shown('/Canvas/SettingPanel/Box'));
  await check.checkButtons('settings', { least: 4 });
  await tapAndWait('/Canvas/SettingPanel/Box/Inner/BackButton', 'back on the menu', hidden('/Canvas/SettingPanel/Box'));
  await tapAndWait('/Canvas/MenuPanel/Buttons/ExitButton', 'the quit question', shown('/Canvas/ExitPanel/Box'));
  await check.checkButtons('quit', { least: 2 });
  await tapAndWait('/Canvas/ExitPanel/Box/Inner/NoButton', 'back on the menu', hidden('/Canvas/ExitPanel/Box'));

  await P.tapToScene(page, '/Canvas/MenuPanel/Buttons/PlayButton', 'LevelSelection', 60, log);
  await check.checkButtons('grid', { least: 2 });
  await P.tapToScene(page, '/Canvas/LevelPanel/Grid/Level00', 'GamePlay', 120, log);
  await P.waitFor('the briefing', shown('/UI/TextPanel/Card/OKButton'), 60, log);
  await check.checkButtons('briefing', { least: 1 });
  await tapAndWait('/UI/TextPanel/Card/OKButton', 'the briefing closed', hidden('/UI/TextPanel/Card'));

  const hud = await check.checkButtons('play', { least: 2 });
  await check.checkTouchControls(hud);
  await tapAndWait('/UI/HUD/PauseButton', 'the pause screen', shown('/UI/PausePanel/Card/ResumeButton'));
  await check.checkButtons('pause', { least: 3 });
  await tapAndWait('/UI/PausePanel/Card/ResumeButton', 'back in play', hidden('/UI/PausePanel/Card'));
  await check.closeAd('resume');
});

test('level 1 walked to its end sideways with the move pad, and its complete screen', timeout, async () => {
  await walkLevel1ToItsEnd(page, log);
  await check.checkButtons('complete', { least: 3 });
  // Once the level stands still behind its complete screen the pad has nothing to move.
  await P.waitFor('the move pad gone from the complete screen', async () => (await P.touchControlsOf(page)).length === 0, 10, log);
  assert.equal(await P.prefOf(page, 'ULockLevel'), 1, 'finishing level 1 opens level 2');
});
