// Helpers for driving the web build's page in headless Chromium: a static
// server on the loopback address, the browser (Debian's chromium drawing
// WebGL 2 through SwiftShader), the game's page hooks, taps on its buttons
// and a look at the pixels of a screenshot.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { inflateSync } from 'node:zlib';
import { createRequire } from 'node:module';
import { homedir } from 'node:os';

// puppeteer-core lives in the cache folder that scripts/install-web-deps fills.
const nodeDir = process.env.BUSYHOUSE_WEB_NODE ||
  join(process.env.BUSYHOUSE_WEB_DEPS || join(homedir(), '.cache', 'busyhouse-web'), 'node');
const loaded = createRequire(join(nodeDir, 'package.json'))('puppeteer-core');
const puppeteer = loaded.default || loaded;

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// Serves the files of `folder` on 127.0.0.1 at a port the system picks.
export async function serve(folder) {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (path.includes('..')) { res.writeHead(400).end(); return; }
    try {
      const body = await readFile(join(folder, path));
      res.writeHead(200, { 'Content-Type': kTypes[extname(path)] || 'application/octet-stream' }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { server, url: `http://127.0.0.1:${server.address().port}/busyhouse.html` };
}

export async function launch(profileDir, { width = 1280, height = 720, touch = true, extraArgs = [] } = {}) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profileDir,
    defaultViewport: { width, height, hasTouch: touch },
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           `--window-size=${width},${height}`, '--mute-audio', '--autoplay-policy=no-user-gesture-required', ...extraArgs],
  });
}

// The page's log, kept for the failure messages.
export function collectLog(page) {
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  return lines;
}

const hook = (page, name, types, args) =>
  page.evaluate((n, t, a) => (window.Module && Module.calledRun ? Module.ccall(n, t[0], t.slice(1), a) : null),
    name, types, args);

export const sceneOf = (page) => hook(page, 'busyhouse_scene', ['string'], []);
export const prefOf = (page, key) => hook(page, 'busyhouse_pref', ['number', 'string', 'number'], [key, -1]);

const toRect = (numbers, k) => {
  const [x, y, width, height] = numbers.trim().split(' ').map(Number);
  return { x: x * k, y: y * k, width: width * k, height: height * k };
};

// What the string hook `name` says about the layout (rectangles in canvas
// pixels), with the CSS pixels per canvas pixel (the canvas draws at its CSS
// size times the page's drawing ratio), read in one go. The game
// lays out at the canvas size its frame began with, while the page may
// resize the canvas at the end of a frame (a new drawing ratio): what was
// read while the two differ would land elsewhere, so it is read again after
// the next frame.
async function readLaidOut(page, name, types = [], args = []) {
  for (let tries = 0; ; ++tries) {
    const [laidOut, width, k, text] = await page.evaluate((n, t, a) => {
      const c = document.getElementById('canvas');
      if (!(window.Module && Module.calledRun)) return [0, 0, 1, ''];
      return [Module.ccall('busyhouse_ui_width', 'number', [], []), c.width, c.clientWidth / c.width,
              Module.ccall(n, 'string', t, a)];
    }, name, types, args);
    if (laidOut === width || tries >= 20) return { k, text };
    await frames(page, 1);
  }
}

// Where the shown UI element at `path` sits, in CSS pixels; null while hidden.
export async function rectOf(page, path) {
  const { k, text } = await readLaidOut(page, 'busyhouse_ui_rect', ['string'], [path]);
  return text ? toRect(text, k) : null;
}

// Lines "NAME\tx y w h\tSTATE" of a page hook, as {name, rect (CSS pixels), state},
// read once two frames have gone by (so what a tap or a move asked for is laid out).
async function rectList(page, hookName) {
  await frames(page, 2);
  const { k, text } = await readLaidOut(page, hookName);
  return (text || '').split('\n').filter(Boolean).map((line) => {
    const [name, numbers, state] = line.split('\t');
    return { name, rect: toRect(numbers, k), state, k };
  });
}
// Every button a player can press now; state "clear" or "covered" (by another element of the game).
export const buttonsOf = (page) => rectList(page, 'busyhouse_ui_buttons');
// The touch controls while shown (the stick's square, each button).
export const touchControlsOf = (page) => rectList(page, 'busyhouse_touch_controls');
// {frames, seconds}: frames run and game time so far.
export async function clockOf(page) {
  const text = await hook(page, 'busyhouse_clock', ['string'], []);
  if (!text) return null;
  const [frames, seconds] = text.split(' ').map(Number);
  return { frames, seconds };
}

