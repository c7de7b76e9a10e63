// The page in headless Chromium, played with touches as on a phone:
//   node tests/web/browser_test.js PAGE_DIR [NATIVE_NUDGE]
// One player's story in one browser profile: the first launch loads and starts level 1 with a tap
// on the start target (the sound unlocks with it), the level is solved by its solution replayed as
// touches, the progress and the settings switches survive a reload and a browser restart, and the
// home, in-game and complete screens look like the desktop build's (NATIVE_NUDGE, headless).
// Prints each stage with its time; exits 1 on the first failure.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const d = require('./page_driver.js');

const [pageDir, nativeArg] = process.argv.slice(2);
const root = path.resolve(__dirname, '../..');
const solution = JSON.parse(fs.readFileSync(path.join(root, 'content/levels/level_01_basket.solution.json'), 'utf8'));
const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'nudge-web-shots-'));
// Pictures count as the same screen within these: the clouds, the pointing hand and the sparkles
// move, and the browser's GL rasterizes edges a little differently from the desktop's renderer.
const tolerance = { mean: 8, far: 0.06 };

let t0 = Date.now();
function stage(name) {
  console.log(`web test: ${name} ok (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  t0 = Date.now();
}
function check(ok, message) { if (!ok) throw new Error(message); }

// The desktop build, headless, for the reference pictures.
function nativeRunner() {
  const candidates = [nativeArg, path.join(root, 'build/bin/nudge'), path.join(root, 'build-test/bin/nudge')];
  const bin = candidates.find(p => p && fs.existsSync(p));
  if (!bin) throw new Error('no desktop build to compare with (build/bin/nudge or build-test/bin/nudge)');
  const env = { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy', ASAN_OPTIONS: 'detect_leaks=0' };
  return args => execFileSync(bin, ['--headless', ...args], { stdio: ['ignore', 'ignore', 'pipe'], env });
}

function shot(run, name, frame, args) {
  const file = path.join(shots, `native-${name}.png`);
  run([...args, '--frames', String(frame), '--screenshot', `${frame}:${file}`]);
  return d.readPng(file);
}

// A banner takes room from the interface and, once the finger is up, from the world's frame; the
// desktop run (started past the loading scene) and the page (through it) would not load it at the
// same moment. So both sides compare pictures without banners (the no-banner ad profile).
const noBanner = ['--ad-network', 'editor', '--ad-profile', 'no-banner'];

async function sameScreen(page, name, reference) {
  const file = path.join(shots, `web-${name}.png`);
  await page.screenshot({ path: file });
  const diff = d.compare(d.readPng(file), reference);
  console.log(`web test: ${name} screen differs from the desktop's by ${diff.mean.toFixed(2)} on average, ` +
              `${(diff.far * 100).toFixed(2)}% of pixels far apart`);
  check(diff.mean <= tolerance.mean && diff.far <= tolerance.far,
        `the ${name} screen does not match the desktop's (${diff.why || 'pictures in ' + shots})`);
}

