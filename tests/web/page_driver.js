// Shared by the browser tests and the page bench: serves the page, starts Debian's chromium through
// playwright-core (never a downloaded browser), asks the running game where things are, and
// touches the page the way a finger does.
'use strict';
const { chromium } = require('playwright-core');
const { execSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('../../scripts/web-serve.js');

const chromiumPath = () => execSync('command -v chromium').toString().trim();
const browserArgs = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
                     '--disable-quic', '--no-sandbox',
                     // as on a phone: sound only after a gesture
                     '--autoplay-policy=user-gesture-required', '--disable-features=Translate,MediaRouter'];

// A portrait phone screen at the game's own size; scale 1 so that page pixels are game pixels.
const phone = { viewport: { width: 540, height: 960 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };

async function launch(profileDir, options = {}) {
  return chromium.launchPersistentContext(profileDir, {
    executablePath: chromiumPath(), headless: true, args: browserArgs, ...phone, ...options,
  });
}

function newProfile(label) { return fs.mkdtempSync(path.join(os.tmpdir(), `nudge-web-${label}-`)); }

// The game's answer to a query (see nudge_page_query): screens, progress, points on the page.
async function query(page, request = {}) {
  const text = await page.evaluate(r => (typeof Module !== 'undefined' && Module.calledRun && Module._nudge_page_query)
    ? Module.ccall('nudge_page_query', 'string', ['string'], [r]) : null, JSON.stringify(request));
  return text ? JSON.parse(text) : null;
}

async function waitFor(page, what, test, timeoutMs = 20000, request = {}) {
  const t0 = Date.now();
  let last = null;
  while (Date.now() - t0 < timeoutMs) {
    last = await query(page, request).catch(() => null);
    if (last && test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}; last answer: ${JSON.stringify(last)}`);
}

const showing = view => q => q.state.views.includes(view);

// Waits until every copy of the saved game to IndexedDB has finished.
async function waitStored(page) {
  await page.waitForFunction(() => Module.nudgeStorageIdle && Module.nudgeStorageIdle(), null, { timeout: 10000 });
}

// Finger input through the DevTools protocol (playwright's touchscreen only taps).
async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, p) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
  return { down: p => send('touchStart', p), move: p => send('touchMove', p), up: () => send('touchEnd', null) };
}

async function pointOf(page, target) {
  const q = await query(page, typeof target === 'string' ? { object: target } : { world: target });
  if (!q || !q.point) throw new Error(`${JSON.stringify(target)} is not on the screen`);
  return q.point;
}

// Replays a level's solution file as touches: the first action (the start target) now, the others
// at their times after it, in real time, each world point placed where the game shows it then.
async function playSolution(page, solution) {
  const f = await fingers(page);
  const actions = solution.actions;
  const t0 = Date.now(), base = actions[0].t;
  for (const a of actions) {
    const wait = (a.t - base) * 1000 - (Date.now() - t0);
    if (wait > 0) await page.waitForTimeout(wait);
    const at = a.object || a.world;
    if (a.type === 'click') {
      const p = await pointOf(page, at);
      await f.down(p);
      await f.up();
    } else if (a.type === 'down') {
      await f.down(await pointOf(page, at));
    } else if (a.type === 'move') {
      await f.move(await pointOf(page, at));
    } else if (a.type === 'up') {
      await f.up();
    }
  }
}

// --- PNG pictures (8-bit RGB or RGBA, not interlaced: what chromium and the game write).
function readPng(file) {
  const buf = fs.readFileSync(file);
  let pos = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), kind = buf.toString('latin1', pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4); type = data[9];
      if (data[8] !== 8 || data[12] !== 0 || (type !== 2 && type !== 6)) throw new Error(`${file}: unsupported PNG`);
    } else if (kind === 'IDAT') idat.push(data);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let v = 0;
      if (filter === 1) v = a; else if (filter === 2) v = b; else if (filter === 3) v = (a + b) >> 1;
      else if (filter === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v = pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[i] = (line[i] + v) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let ch = 0; ch < 3; ch++) out[(y * width + x) * 4 + ch] = line[x * bpp + ch];
      out[(y * width + x) * 4 + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixels: out };
}

// How far two pictures of one size are apart: the mean difference per channel (0-255) and the
// share of pixels where some channel differs by more than 64.
function compare(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return { mean: 255, far: 1, why: `sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}` };
  let sum = 0, far = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    let worst = 0;
    for (let ch = 0; ch < 3; ch++) {
      const d = Math.abs(a.pixels[i + ch] - b.pixels[i + ch]);
      sum += d;
      if (d > worst) worst = d;
    }
    if (worst > 64) far++;
  }
  const n = a.width * a.height;
  return { mean: sum / (3 * n), far: far / n };
}

module.exports = { serve, launch, newProfile, query, waitFor, showing, waitStored, fingers, pointOf, playSolution,
                   readPng, compare, phone };
