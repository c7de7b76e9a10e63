// The page's figures, as bench lines (lower is better):
//   web_page_bytes      what a phone downloads: html + js + wasm + data, gzip-compressed as served
//   web_first_level_ms  navigation to level 1's start screen drawn (median of 3 fresh browsers)
//   web_frame_ratio     mean frame of level 1 replayed in the page over the desktop's frame_full
//   node tests/web/web_bench.js PAGE_DIR NATIVE_FRAME_FULL_MS
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const d = require('./page_driver.js');

const [pageDir, nativeMs] = process.argv.slice(2);
const line = (name, value, unit, goal) => console.log(`bench=${name} value=${value} unit=${unit} goal=${goal}`);

async function firstLevelMs(base) {
  const profile = d.newProfile('bench');
  const ctx = await d.launch(profile);
  try {
    const page = ctx.pages()[0] || await ctx.newPage();
    await page.goto(base + '?skip-loading', { waitUntil: 'commit' });
    // Checked once per animation frame in the page: the first frame that shows the start screen.
    return await page.waitForFunction(() => {
      if (typeof Module === 'undefined' || !Module.calledRun || !Module._nudge_page_query) return false;
      const q = JSON.parse(Module.ccall('nudge_page_query', 'string', ['string'], ['{}']));
      return q.state.views.includes('LevelStart') && q.frame > 0 ? performance.now() : false;
    }, null, { polling: 'raf', timeout: 30000 }).then(h => h.jsonValue());
  } finally {
    await ctx.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function frameMs(base) {
  const profile = d.newProfile('bench');
  const ctx = await d.launch(profile);
  try {
    const page = ctx.pages()[0] || await ctx.newPage();
    // The game replays the level's solution itself, as the desktop bench does.
    await page.goto(base + '?skip-loading&fresh&input=/content/levels/level_01_basket.solution.json');
    const done = await d.waitFor(page, 'level 1 complete', d.showing('Complete'), 30000);
    const end = await d.waitFor(page, 'a second after', q => q.frame >= done.frame + 60, 5000);
    return end.frameSeconds * 1000 / end.frame;
  } finally {
    await ctx.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

(async () => {
  let bytes = 0;
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data'])
    bytes += zlib.gzipSync(fs.readFileSync(path.join(pageDir, f)), { level: 9 }).length;
  const server = await d.serve(pageDir, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    const times = [];
    for (let i = 0; i < 3; i++) times.push(await firstLevelMs(base));
    times.sort((a, b) => a - b);
    const web = await frameMs(base);
    console.error(`web bench: first level ${times.map(t => t.toFixed(0)).join(', ')} ms; page frame ${web.toFixed(3)} ms, ` +
                  `desktop frame_full ${Number(nativeMs).toFixed(3)} ms`);
    line('web_page_bytes', bytes, 'bytes', 4 * 1024 * 1024);
    line('web_first_level_ms', times[1].toFixed(0), 'ms', 2000);
    line('web_frame_ratio', (web / Number(nativeMs)).toFixed(3), 'ratio', 1.5);
  } finally {
    server.close();
  }
})().catch(e => {
  console.error(`web bench: FAILED: ${e.message}`);
  process.exit(1);
});
