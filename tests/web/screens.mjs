// What the phone tests check on every screen of the page, upright or held
// sideways: each button a player can press is at least 44 CSS pixels, on the
// screen and reached by a tap; text reads at 16 CSS pixels or more; a
// full-screen ad is closed by its own button, as a player closes it. And
// level 1 walked to its end with the move pad.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import * as P from './page.mjs';

export const kSmallest = 44;  // CSS pixels a finger needs
export const kSmallestText = 16;  // CSS pixels of body text

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// `screen` is {width, height} in CSS pixels; screenshots go to `shots` as
// `${prefix}-NAME.png`.
export function screenChecks(page, screen, { shots, prefix, log }) {
  const inside = (r) => r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= screen.width + 0.5 && r.y + r.height <= screen.height + 0.5;
  const describe = (name, r) => `${name} (${r.width.toFixed(1)}x${r.height.toFixed(1)} at ${r.x.toFixed(1)},${r.y.toFixed(1)})`;

  // What the page itself shows at the middle of `r` (the canvas, or one of its own elements).
  const pageElementAt = (r) => page.evaluate((x, y) => {
    const e = document.elementFromPoint(x, y);
    return e ? e.id || e.tagName : null;
  }, r.x + r.width / 2, r.y + r.height / 2);

  async function shoot(name) {
    await writeFile(join(shots, `${prefix}-${name}.png`), await page.screenshot());
  }

  async function closeAd(where) {
    const close = await P.adCloseOf(page);
    if (!close) return;
    await shoot(`${where}-ad`);
    assert.ok(close.width >= kSmallest && close.height >= kSmallest && inside(close),
      `${where}: the ad's close button ${describe('', close)} is too small or off the screen`);
    await page.touchscreen.tap(close.x + close.width / 2, close.y + close.height / 2);
    await P.waitFor(`${where}: the ad closed`, async () => !(await P.adCloseOf(page)), 20, log);
    await P.frames(page, 5);
  }

  // Every button a player can press on this screen: big enough, on the
  // screen, reached by a tap (or behind a panel that covers the whole
  // screen); with `texts`, every text shown at least 16 CSS pixels high.
  // Returns the buttons a tap reaches.
  async function checkButtons(name, { least = 1, texts = false } = {}) {
    await P.frames(page, 5);
    await closeAd(name);
    await shoot(name);
    const buttons = await P.buttonsOf(page);
    assert.ok(buttons.length >= least, `${name}: ${buttons.length} buttons, expected ${least} or more\n${log.join('\n')}`);
    const reachable = [];
    for (const b of buttons) {
      const where = `${name}: ${describe(b.name, b.rect)}`;
      assert.ok(b.rect.width >= kSmallest && b.rect.height >= kSmallest, `${where} is smaller than ${kSmallest} CSS pixels`);
      assert.ok(inside(b.rect), `${where} is not inside the ${screen.width}x${screen.height} screen`);
      if (b.state === 'clear') {
        assert.equal(await pageElementAt(b.rect), 'canvas', `${where} lies under an element of the page`);
        reachable.push(b);
        continue;
      }
      // Only a panel over the whole screen (a briefing, the pause screen) may
      // hide a button, or the other face of a two-state switch (Music: On over
      // Music: Off, in the same place).
      const by = b.state.replace(/^covered /, '');
      const cover = by.startsWith('/') ? await P.rectOf(page, by) : null;
      const screenWide = cover && cover.width >= screen.width - 1 && cover.height >= screen.height - 1;
      const sameFace = cover && buttons.some((o) => o.name === by) &&
        ['x', 'y', 'width', 'height'].every((k) => Math.abs(cover[k] - b.rect[k]) < 1);
      assert.ok(screenWide || sameFace, `${where} is covered by ${by}`);
    }
    assert.ok(reachable.length >= 1, `${name}: no button can be reached`);
    if (texts) {
      const shown = await P.textsOf(page);
      assert.ok(shown.length >= 1, `${name}: no text is shown`);
      const small = shown.filter((t) => t.size < kSmallestText - 0.05);
      assert.deepEqual(small.map((t) => `${t.name}: ${t.size.toFixed(1)} px`), [],
        `${name}: text under ${kSmallestText} CSS pixels`);
    }
    return reachable;
  }

  // The move pad and run button in play: shown, big enough, clear of every
  // button and banner. Returns them.
  async function checkTouchControls(buttons) {
    const controls = await P.waitFor('the touch controls', async () => {
      const c = await P.touchControlsOf(page);
      return c.length >= 2 ? c : null;
    }, 20, log);
    for (const c of controls) {
      const where = describe(c.name, c.rect);
      assert.equal(c.state, 'clear', `${where} is covered`);
      assert.ok(c.rect.width >= kSmallest && c.rect.height >= kSmallest, `${where} is smaller than ${kSmallest} CSS pixels`);
      assert.ok(inside(c.rect), `${where} is not inside the screen`);
      assert.equal(await pageElementAt(c.rect), 'canvas', `${where} lies under an element of the page`);
      for (const b of buttons) assert.ok(!overlap(c.rect, b.rect), `${where} overlaps the button ${b.name}`);
    }
    return controls;
  }

  return { shoot, closeAd, checkButtons, checkTouchControls };
}

// Walks level 1 (the first tile of the grid) from her start to its finish
// point with the move pad alone: through the children's bedroom door, which
// the test finds where the game has it, to the finish point that the level's
// arrow points at. Resolves once the complete screen is up.
export async function walkLevel1ToItsEnd(page, log) {
  const stick = (await P.touchControlsOf(page)).find((c) => c.name === 'stick');
  assert.ok(stick, 'the move pad is shown');
  const door = await P.positionOf(page, '/Fixtures/Doors/KidsRoomDoor');
  const finish = await P.positionOf(page, '/FinishPoint');
  assert.ok(door && finish, 'the bedroom door and the finish point are in the scene');
  // In front of the doorway, through it, then on to the finish.
  const route = [[door[0], door[2] - 1.2], [door[0], door[2] + 1.2], [finish[0], finish[2]]];
  await P.walkWithStick(page, stick.rect, route, {
    arrived: async () => !!(await P.rectOf(page, '/UI/CompletePanel/Card/NextButton')),
    log,
  });
}
