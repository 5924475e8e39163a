// The web build's page in headless Chromium, as a player meets it: the menu
// is drawn (on the one WebGL context the page sets up for the game), a tap
// on Play reaches the level grid, a tap on level 1 starts it and draws it, a
// tap on OK closes its briefing, and what the game stored is still there
// after a reload.
// Screenshots are kept in BUILD/web-test/ for a person to look at.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as P from './page.mjs';

const build = process.env.BUSYHOUSE_WEB_BUILD || 'build-web';
const shots = join(build, 'web-test');
let server, url, browser, page, log, profile;

before(async () => {
  await mkdir(shots, { recursive: true });
  ({ server, url } = await P.serve(build));
  profile = await mkdtemp(join(tmpdir(), 'busyhouse-page-'));  // a fresh browser: empty storage
  browser = await P.launch(profile);
  page = await browser.newPage();
  log = P.collectLog(page);
  // Every request for a context on the game's canvas, with what it asked for.
  await page.evaluateOnNewDocument(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    window.bhContextRequests = [];
    HTMLCanvasElement.prototype.getContext = function (type, attributes) {
      if (this.id === 'canvas') window.bhContextRequests.push({ type, ...attributes });
      return real.call(this, type, attributes);
    };
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) await rm(profile, { recursive: true, force: true });
});

// Takes a screenshot, keeps it, and checks that each colour covers at least
// its share of the picture and that it is more than a few flat areas.
async function checkPicture(name, colours) {
  const png = await page.screenshot();
  await writeFile(join(shots, `${name}.png`), png);
  const image = P.decodePng(png);
  assert.equal(image.width, 1280);
  assert.equal(image.height, 720);
  const seen = P.colourShares(image, colours.map((c) => c.rgb), 30);
  assert.ok(seen.distinct > 200, `${name}: only ${seen.distinct} colours: a blank or broken picture`);
  colours.forEach((c, i) =>
    assert.ok(seen.shares[i] >= c.least,
      `${name}: ${c.what} covers ${(seen.shares[i] * 100).toFixed(1)}% of the picture, expected ${c.least * 100}% or more`));
}

const timeout = { timeout: 240000 };

test('the page opens on the menu and draws it', timeout, async () => {
  await page.goto(url);
  await P.waitForScene(page, 'Menu', 180, log);
  assert.equal(await P.prefOf(page, 'ULockLevel'), -1, 'a fresh browser has no progress stored');
  // The page asks first and the game gets that same context back: both must
  // ask for the same kind of drawing surface, or the game would draw on one
  // it did not ask for.
  const requests = await page.evaluate(() => window.bhContextRequests);
  assert.ok(requests.length >= 2, `the page and the game both ask for the context: ${JSON.stringify(requests)}`);
  // With WebGL's defaults for what a request leaves out.
  const kind = (r) => JSON.stringify([r.type, r.alpha !== false, r.depth !== false, !!r.stencil, r.antialias !== false]);
  assert.deepEqual(requests.map(kind), requests.map(() => kind(requests[0])), JSON.stringify(requests));
  await P.frames(page, 20);
  await checkPicture('menu', [
    { what: 'the sky', rgb: [247, 201, 138], least: 0.10 },
    { what: 'the lawn', rgb: [108, 169, 83], least: 0.15 },
    { what: 'the red title bar', rgb: [185, 55, 45], least: 0.03 },
  ]);
});

test('a tap on Play reaches the level grid', timeout, async () => {
  await P.tapToScene(page, '/Canvas/MenuPanel/Buttons/PlayButton', 'LevelSelection', 60, log);
  assert.equal(await P.prefOf(page, 'ULockLevel'), 0, 'the grid records level 1 as reached');
});

test('a tap on level 1 starts it, draws the house with its mission, and OK closes the briefing', timeout, async () => {
  await P.tapToScene(page, '/Canvas/LevelPanel/Grid/Level00', 'GamePlay', 120, log);
  assert.equal(await P.prefOf(page, 'Level'), 0, 'the chosen level is stored');
  await P.frames(page, 60);  // the level's briefing opens over the house
  await checkPicture('level1', [
    { what: 'the mission panel', rgb: [244, 228, 202], least: 0.15 },
    { what: 'the green OK button', rgb: [74, 169, 67], least: 0.005 },
  ]);
  await P.tapUntil(page, '/UI/TextPanel/Card/OKButton', 'the briefing closed by its OK',
    async () => !(await P.rectOf(page, '/UI/TextPanel/Card')), 30, log);
});

test('what the game stored is still there after a reload', timeout, async () => {
  // The store is written to the browser's storage after each change.
  await P.waitFor('progress written to the browser storage',
    () => page.evaluate(() => (Module.bhPersisted || 0) > 0 && Module.bhStorageIdle()), 30, log);
  await page.reload();
  await P.waitForScene(page, 'Menu', 180, log);
  assert.equal(await P.prefOf(page, 'ULockLevel'), 0, 'the level reached survives the reload');
  assert.equal(await P.prefOf(page, 'Level'), 0, 'the chosen level survives the reload');
  await P.tapToScene(page, '/Canvas/MenuPanel/Buttons/PlayButton', 'LevelSelection', 60, log);
});
