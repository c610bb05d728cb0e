// Petal Press in a browser page: what the game needs from the page, linked in before the game's
// own JavaScript (emcc --pre-js). The page (page.js) sets up Module before this runs.

// The game's data comes in parts (web/Parts.py), screen by screen: a 4-byte length, a JSON index
// ([[path, offset, bytes], ...]) and the files' bytes. The first part is unpacked before the game
// starts; the page hands in the later ones as they arrive.
Module.petalpressUnpack = function (buffer) {
  var head = new DataView(buffer, 0, 4).getUint32(0, true);
  var index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, head)));
  var start = 4 + head;
  index.forEach(function (entry) {
    var path = entry[0], slash = path.lastIndexOf('/');
    if (slash > 0) FS.mkdirTree(path.substring(0, slash));
    FS.writeFile(path, new Uint8Array(buffer, start + entry[1], entry[2]));
  });
  return index.length;
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  (Module.petalpressFirstParts || []).forEach(Module.petalpressUnpack);
  Module.petalpressFirstParts = null;
  // Settings and saved magazines live in the browser's IndexedDB. The folder is filled from it
  // before the game starts and copied back with every change the game makes (petalpressShared).
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('petalpress-data-folder');
  FS.syncfs(true, function (e) {
    if (e) err('Cannot read the saved games from the browser storage: ' + e);
    removeRunDependency('petalpress-data-folder');
  });
  // Files a test harness hands the game (a script, say), before it reads them.
  var files = (Module.petalpressFiles || {});
  Object.keys(files).forEach(function (path) {
    var slash = path.lastIndexOf('/');
    if (slash > 0) FS.mkdirTree(path.substring(0, slash));
    FS.writeFile(path, files[path]);
  });
});

// Another tab of the game on the same site shares the storage. So every change of the data folder
// runs while this tab alone may change it (the Web Locks API, across the site's tabs; in order
// within this one): the folder is first brought up to what the storage holds (the other tabs'
// changes), then the game makes its change, then the folder is copied back, and only then may
// the next change begin. The other tabs are told, and take the new files in.
(function () {
  var queue = Promise.resolve();
  var busy = 0;  // changes waiting or running
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('petalpress-data') : null;
  var sync = function (fromStorage) {
    return new Promise(function (done, failed) {
      FS.syncfs(fromStorage, function (e) { if (e) failed(e); else done(); });
    });
  };
  var locked = function (work) {
    busy++;
    var run = function () {
      // NOTE: where a page has no Web Locks (an old browser, a page not served securely), the
      // tabs are not kept apart, but this tab's own changes still come one at a time.
      return navigator.locks ? navigator.locks.request('petalpress-data', work) : work();
    };
    var p = queue.then(run, run);
    queue = p.catch(function () {});
    return p.then(function (v) { busy--; return v; }, function (e) { busy--; throw e; });
  };
  var kept = function () {
    if (channel) channel.postMessage('changed');
    if (Module.onPersisted) Module.onPersisted(true);
  };
  // The game asks for change `id` (a save, a delete, the settings); it runs the change itself
  // when told (_petalpress_shared_run) and hears whether its files reached the storage.
  Module.petalpressShared = function (id) {
    locked(function () {
      return sync(true)
        .then(function () {
          Module._petalpress_shared_run(id);
          return sync(false);
        })
        .then(function () { return true; }, function (e) {
          err('Cannot keep the saved games in the browser storage: ' + e);
          return false;
        })
        .then(function (stored) {
          Module._petalpress_shared_done(id, stored ? 1 : 0);
          if (stored) kept();
          // What the game shows may follow from it: frames stopped while nothing was due start again.
          if (Module._petalpress_wake) Module._petalpress_wake();
        });
    });
  };
  // A file of the folder changed outside a change: copied to the storage all the same.
  Module.petalpressPersist = function () {
    locked(function () {
      return sync(false).then(kept, function (e) { err('Cannot keep the saved games in the browser storage: ' + e); });
    });
  };
  Module.petalpressPersisting = function () { return busy > 0; };
  // Another tab changed the folder: this tab's copy follows, so that its archive shows it.
  if (channel) channel.onmessage = function () { locked(function () { return sync(true); }); };
})();

// Browsers keep sound off until the player touches the page. SDL opens the audio device at start
// and hands its context here; the first tap (a touch ending, a click or a key) starts it. A hidden
// tab is silent.
// NOTE: SDL calls this by name; emscripten's own library has it only in later versions.
function autoResumeAudioContext(ctx) {
  var kinds = ['pointerup', 'touchend', 'click', 'keydown'];
  var start = function () {
    if (ctx.state === 'running' || ctx.state === 'closed') {
      kinds.forEach(function (k) { document.removeEventListener(k, start, true); });
      return;
    }
    if (!document.hidden) ctx.resume();
  };
  kinds.forEach(function (k) { document.addEventListener(k, start, true); });
  document.addEventListener('visibilitychange', function () {
    if (ctx.state === 'closed') return;
    if (document.hidden) ctx.suspend();
    else if (!navigator.userActivation || navigator.userActivation.hasBeenActive) ctx.resume();
  });
}

// A photo or an exported magazine, offered as a download (a browser has no picture gallery).
Module.petalpressDownload = function (file, name) {
  var bytes;
  try { bytes = FS.readFile(file); } catch (e) { return 0; }
  var url = URL.createObjectURL(new Blob([bytes], { type: /\.png$/i.test(name) ? 'image/png' : 'application/octet-stream' }));
  var a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  try { FS.unlink(file); } catch (e) { /* kept, then */ }
  if (Module.onDownload) Module.onDownload(name, bytes.length);
  return 1;
};

// The game's frames stop while it has nothing due (src/app/FrameLoopBrowser.cpp). Whatever may
// change what it shows starts them again: its input (the events SDL listens to), a change of size
// or of the connection, a change of the saved games finished, the timer of its next deadline and
// the page shown again. A hidden page gets no animation frames, so what the game must do then
// (keep the settings) cannot wait for one.
Module.petalpressWatchPage = function () {
  var wake = function () { Module._petalpress_wake(); };
  var timer = null;
  Module.petalpressWakeIn = function (ms) {
    if (timer !== null) clearTimeout(timer);
    timer = ms < 0 ? null : setTimeout(function () { timer = null; wake(); }, Math.ceil(ms));
  };
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend', 'touchcancel',
   'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup'].forEach(function (kind) {
    document.addEventListener(kind, wake, { capture: true, passive: true });
  });
  ['resize', 'focus', 'blur', 'orientationchange', 'online', 'offline'].forEach(function (kind) { window.addEventListener(kind, wake); });
  document.addEventListener('visibilitychange', function () {
    Module._petalpress_page_shown(document.visibilityState === 'hidden' ? 0 : 1);
  });
  window.addEventListener('pagehide', function () { Module._petalpress_page_leaving(); });
};
