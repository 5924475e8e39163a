// Frames a second of the web build's page in headless Chromium (WebGL 2 on
// SwiftShader, software drawing) at 1280x720: on the menu, and in level 1
// once its briefing is closed, the mother standing in the house. The page
// draws when the browser asks (at most 60 times a second), so a frame that
// takes longer shows as fewer frames.
//   node bench/web-frames.mjs [BUILD_DIR] [SECONDS]   (after make web)
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import * as P from '../tests/web/page.mjs';

const build = resolve(process.argv[2] || 'build-web');
const seconds = Number(process.argv[3] || 10);
const { server, url } = await P.serve(build);
const profile = await mkdtemp(join(tmpdir(), 'busyhouse-frames-'));
const browser = await P.launch(profile, { touch: false });
try {
  const page = await browser.newPage();
  const log = P.collectLog(page);
  await page.goto(url);
  const measure = async (where) => {
    await P.frames(page, 30);
    const counted = await page.evaluate((s) => new Promise((ok) => {
      let n = 0;
      const start = performance.now();
      const step = (t) => (t - start >= s * 1000 ? ok({ n, ms: t - start }) : (++n, requestAnimationFrame(step)));
      requestAnimationFrame(step);
    }), seconds);
    console.log(`web frames: ${where} at 1280x720: ${(counted.n * 1000 / counted.ms).toFixed(1)} frames a second` +
                ` (${counted.n} frames in ${(counted.ms / 1000).toFixed(1)} s)`);
  };
  await P.waitForScene(page, 'Menu', 180, log);
  await measure('menu');
  await P.tap(page, '/Canvas/MenuPanel/Buttons/PlayButton', log, { mouse: true });
  await P.waitForScene(page, 'LevelSelection', 60, log);
  await P.tap(page, '/Canvas/LevelPanel/Grid/Level00', log, { mouse: true });
  await P.waitForScene(page, 'GamePlay', 120, log);
  await P.tap(page, '/UI/TextPanel/Card/OKButton', log, { mouse: true });  // the briefing closes
  await measure('level 1');
} finally {
  await browser.close();
  server.close();
  await rm(profile, { recursive: true, force: true });
}
