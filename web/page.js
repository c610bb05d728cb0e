// Starts Petal Press in the page: a loading bar while the game and its pictures download, then the
// game on the canvas. window.petalpress tells a test harness (or a curious developer) how it went.
(function () {
  'use strict';
  var started = performance.now();
  // What a test harness asks for (arguments, files such as a script) before the page loads. Never
  // read from the address: a link must not be able to drive a child's game.
  var launch = window.petalpressLaunch || {};
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = loading.querySelector('.fill');
  var status = loading.querySelector('.status');
  var ended = document.getElementById('ended');

  var hooks = window.petalpress = {
    log: [],              // the developer log and anything else the game printed (the last lines)
    firstFrameMs: null,   // from the start of the page to the game's first drawn frame
    ended: null,          // the game's exit code once it has ended
    persisted: 0,         // copies of the data folder made to the browser storage
    downloads: [],        // pictures offered to the player as downloads: name and size
    persisting: function () { return !!(Module.petalpressPersisting && Module.petalpressPersisting()); },
    audioState: function () {
      var ctx = Module.SDL2 && Module.SDL2.audioContext;
      return ctx ? ctx.state : 'none';
    },
    readFile: function (path) { return Module.FS.readFile(path); },
    exists: function (path) { try { Module.FS.stat(path); return true; } catch (e) { return false; } }
  };

  function progress(fraction, text) {
    var pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = pct + '%';
    loading.setAttribute('aria-valuenow', String(pct));
    if (text) status.textContent = text;
  }

  function line(text) {
    hooks.log.push(text);
    if (hooks.log.length > 5000) hooks.log.splice(0, 1000);
    if (hooks.firstFrameMs === null && text.indexOf('First frame drawn') >= 0) {
      hooks.firstFrameMs = Math.round(performance.now() - started);
      loading.hidden = true;
      canvas.focus();
    } else if (hooks.firstFrameMs === null && text.indexOf('petalpress: ') === 0) {
      progress(1, 'The game cannot start: ' + text.substring(12));
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: launch.arguments || [],
    petalpressFiles: launch.files || {},
    print: function (text) { line(text); console.log(text); },
    printErr: function (text) { line(text); console.warn(text); },
    setStatus: function (text) {
      // The data loader says "Downloading data... (LOADED/TOTAL)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) {
        var loaded = Number(m[1]), total = Number(m[2]);
        progress(loaded / total, 'Loading… ' + Math.round(loaded / 1048576) + ' of ' + Math.round(total / 1048576) + ' MB');
      } else if (text) {
        progress(1, 'Starting…');
      }
    },
    onGameEnded: function (code) {
      hooks.ended = code;
      ended.hidden = false;
    },
    onPersisted: function () { hooks.persisted++; },
    onDownload: function (name, bytes) { hooks.downloads.push({ name: name, bytes: bytes }); },
    onAbort: function (what) { progress(1, 'The game stopped: ' + what); loading.hidden = false; }
  };

  document.getElementById('again').addEventListener('click', function () { location.reload(); });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // A touch is the game's alone: no scrolling, zooming or the mouse events browsers make from it.
  ['touchstart', 'touchmove', 'touchend'].forEach(function (kind) {
    canvas.addEventListener(kind, function (e) { e.preventDefault(); }, { passive: false });
  });

  function load(src, then) {
    var s = document.createElement('script');
    s.src = src;
    s.onload = then || null;
    s.onerror = function () { progress(0, 'Cannot load ' + src + '; check the connection and reload'); };
    document.body.appendChild(s);
  }
  progress(0, 'Loading…');
  load('petalpress-data.js', function () { load('petalpress.js'); });
})();
