// The page around the game (put before the generated loader). It
//  - turns the address's query into the command line (?fresh&level=2 -> --fresh --level 2),
//  - mounts the player's data folder on IndexedDB before the game starts and copies it back after
//    every committed write (Module.nudgeSyncStorage, called by the game) and when the page hides,
//  - resumes the sound on the first touch, click or key (browsers start audio suspended),
//  - shows the loading state until the first frame.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var dataDir = '/data';
  var params = new URLSearchParams(location.search);
  var args = [];
  params.forEach(function (value, key) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  Module.setStatus = function (text) { if (status) status.textContent = text || ''; };
  Module.print = function (t) { console.log(t); };
  Module.printErr = function (t) { console.log(t); };
  Module.nudgeSyncsDone = 0;
  Module.nudgeStorageReady = false;

  var syncing = false, again = false, queued = false;
  function syncNow() {
    queued = false;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.log('[Error] the saved game could not be stored in the browser: ' + err);
      else Module.nudgeSyncsDone++;
      if (again) { again = false; syncNow(); }
    });
  }
  // After the current task: a frame's commits go in one copy.
  Module.nudgeSyncStorage = function () {
    if (!Module.nudgeStorageReady || queued) return;
    queued = true;
    setTimeout(syncNow, 0);
  };
  // Idle means no copy running or waiting (tests wait for it before closing the browser).
  Module.nudgeStorageIdle = function () { return !syncing && !queued && !again; };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.NUDGE_PREFS = dataDir + '/prefs.db';
    ENV.NUDGE_CONTENT_DIR = '/content';
    Module.FS = FS;
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('nudge-data');
    FS.syncfs(true, function (err) {
      if (err) console.log('[Error] the saved game could not be read from the browser: ' + err);
      Module.nudgeStorageReady = true;
      removeRunDependency('nudge-data');
    });
  });
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () { Module.setStatus(''); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.nudgeSyncStorage();
  });
  window.addEventListener('pagehide', function () { Module.nudgeSyncStorage(); });

  // Sound: resumed inside the first gesture, which is what phone browsers demand.
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  Module.nudgeAudioState = function () { var c = audioContext(); return c ? c.state : 'none'; };
  function unlock() {
    var c = audioContext();
    if (c && c.state !== 'running') c.resume();
  }
  ['touchstart', 'touchend', 'pointerdown', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlock, { capture: true, passive: true });
  });
})();