export async function waitFor(what, check, seconds, log) {
  const until = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < until) {
    last = await check();
    if (last) return last;
    await new Promise((ok) => setTimeout(ok, 100));
  }
  throw new Error(`${what}: not within ${seconds} s (last: ${JSON.stringify(last)})\n${(log || []).join('\n')}`);
}

export const waitForScene = (page, name, seconds, log) =>
  waitFor(`scene ${name}`, async () => ((await sceneOf(page)) === name ? name : false), seconds, log);

// A finger's tap (or with `mouse`, a click) in the middle of the shown
// element at `path`.
export async function tap(page, path, log, { mouse = false } = {}) {
  const r = await waitFor(`${path} shown`, () => rectOf(page, path), 20, log);
  const x = r.x + r.width / 2, y = r.y + r.height / 2;
  if (mouse) await page.mouse.click(x, y);
  else await page.touchscreen.tap(x, y);
}

// Closes the full-screen ad showing, if any, by its own close button (as a
// player closes it); true when there was one.
export async function closeAdIfShown(page, log) {
  const close = await adCloseOf(page);
  if (!close) return false;
  await page.touchscreen.tap(close.x + close.width / 2, close.y + close.height / 2);
  await waitFor('the ad closed', async () => !(await adCloseOf(page)), 20, log);
  return true;
}

// Taps the element at `path` until `done()` holds. The game may put up a
// full-screen ad whenever its ad rules allow (after a screen closes, a while
// into a scene), and that ad takes every tap: one up before the tap is closed
// first, and one that comes up instead of what the tap was for is closed and
// the tap made again, as a player would. Without an ad in the way one tap
// must do, within `seconds`.
export async function tapUntil(page, path, what, done, seconds, log) {
  for (let attempt = 1; ; ++attempt) {
    await closeAdIfShown(page, log);
    await tap(page, path, log);
    const outcome = await waitFor(what, async () => ((await done()) ? 'done' : (await adCloseOf(page)) ? 'ad' : false),
      seconds, log);
    if (outcome === 'done') return;
    if (attempt >= 3) throw new Error(`${what}: a full-screen ad took the tap on ${path} ${attempt} times\n${(log || []).join('\n')}`);
  }
}

// Taps the element at `path` until the scene `name` is shown (see tapUntil).
export const tapToScene = (page, path, name, seconds, log) =>
  tapUntil(page, path, `scene ${name}`, async () => (await sceneOf(page)) === name, seconds, log);

