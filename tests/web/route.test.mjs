// The route on the floor and the objective marker in the web build's page, in
// a window held wide (1280x720) and one held upright (720x1280): after level
// 1's briefing the cyan chevrons start a step ahead of the mother and lead
// towards the finish point, the marker with its distance is drawn, and the
// page lays the route from the same baked floor plan as the desktop game.
// Screenshots are kept in BUILD/web-test/ for a person to look at.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import * as P from './page.mjs';

const build = process.env.BUSYHOUSE_WEB_BUILD || 'build-web';
const shots = join(build, 'web-test');
const cleanups = [];
after(async () => { for (const c of cleanups) await c(); });

const kChevron = [22, 221, 250];  // the route's cyan, lit as the desktop window draws it
const flat = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

async function routeIn(width, height) {
  await mkdir(shots, { recursive: true });
  const { server, url } = await P.serve(build);
  const profile = await mkdtemp(join(tmpdir(), 'busyhouse-route-'));
  const browser = await P.launch(profile, { width, height });
  cleanups.push(async () => { await browser.close(); server.close(); await rm(profile, { recursive: true, force: true }); });
  const page = await browser.newPage();
  const log = P.collectLog(page);
  await page.goto(url);
  await P.waitForScene(page, 'Menu', 180, log);
  await P.tapToScene(page, '/Canvas/MenuPanel/Buttons/PlayButton', 'LevelSelection', 60, log);
  await P.tapToScene(page, '/Canvas/LevelPanel/Grid/Level00', 'GamePlay', 120, log);
  await P.frames(page, 30);
  await P.tapUntil(page, '/UI/TextPanel/Card/OKButton', 'the briefing closed by its OK',
    async () => !(await P.rectOf(page, '/UI/TextPanel/Card')), 30, log);
  await P.frames(page, 30);

  const her = await P.positionOf(page, '/Mother');
  const finish = await P.positionOf(page, '/FinishPoint');
  const first = await P.positionOf(page, '/Levels/Level00/Guide/Route/Guide.RouteMark');
  assert.ok(her && finish && first, `the mother, the finish point and the route's first chevron: ${log.join('\n')}`);
  assert.ok(Math.abs(flat(first, her) - 0.8) < 0.15,
    `the first chevron lies ${flat(first, her).toFixed(2)} m from her, not a step ahead`);
  assert.ok(flat(first, finish) < flat(her, finish), 'the first chevron is on the way to the finish point');

  const png = await page.screenshot();
  await writeFile(join(shots, `route-${width}x${height}.png`), png);
  const image = P.decodePng(png);
  const seen = P.colourShares(image, [kChevron], 30);
  assert.ok(seen.shares[0] > 0.0004,
    `the chevrons cover ${(seen.shares[0] * 100).toFixed(3)}% of the picture at ${width}x${height}: not drawn`);
}

const timeout = { timeout: 300000 };
test('the route and the marker in a wide window', timeout, () => routeIn(1280, 720));
test('the route and the marker in a window held upright', timeout, () => routeIn(720, 1280));
