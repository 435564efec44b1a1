// Plays the page in headless Chromium as a phone would: 390 x 844, touch only. Buys a gear,
// drags it to the drive gear with one finger, waits until money rises, reloads the page and
// expects the money and the gear back. Screenshots go to OUT_DIR.
//   node reload.mjs URL OUT_DIR
// CHROMIUM names the browser (default: chromium on PATH); PLAYWRIGHT_CORE the module folder.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error('usage: node reload.mjs URL OUT_DIR');
  process.exit(2);
}
const require = createRequire(import.meta.url);
const { chromium } = require(process.env.PLAYWRIGHT_CORE || 'playwright-core');
const executablePath =
  process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

const browser = await chromium.launch({
  executablePath,
  headless: true,
  args: [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
  ],
});
const context = await browser.newContext({
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
});
const errors = [];
function watch(p) {
  p.on('pageerror', (e) => errors.push(String(e)));
  p.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
    if (process.env.VERBOSE) console.log('page:', m.text());
  });
  return p;
}
let page = watch(await context.newPage());
const cdp = await context.newCDPSession(page);

const state = () => page.evaluate(() => window.cogmill.state());
const money = (s) => s.records.PlayerInfo.WorldInfos[s.records.PlayerInfo.CurrentWorldId - 1].Money;
const toPage = (p) => page.evaluate(([x, y]) => window.cogmill.toPage(x, y), p);

async function waitFor(what, fn, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > until) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The page up: its first frame drawn, then the world board with the main panel.
async function open(load) {
  await load();
  const firstFrameMs = await waitFor('the first frame', () => page.evaluate(() => window.cogmill?.firstFrameMs), 60);
  console.log(`first frame ${Math.round(firstFrameMs)} ms after the page load began`);
  return waitFor('the main screen', async () => {
    const s = await state();
    return s && s.floor && s.floor.driveGear && s.ui && s.ui.MainPanel ? s : null;
  }, 60);
}

async function touch(type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}
// One finger from a to b (reference-screen points) in `steps` moves. With `second`, another
// finger lands at that point a few moves in, wanders off and lifts before the first one.
async function drag(a, b, steps = 12, second = null) {
  const [x0, y0] = await toPage(a);
  const [x1, y1] = await toPage(b);
  const other = second ? await toPage(second) : null;
  await touch('touchStart', [{ x: x0, y: y0, id: 1 }]);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    const first = { x: x0 + (x1 - x0) * t, y: y0 + (y1 - y0) * t, id: 1 };
    // (CDP: a point missing from a touchMove is lifted; touchEnd lifts them all)
    if (other && i === 3) await touch('touchStart', [first, { x: other[0], y: other[1], id: 2 }]);
    else if (other && i > 3 && i < 9) await touch('touchMove', [first, { x: other[0] + 10 * i, y: other[1] - 20 * i, id: 2 }]);
    else await touch('touchMove', [first]);
    await page.waitForTimeout(40);
  }
  await page.waitForTimeout(150);
  await touch('touchEnd', []);
}
async function tap(p) {
  const [x, y] = await toPage(p);
  await touch('touchStart', [{ x, y, id: 1 }]);
  await page.waitForTimeout(80);
  await touch('touchEnd', []);
}