// Lets the browser draw `n` frames.
export const frames = (page, n) => page.evaluate((count) => new Promise((ok) => {
  let left = count;
  const step = () => (--left <= 0 ? ok() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

// Decodes an 8-bit RGB or RGBA PNG (as screenshots are) into {width, height, rgb}.
export function decodePng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      if (data[8] !== 8 || (data[9] !== 2 && data[9] !== 6)) throw new Error('not an 8-bit RGB(A) PNG');
      channels = data[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') idat.push(data);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 3);
  let prev = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = v & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 3 + k] = row[x * channels + k];
    [prev, row] = [row, prev];
  }
  return { width, height, rgb: out };
}

// The share of pixels (0..1) within `tolerance` of each colour [r, g, b],
// and the number of distinct colours (after dropping the low 3 bits).
export function colourShares(image, colours, tolerance = 40) {
  const counts = colours.map(() => 0);
  const distinct = new Set();
  const n = image.width * image.height;
  for (let i = 0; i < n; ++i) {
    const r = image.rgb[i * 3], g = image.rgb[i * 3 + 1], b = image.rgb[i * 3 + 2];
    distinct.add(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    colours.forEach(([cr, cg, cb], k) => {
      if (Math.abs(r - cr) <= tolerance && Math.abs(g - cg) <= tolerance && Math.abs(b - cb) <= tolerance) ++counts[k];
    });
  }
  return { shares: counts.map((c) => c / n), distinct: distinct.size };
}

// The world position [x, y, z] of the object at `path`, or null.
export async function positionOf(page, path) {
  const text = await hook(page, 'busyhouse_position', ['string', 'string'], [path]);
  return text ? text.split(' ').map(Number) : null;
}

// A finger put down at (x, y), moved by (dx, dy) in `steps`, held for `ms`,
// then lifted (CSS pixels): the way a thumb works a stick.
export async function drag(page, x, y, dx, dy, { steps = 8, ms = 0 } = {}) {
  const cdp = await page.createCDPSession();
  const at = (px, py) => [{ x: px, y: py, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(x, y) });
  for (let i = 1; i <= steps; ++i)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(x + (dx * i) / steps, y + (dy * i) / steps) });
  if (ms > 0) await new Promise((ok) => setTimeout(ok, ms));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// Frames a second the page draws over `ms` of real time.
export const frameRate = (page, ms) => page.evaluate((span) => new Promise((ok) => {
  let n = 0;
  const start = performance.now();
  const step = (t) => { ++n; if (t - start >= span) ok((n * 1000) / (t - start)); else requestAnimationFrame(step); };
  requestAnimationFrame(step);
}), ms);

// The close button of the full-screen ad showing (CSS pixels), or null.
export async function adCloseOf(page) {
  const { k, text } = await readLaidOut(page, 'busyhouse_ad_close');
  return text ? toRect(text, k) : null;
}

// Every text shown now, with the height of its letters: [{name, rect, size}]
// in CSS pixels ("label: TEXT" for the labels drawn over the scene).
export async function textsOf(page) {
  const lines = await rectList(page, 'busyhouse_ui_texts');
  return lines.map(({ name, rect, state, k }) => ({ name, rect, size: Number(state) * k }));
}

// A finger held on the move pad's stick at `stick` (its square, CSS pixels)
// and pushed, as a thumb does, towards each place of `route` ([x, z] on the
// floor) in turn: every few frames it reads where the mother stands and
// where the camera looks at her from, and tilts the stick that way. Ends
// when `arrived()` is true; fails when she stops getting nearer for
// `stuckSeconds` or the whole walk takes more than `seconds`.
export async function walkWithStick(page, stick, route, { arrived, reach = 0.45, seconds = 90, stuckSeconds = 6, log } = {}) {
  const cdp = await page.createCDPSession();
  const cx = stick.x + stick.width / 2, cy = stick.y + stick.height / 2, push = stick.width * 0.4;
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 7, radiusX: 6, radiusY: 6, force: 1 }] });
  const flat = (p) => [p[0], p[2]];
  const trail = [];
  const until = Date.now() + seconds * 1000;
  let leg = 0, best = Infinity, bestAt = Date.now();
  await touch('touchStart', cx, cy);
  try {
    for (;;) {
      if (await arrived()) return trail;
      const mother = await positionOf(page, '/Mother'), camera = await positionOf(page, '/MainCamera');
      if (!mother || !camera) throw new Error('the mother or the camera is missing from the scene');
      const [mx, mz] = flat(mother);
      trail.push(`${mx.toFixed(2)},${mz.toFixed(2)}`);
      const [gx, gz] = route[Math.min(leg, route.length - 1)];
      const distance = Math.hypot(gx - mx, gz - mz);
      if (distance < reach && leg < route.length - 1) {
        ++leg;
        best = Infinity;
        continue;
      }
      if (distance < best - 0.05) { best = distance; bestAt = Date.now(); }
      const where = `at ${mx.toFixed(2)},${mz.toFixed(2)} on the way to ${gx},${gz} (place ${leg + 1} of ${route.length})`;
      if (Date.now() - bestAt > stuckSeconds * 1000) throw new Error(`she got no nearer for ${stuckSeconds} s ${where}\n${trail.join(' ')}\n${(log || []).join('\n')}`);
      if (Date.now() > until) throw new Error(`the walk took more than ${seconds} s ${where}\n${(log || []).join('\n')}`);
      // The stick pushes her along the camera's view, flattened onto the
      // floor (up on the stick), and to its right (right on the stick).
      let fx = mx - camera[0], fz = mz - camera[2];
      const fl = Math.hypot(fx, fz) || 1;
      fx /= fl; fz /= fl;
      const dx = (gx - mx) / (distance || 1), dz = (gz - mz) / (distance || 1);
      const ahead = dx * fx + dz * fz, right = dx * fz - dz * fx;
      await touch('touchMove', cx + right * push, cy - ahead * push);
      await frames(page, 3);
    }
  } finally {
    await touch('touchEnd', cx, cy);
    await cdp.detach();
  }
}