(async () => {
  const run = nativeRunner();
  const tapAt = 1.2; // seconds into the first launch: when the solution taps the start target
  const startFile = path.join(shots, 'start.json');
  fs.writeFileSync(startFile, JSON.stringify({ actions: [solution.actions[0]] }));
  const solutionFile = path.join(root, 'content/levels/level_01_basket.solution.json');
  const eventsFile = path.join(shots, 'native-events.jsonl');
  // The desktop's pictures: in game a second after the tap, complete a second after the goal, and
  // a returning player's home screen.
  const refInGame = shot(run, 'in-game', Math.round((tapAt + 1) * 60),
                         ['--fresh', '--skip-loading', ...noBanner, '--input', startFile]);
  run(['--no-render', '--fresh', '--skip-loading', ...noBanner, '--input', solutionFile, '--frames', '900', '--until',
       'OnLevelComplete', '--events-out', eventsFile]);
  const completeFrame = fs.readFileSync(eventsFile, 'utf8').split('\n').filter(Boolean).map(JSON.parse)
    .find(r => r.event === 'OnLevelComplete').frame;
  const refComplete = shot(run, 'complete', completeFrame + 60,
                           ['--fresh', '--skip-loading', ...noBanner, '--input', solutionFile]);
  const refHome = shot(run, 'home', 90, ['--fresh', '--level', '1', '--skip-loading', ...noBanner]);
  stage('desktop pictures made');

  const server = await d.serve(pageDir, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = d.newProfile('test');
  let ctx = await d.launch(profile);
  try {
    let page = ctx.pages()[0] || await ctx.newPage();
    const errors = [];
    page.on('pageerror', e => errors.push(e.message));
    // The page's own failures (the game's log lines are the desktop's and its tests' business).
    page.on('console', m => { if (/saved game could not/.test(m.text())) errors.push(m.text()); });

    // First launch, the player's way in: the loading scene, then level 1's start screen.
    let started = Date.now();
    await page.goto(base + '?ad-profile=no-banner');
    await d.waitFor(page, 'the loading scene', q => q.frame > 0, 15000);
    let q = await d.waitFor(page, 'level 1 after the loading bar', d.showing('LevelStart'), 20000);
    check(q.stored && q.progress.CompletedLevels === 0, `a first launch with a stored game: ${JSON.stringify(q)}`);
    stage(`page loaded, level 1 ready after ${((Date.now() - started) / 1000).toFixed(1)} s of loading`);

    // The start target, tapped with a finger, starts the level and unlocks the sound. (Headless
    // Chromium lets sound start without a gesture, so the test holds it back as a phone would.)
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    check(await page.evaluate(() => Module.nudgeAudioState()) === 'suspended', 'the sound could not be held back');
    const target = await d.pointOf(page, 'Start Target');
    await page.touchscreen.tap(target.x, target.y);
    q = await d.waitFor(page, 'the level to start', d.showing('InGame'), 5000);
    await page.waitForFunction(() => Module.nudgeAudioState() === 'running', null, { timeout: 5000 });
    const tapped = q.frame;
    q = await d.waitFor(page, 'a second of play', a => a.frame >= tapped + 60, 5000);
    if (q.state.views.includes('Rate')) {
      // A rate prompt over the level is put away as a player would.
      const later = await d.pointOf(page, 'RateBackButton');
      await page.touchscreen.tap(later.x, later.y);
      q = await d.waitFor(page, 'the rate prompt to close', a => !a.state.views.includes('Rate'), 5000);
      const closed = q.frame;
      await d.waitFor(page, 'the level again', a => a.frame >= closed + 30, 5000);
    }
    await sameScreen(page, 'in-game', refInGame);
    stage('a tap on the start target started level 1 and the sound');

    // The level, solved by its solution replayed as touches (the start tap is done already).
    await d.playSolution(page, { actions: solution.actions.slice(1).map(a => ({ ...a })) });
    q = await d.waitFor(page, 'the level to be complete', d.showing('Complete'), 15000);
    const done = q.frame;
    await d.waitFor(page, 'a second of the complete screen', a => a.frame >= done + 60, 5000);
    await sameScreen(page, 'complete', refComplete);
    q = await d.query(page);
    check(q.progress.CompletedLevels === 1, `progress after the level: ${JSON.stringify(q.progress)}`);
    await d.waitStored(page);
    stage('level 1 solved by touches');

    // A reload: the stored progress opens the home screen.
    await page.reload();
    q = await d.waitFor(page, 'the home screen after a reload', d.showing('Home'), 20000);
    check(q.progress.CompletedLevels === 1, `progress after a reload: ${JSON.stringify(q.progress)}`);
    stage('progress survived a reload');

    // The settings switches, switched off with taps, are stored.
    await page.goto(base + '?skip-loading&ad-profile=no-banner');
    q = await d.waitFor(page, 'the home screen', d.showing('Home'), 20000);
    const homeFrame = q.frame;
    await d.waitFor(page, 'the home screen settled', a => a.frame >= homeFrame + 90, 5000);
    await sameScreen(page, 'home', refHome);
    for (const name of ['SettingsButton', 'MusicSwitch', 'HapticSwitch']) {
      const p = await d.pointOf(page, name);
      await page.touchscreen.tap(p.x, p.y);
      await page.waitForTimeout(400);
    }
    const keys = { prefs: ['SoundState', 'MusicState', 'HapticsState'] };
    q = await d.query(page, keys);
    check(q.prefs.MusicState === 0 && q.prefs.HapticsState === 0 && q.prefs.SoundState !== 0,
          `switches after the taps: ${JSON.stringify(q.prefs)}`);
    await d.waitStored(page);
    stage('settings switches set by taps');

    // A new browser on the same profile: progress and switches are still there.
    await ctx.close();
    ctx = await d.launch(profile);
    page = ctx.pages()[0] || await ctx.newPage();
    page.on('pageerror', e => errors.push(e.message));
    await page.goto(base + '?skip-loading');
    q = await d.waitFor(page, 'the home screen after a browser restart', d.showing('Home'), 20000, keys);
    check(q.progress.CompletedLevels === 1 && q.prefs.MusicState === 0 && q.prefs.HapticsState === 0,
          `after a browser restart: ${JSON.stringify(q)}`);
    stage('progress and settings survived a browser restart');

    // A phone with a dense screen, turned to landscape: the canvas follows at the screen's pixel
    // density and the game stays letterboxed in it.
    const phone = await ctx.newPage();
    await phone.setViewportSize({ width: 390, height: 844 });
    await phone.goto(base + '?skip-loading&fresh');
    await d.waitFor(phone, 'the game', q2 => q2.frame > 5, 20000);
    const dpr = await phone.evaluate(() => devicePixelRatio);
    const size = () => phone.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    await phone.waitForFunction(r => Module.canvas.width === Math.round(390 * r), dpr, { timeout: 5000 })
      .catch(async () => { throw new Error(`portrait canvas ${await size()} at ratio ${dpr}`); });
    await phone.setViewportSize({ width: 844, height: 390 });
    await phone.waitForFunction(r => Module.canvas.width === Math.round(844 * r) && Module.canvas.height === Math.round(390 * r),
      dpr, { timeout: 5000 }).catch(async () => { throw new Error(`landscape canvas ${await size()} at ratio ${dpr}`); });
    const p = await d.pointOf(phone, 'Start Target');
    check(p.x > 844 / 2 - 390 * 540 / 960 / 2 && p.x < 844 / 2 + 390 * 540 / 960 / 2 && p.y > 0 && p.y < 390,
          `the start target outside the letterboxed game: ${JSON.stringify(p)}`);
    await phone.close();
    stage('the canvas follows resizes and orientation at the pixel density');

    check(errors.length === 0, `errors in the page:\n  ${errors.join('\n  ')}`);
    console.log('web test: all passed');
  } finally {
    await ctx.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch(e => {
  console.error(`web test: FAILED: ${e.message}`);
  process.exit(1);
});