try {
  let s = await open(() => page.goto(url + '?stats'));
  check(s.floor.gears.length === 0, 'a new save starts with an empty board');
  check(await page.evaluate(() => !(typeof AL !== 'undefined' && AL.currentCtx)), 'no sound before the first touch');

  // The bottom row stands on the bottom edge of the game's screen, as tall as the phone makes it.
  const below1920 = (await page.evaluate(() => Module._cogmill_reference_height())) - 1920;
  check(below1920 > 0, `the page lays the game out on the phone's taller screen (${below1920 + 1920} high)`);
  // Buy a gear: the purchase widget sits at the bottom centre of the screen.
  await tap([540, 1862 + below1920]);
  s = await waitFor('the bought gear on its slot', async () => {
    const t = await state();
    return t.floor.gears.length === 1 && t.floor.gears[0].onSlot ? t : null;
  }, 40);
  const sound = await page.evaluate(() => typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx.state);
  check(sound === 'running', `the first touch started the sound (audio context ${sound})`);
  const slot = s.floor.slots.find((x) => x.gear === s.floor.gears[0].name).screen;
  const drive = s.floor.driveGear.screen;

  // A second finger landing on the board during the drag and wandering off is ignored: the
  // first one keeps the gear and drops it by the drive gear.
  await drag(slot, [drive[0] + 53, drive[1] + 71], 12, [300, 1300]);
  s = await waitFor('the gear linked to the drive gear', async () => {
    const t = await state();
    const g = t.floor.gears[0];
    return g && !g.onSlot && g.active ? t : null;
  }, 40).catch(() => null);
  if (!check(s !== null, 'one finger dragged the gear next to the drive gear, a second finger ignored; it turns'))
    throw new Error('no gear linked');
  const before = money(s);
  s = await waitFor('money to rise', async () => {
    const t = await state();
    return money(t) > before ? t : null;
  }, 120);
  const gearBefore = s.floor.gears[0];
  const moneyBefore = money(s);
  check(moneyBefore > before, `money rose from ${before} to ${moneyBefore}`);
  // Hiding the page (a phone locked, another tab) saves and copies to the browser's storage.
  const copies = await page.evaluate(() => window.cogmill.saves);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const hidden = await waitFor('the copy on hiding', () => page.evaluate((n) => window.cogmill.saves > n, copies), 10)
    .catch(() => false);
  check(hidden, 'hiding the page saved to the browser storage');
  await page.evaluate(() => {
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const scroll = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
  check(scroll[0] === 0 && scroll[1] === 0 && scroll[2] === 1, `the page neither scrolled nor zoomed (${scroll})`);
  const menu = await page.evaluate(() => {
    const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    document.getElementById('canvas').dispatchEvent(e);
    return e.defaultPrevented;
  });
  check(menu, 'a long press shows no context menu');
  await page.screenshot({ path: path.join(outDir, 'web-before-reload.png') });

  s = await open(() => page.reload());
  const after = money(s);
  check(after >= moneyBefore, `after the reload the money is kept: ${after} >= ${moneyBefore}`);
  const g = s.floor.gears[0];
  check(s.floor.gears.length === 1 && g && g.lv === gearBefore.lv && !g.onSlot,
    `after the reload the gear (level ${gearBefore.lv}) is still on the board`);
  await waitFor('the restored gear turning', async () => (await state()).floor.gears[0]?.active, 10)
    .then(() => check(true, 'the restored gear is linked and turns'))
    .catch(() => check(false, 'the restored gear is linked and turns'));
  const saves = await page.evaluate(() => [window.cogmill.saves, window.cogmill.saveErrors]);
  check(saves[1] === 0, `no save failed in the browser storage (${saves[0]} written since the reload)`);
  await page.waitForTimeout(1500);
  const statsLine = await page.evaluate(() => document.getElementById('stats').textContent);
  check(/^frame \d+\.\d ms/.test(statsLine), `?stats shows the frame time: "${statsLine}"`);
  await page.screenshot({ path: path.join(outDir, 'web-after-reload.png') });

  // The canvas follows the window: a larger phone, then back.
  await page.setViewportSize({ width: 430, height: 932 });
  const size = await waitFor('the canvas to follow the new size', () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    return c.width === 860 && c.height === 1864 ? [c.width, c.height] : null;
  }), 10).catch(() => null);
  check(size !== null, `the canvas follows a resize at the pixel ratio (${size})`);
  await page.setViewportSize({ width: 390, height: 844 });

  // The rewarded-video stand-in: the income upgrade's video button opens the break with its
  // countdown, which ends by itself.
  await page.waitForTimeout(300);
  await tap([180, 1840 + below1920]);
  const ad = await waitFor('the video break', async () => (await state()).ads.showing, 10).catch(() => null);
  if (!check(ad !== null, `a video button opens the break (${ad && ad.placement})`)) {
    await page.screenshot({ path: path.join(outDir, 'web-failure.png') });
  } else {
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(outDir, 'web-video-break.png') });
    const over = await waitFor('the break to end', async () => (await state()).ads.showing === null, 30)
      .catch(() => false);
    check(over, 'the break counts down and closes');
  }

  // The browser's storage refusing the save (as a full disk would): the player is told with the
  // game's own warning, the game keeps trying, and the warning goes once a save lands again. Both
  // roads fail: the copy sent at once when the page is left, and the ordinary one when it is back.
  const expectedErrors = errors.length;
  await page.evaluate(() => {
    window.realPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('the test fills the storage', 'QuotaExceededError');
    };
    window.dispatchEvent(new Event('pagehide'));
    window.dispatchEvent(new Event('pageshow'));
  });
  s = await waitFor('the save warning', async () => {
    const t = await state();
    return t.save.warning ? t : null;
  }, 20).catch(() => null);
  check(s !== null && s.save.failing && /fills the storage/.test(s.save.error),
    `a save the browser refuses shows "Progress cannot be saved" (${s && s.save.error})`);
  await page.screenshot({ path: path.join(outDir, 'web-save-failed.png') });
  const failed = await page.evaluate(() => window.cogmill.saveErrors);
  check(failed >= 2, `both the leaving copy and the ordinary one failed (${failed} failed copies)`);
  await page.evaluate(() => (IDBObjectStore.prototype.put = window.realPut));
  s = await waitFor('the warning to go after a retry', async () => {
    const t = await state();
    return !t.save.warning && !t.save.failing ? t : null;
  }, 20).catch(() => null);
  check(s !== null, 'the game retried by itself and the warning went once the save landed');
  // only the failure's own lines were errors
  const stray = errors.splice(expectedErrors).filter((e) => !/browser storage|could not be kept|fills the storage/.test(e));
  errors.push(...stray);

  // A saved game the browser cannot read is never written over: the player is told, every save
  // of that page is refused, and the next page that can read it finds the progress as it was.
  await page.close({ runBeforeUnload: true });
  page = watch(await context.newPage());
  const unreadableErrors = errors.length;
  await page.addInitScript(() => {
    IDBObjectStore.prototype.getAll = function () {
      throw new DOMException('the test breaks the read', 'UnknownError');
    };
  });
  s = await open(() => page.goto(url));
  const told = await page.evaluate(() => getComputedStyle(document.getElementById('notice')).display !== 'none' &&
    document.getElementById('notice').textContent);
  check(!!told && s.floor.gears.length === 0, `an unreadable save is told ("${told}") and the game starts empty`);
  await page.evaluate(() => {
    window.dispatchEvent(new Event('pagehide'));
    window.dispatchEvent(new Event('pageshow'));
  });
  s = await waitFor('the save warning', async () => ((await state()).save.warning ? await state() : null), 20)
    .catch(() => null);
  check(s !== null, 'its saves are refused with "Progress cannot be saved"');
  await page.close({ runBeforeUnload: true });
  errors.splice(unreadableErrors);  // that page's errors were the point
  page = watch(await context.newPage());
  s = await open(() => page.goto(url));
  check(money(s) >= moneyBefore && s.floor.gears.length === 1,
    `the next page finds the save as it was: money ${money(s)} >= ${moneyBefore}, ${s.floor.gears.length} gear`);
} catch (e) {
  check(false, e.message);
  await page.screenshot({ path: path.join(outDir, 'web-failure.png') }).catch(() => {});
}
check(errors.length === 0, `no error in the page${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
await browser.close();
console.log(failures.length ? `${failures.length} check(s) failed` : 'all checks passed');
process.exit(failures.length ? 1 : 0);
