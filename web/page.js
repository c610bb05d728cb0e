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
  var retry = document.getElementById('retry');
  var ended = document.getElementById('ended');

  var hooks = window.petalpress = {
    log: [],              // the developer log and anything else the game printed (the last lines)
    firstFrameMs: null,   // from the start of the page to the game's first drawn frame
    ended: null,          // the game's exit code once it has ended
    failed: null,         // what stopped the loading, while the page shows it
    bytesBeforeStart: 0,  // what the page downloaded before the game started
    persisted: 0,         // copies of the data folder made to the browser storage
    worker: null,         // the service worker that keeps the game for offline play, once registered
    storagePersisted: null, // whether the browser agreed to keep the storage from its clean-ups
    downloads: [],        // pictures offered to the player as downloads: name and size
    waited: [],           // the screens the game waited for, their parts not there yet
    waitingFor: function () { return waitingFor; },  // the screen the game waits for now, if any
    parts: function () {  // the parts of the game's data, in loading order, and how far each is
      return parts.map(function (p) {
        return { name: p.name, screens: p.screens, language: p.language, bytes: p.bytes, travels: p.travels,
                 arrived: !!p.arrived, failed: p === failedPart };
      });
    },
    complete: function () {  // whether every part the game plays with has come (another language's need not)
      return parts.length > 0 && parts.every(function (p) { return p.arrived || !needed(p); });
    },
    language: function () { return spoken; },      // the language the page fetches the screens in
    languages: function () { return Object.keys(wanted); },  // the languages fetched
    heldLanguage: function () { return heldLanguage; },  // a language the game waits for, if any
    persisting: function () { return !!(Module.petalpressPersisting && Module.petalpressPersisting()); },
    audioState: function () {
      var ctx = Module.SDL2 && Module.SDL2.audioContext;
      return ctx ? ctx.state : 'none';
    },
    readFile: function (path) { return Module.FS.readFile(path); },
    exists: function (path) { try { Module.FS.stat(path); return true; } catch (e) { return false; } }
  };

  function megabytes(bytes) { return (bytes / 1048576).toFixed(1); }
  // What a file costs on the way: its compressed size where the server compresses (what the
  // server sent files.json as tells which copy it sends), else the file itself.
  var encoding = '';
  function travels(f) { return (encoding && f[encoding]) || f.bytes; }

  function progress(fraction, text) {
    var pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = pct + '%';
    loading.setAttribute('aria-valuenow', String(pct));
    if (text) status.textContent = text;
  }

  // Shows what went wrong, with a Retry button while trying again can help; `again` is what Retry
  // does (nothing: the game cannot start in this browser at all).
  var again = null;
  function fail(text, what) {
    hooks.failed = text;
    loading.hidden = false;
    loading.classList.add('failed');
    status.textContent = text;
    again = what || null;
    retry.hidden = !again;
    if (again) retry.focus();
  }
  retry.addEventListener('click', function () {
    var what = again;
    if (!what) return;
    again = null;
    hooks.failed = null;
    retry.hidden = true;
    loading.classList.remove('failed');
    what();
  });

  function line(text) {
    hooks.log.push(text);
    if (hooks.log.length > 5000) hooks.log.splice(0, 1000);
    if (hooks.firstFrameMs === null && text.indexOf('First frame drawn') >= 0) {
      hooks.firstFrameMs = Math.round(performance.now() - started);
      loading.hidden = true;
      canvas.focus();
      keep();
      loadRest();
    } else if (hooks.firstFrameMs === null && text.indexOf('petalpress: ') === 0) {
      fail('The game cannot start: ' + text.substring(12), function () { location.reload(); });
    }
  }

  // The files the page downloads itself, so that one bar covers them all and a failed one can be
  // asked for again: the game's code and its pictures, sounds and scenes. Their sizes come first
  // (files.json, written by the build), so the bar shows the whole download from the start.
  var fetched = {};  // name -> ArrayBuffer
  var sizes = {};    // name -> bytes, of the files fetched here
  var urls = {};     // name -> the name on the server (named by content: kept for a year)
  var scripts = {};  // name -> bytes, of the game's scripts (loaded as scripts, counted on the bar)
  var url = function (name) { return urls[name] || name; };
  var got = {};      // name -> bytes so far
  var total = 0;

  var cost = {};     // name -> bytes on the way (compressed), of the files fetched here
  // The bytes of `name` on the way so far: a fetch counts what it has unpacked, so its share of
  // the file stands for its share of the compressed copy.
  function gone(name) { return sizes[name] ? (got[name] || 0) / sizes[name] * cost[name] : 0; }
  function shown() {
    if (hooks.failed !== null || hooks.firstFrameMs !== null) return;  // the message stays until Retry
    var sum = 0;
    Object.keys(got).forEach(function (k) { sum += gone(k); });
    Object.keys(scripts).forEach(function (k) { if (loadedScripts[k]) sum += scripts[k]; });
    progress(total ? sum / total : 0, 'Loading… ' + megabytes(sum) + ' of ' + megabytes(total) + ' MB');
  }

  function download(name) {
    got[name] = 0;
    return fetch(url(name), { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(name + ' answered ' + response.status);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), parts = [], length = 0;
      var pump = function () {
        return reader.read().then(function (step) {
          if (step.done) return;
          parts.push(step.value);
          length += step.value.length;
          got[name] = length;
          shown();
          return pump();
        });
      };
      return pump().then(function () {
        var out = new Uint8Array(length), at = 0;
        parts.forEach(function (p) { out.set(p, at); at += p.length; });
        return out.buffer;
      });
    }).then(function (buffer) {
      got[name] = buffer.byteLength;
      fetched[name] = buffer;
      shown();
    });
  }

  function failedDownload(e) {
    var offline = navigator.onLine === false;
    console.warn('petalpress: a download failed: ' + e);
    fail(offline ? 'The connection dropped. Connect again, then try again.'
                 : 'Part of the game could not be loaded. Check the connection, then try again.', fetchAll);
  }

  function fetchAll() {
    var missing = Object.keys(sizes).filter(function (n) { return !fetched[n]; });
    shown();
    Promise.all(missing.map(download)).then(startGame, failedDownload);
  }

  var loadedScripts = {};
  function script(name, then) {
    var s = document.createElement('script');
    s.src = url(name);
    s.onload = function () {
      loadedScripts[name] = true;
      shown();
      if (then) then();
    };
    s.onerror = function () {
      s.remove();
      fail('Part of the game could not be loaded. Check the connection, then try again.', function () { script(name, then); });
    };
    document.body.appendChild(s);
  }

  function startGame() {
    Object.keys(fetched).forEach(function (k) { hooks.bytesBeforeStart += fetched[k].byteLength; });
    Module.wasmBinary = fetched['petalpress.wasm'];
    Module.petalpressFirstParts = parts.filter(function (p) { return first.indexOf(p) >= 0; }).map(function (p) {
      p.arrived = true;
      return fetched[p.file];
    });
    script('petalpress.js', function () { progress(1, 'Starting…'); });
  }

  // The parts of the game's data (web/Parts.py) in the order the game goes, each screen's files
  // everyone needs and beside them each language's own: those of the first screens before the
  // game starts, in the language the player plays in, the others in the background, one after the
  // other, from the first frame on. A screen whose part (or an earlier one) has not arrived keeps
  // its curtain closed until it has (the game asks petalpressScreenArrived); a part that fails is
  // shown with Try again once the game waits for it, and is asked for again a little later or when
  // the connection comes back. Another language's parts come only once the player chooses it (the
  // game asks petalpressLanguageArrived and keeps the old language until they are here).
  var parts = [];
  var first = [];        // the parts the game starts with
  var spoken = 'en';     // the language the screens are fetched in
  var wanted = {};       // code -> true: the languages whose parts are fetched
  var heldLanguage = null;  // a language chosen whose parts the game waits for
  var failedPart = null;
  var loadingRest = false;
  var screenOf = function (p) { return parts.indexOf(parts.filter(function (q) { return q.language === null && q.screens[0] === p.screens[0]; })[0]); };
  // Whether a part is for everyone or for a language fetched.
  var needed = function (p) { return p.language === null || !!wanted[p.language]; };
  // The parts screen `name` needs in language `code`: everyone's up to its own, and the language's.
  function partsFor(name, code) {
    var at = -1;
    parts.forEach(function (p, i) { if (p.language === null && p.screens.indexOf(name) >= 0) at = i; });
    return parts.filter(function (p) { return screenOf(p) <= at && (p.language === null || p.language === code); });
  }
  function loadRest() {
    if (loadingRest) return;
    // A language the game waits for first (for the screens already here), then the game's order.
    var next = parts.filter(function (p) { return !p.arrived && p.language === heldLanguage && parts[screenOf(p)].arrived; })[0] ||
               parts.filter(function (p) { return !p.arrived && needed(p); })[0];
    if (!next) {
      registerWorker();
      return;
    }
    loadingRest = true;
    failedPart = null;
    download(next.file).then(function () {
      Module.petalpressUnpack(fetched[next.file]);
      delete fetched[next.file];
      next.arrived = true;
      loadingRest = false;
      if (Module._petalpress_wake) Module._petalpress_wake();
      loadRest();
    }, function (e) {
      console.warn('petalpress: a part of the game could not be loaded: ' + e);
      loadingRest = false;
      failedPart = next;
      if (waitingFor || (heldLanguage && next.language === heldLanguage && navigator.onLine !== false)) failedWhileWaiting();
      if (Module._petalpress_wake) Module._petalpress_wake();
      // A busy server may answer again later: asked once more while the child plays on.
      setTimeout(function () { if (failedPart === next && hooks.failed === null) loadRest(); }, 15000);
    });
  }
  var waitingFor = null;  // the screen the game waits for
  function failedWhileWaiting() {
    if (hooks.failed !== null) return;
    fail(navigator.onLine === false ? 'The connection dropped. Connect again, then try again.'
                                    : 'Part of the game could not be loaded. Check the connection, then try again.', function () {
      loading.hidden = true;
      loadRest();
    });
  }
  window.addEventListener('online', function () { if (failedPart && hooks.failed === null) loadRest(); });
  // How far `list` has come, from 0 to 1 over what is still missing (1: all of it).
  function arrived(list) {
    var have = 0, all = 0;
    list.forEach(function (p) {
      if (p.arrived) return;
      all += p.bytes;
      have += got[p.file] || 0;
    });
    return all ? Math.min(have / all, 0.999) : 1;
  }
  // How much of what screen `name` needs has arrived, from 0 to 1 (1: all of it; also for a
  // screen no part names).
  function screenArrived(name) {
    var list = partsFor(name, spoken);
    if (list.every(function (p) { return p.arrived; })) {
      if (waitingFor === name) waitingFor = null;
      return 1;
    }
    if (waitingFor !== name) {
      waitingFor = name;
      hooks.waited.push(name);
    }
    if (failedPart && list.indexOf(failedPart) >= 0) failedWhileWaiting();
    return arrived(list);
  }
  // How much of language `code`'s parts for the screens here has arrived, from 0 to 1; asks for
  // them when they are not coming yet. Below 0 when they cannot come: offline, and not kept by
  // the service worker. At 1 the game speaks it, and the later screens come in it.
  function languageArrived(code) {
    var mine = parts.filter(function (p) { return p.language === code; });
    var list = mine.filter(function (p) { return parts[screenOf(p)].arrived; });
    if (list.every(function (p) { return p.arrived; })) {
      if (mine.length || code === 'en') {
        spoken = code;
        wanted[code] = true;
      }
      if (heldLanguage === code) heldLanguage = null;
      keepLanguages();
      return 1;
    }
    if (heldLanguage !== code) {
      heldLanguage = code;
      wanted[code] = true;
      if (failedPart && failedPart.language !== null) failedPart = null;  // asked for again now
    }
    if (failedPart && list.indexOf(failedPart) >= 0) {
      if (navigator.onLine === false) {
        heldLanguage = null;
        failedPart = null;
        if (code !== spoken) delete wanted[code];
        return -1;
      }
      failedWhileWaiting();
    }
    loadRest();
    return arrived(list);
  }

  // The language the game will speak, chosen the way the game chooses (platform/Language): the
  // language given to the run, else the player's choice kept in the settings, else the first of
  // the browser's languages the game has ("de-AT" finds de, "pt" finds pt_BR), else English.
  function shippedLanguages() {
    var codes = ['en'];
    parts.forEach(function (p) { if (p.language && codes.indexOf(p.language) < 0) codes.push(p.language); });
    return codes;
  }
  function matchLanguage(asked, shipped) {
    for (var i = 0; i < asked.length; i++) {
      var name = String(asked[i]).split(/[.@]/)[0].replace(/-/g, '_');
      var cut = name.indexOf('_');
      name = cut < 0 ? name.toLowerCase() : name.substring(0, cut).toLowerCase() + name.substring(cut).toUpperCase();
      if (!name || name === 'c' || name === 'posix') continue;
      if (shipped.indexOf(name) >= 0) return name;
      var lang = name.split('_')[0];
      var same = shipped.filter(function (c) { return c.split('_')[0] === lang; })[0];
      if (same) return same;
    }
    return null;
  }
  // The player's choice kept in the settings (/data/settings.json in the browser's storage, as the
  // game's IDBFS mount keeps it), or null; never waits long for a storage that does not answer.
  function keptLanguage() {
    return new Promise(function (done) {
      setTimeout(function () { done(null); }, 1500);
      try {
        var open = indexedDB.open('/data');
        open.onupgradeneeded = function () { open.transaction.abort(); done(null); };
        open.onerror = function () { done(null); };
        open.onsuccess = function () {
          var db = open.result;
          try {
            var get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/data/settings.json');
            get.onsuccess = function () {
              var entry = get.result;
              db.close();
              try {
                var settings = JSON.parse(new TextDecoder().decode(entry.contents));
                var kept = settings.Language && settings.Language.string;
                done(typeof kept === 'string' && kept ? kept : null);
              } catch (e) {
                done(null);  // none yet, or a file the game repairs itself
              }
            };
            get.onerror = function () { db.close(); done(null); };
          } catch (e) {
            db.close();
            done(null);
          }
        };
      } catch (e) {
        done(null);
      }
    });
  }
  function pickLanguage(args) {
    var shipped = shippedLanguages();
    var at = args.indexOf('--lang');
    if (at >= 0 && shipped.indexOf(args[at + 1]) >= 0) return Promise.resolve(args[at + 1]);
    return keptLanguage().then(function (kept) {
      if (kept && shipped.indexOf(kept) >= 0) return kept;
      return matchLanguage(navigator.languages || [navigator.language || ''], shipped) || 'en';
    });
  }

  // Once the whole game is here: kept for play without a connection (sw.js, which takes the
  // files from the browser's cache the page has just filled, so nothing comes twice).
  function registerWorker() {
    if (hooks.worker !== null) return;
    hooks.worker = 'registering';
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('sw.js').then(function (r) {
        hooks.worker = r.active ? 'active' : 'installing';
        keepLanguages();
      }, function (e) { console.warn('petalpress: no offline play: ' + e); });
    }
  }
  // The languages played in are kept for offline play too (the worker keeps only those it is told of).
  function keepLanguages() {
    if (hooks.worker === null || !('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.ready.then(function (r) {
      if (r.active) r.active.postMessage({ keep: Object.keys(wanted) });
    }, function () {});
  }

  // After the first frame: saved magazines kept from the browser's clean-ups where it agrees.
  function keep() {
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persisted().then(function (already) { return already || navigator.storage.persist(); })
        .then(function (kept) { hooks.storagePersisted = kept; }, function () { hooks.storagePersisted = false; });
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: launch.arguments || [],
    petalpressFiles: launch.files || {},
    print: function (text) { line(text); console.log(text); },
    printErr: function (text) { line(text); console.warn(text); },
    setStatus: function (text) {
      if (text && hooks.failed === null && hooks.firstFrameMs === null) progress(1, 'Starting…');
    },
    onGameEnded: function (code) {
      hooks.ended = code;
      ended.hidden = false;
    },
    onPersisted: function () { hooks.persisted++; },
    petalpressScreenArrived: screenArrived,
    petalpressLanguageArrived: languageArrived,
    onDownload: function (name, bytes) { hooks.downloads.push({ name: name, bytes: bytes }); },
    onAbort: function (what) {
      fail('The game stopped: ' + what, function () { location.reload(); });
    }
  };

  document.getElementById('again').addEventListener('click', function () { location.reload(); });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // A touch is the game's alone: no scrolling, zooming or the mouse events browsers make from it.
  ['touchstart', 'touchmove', 'touchend'].forEach(function (kind) {
    canvas.addEventListener(kind, function (e) { e.preventDefault(); }, { passive: false });
  });
  // A connection lost while loading: said at once, not only when a download gives up.
  window.addEventListener('offline', function () {
    if (hooks.firstFrameMs === null && hooks.failed === null && Object.keys(sizes).some(function (n) { return !fetched[n]; }))
      status.textContent = 'The connection dropped. Waiting for it…';
  });

  // No WebAssembly (an old browser, or one that turned it off): said before anything downloads.
  function webAssemblyWorks() {
    try {
      if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') return false;
      // The smallest module there is: the magic number and version 1.
      return WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
    } catch (e) {
      return false;
    }
  }
  if (!webAssemblyWorks()) {
    fail('This browser cannot run Petal Press. Ask a grown-up to update the browser, or to try another one.');
    return;
  }

  function readList() {
    progress(0, 'Loading…');
    var args = launch.arguments || [];
    fetch('files.json', { credentials: 'same-origin', cache: 'no-cache' }).then(function (response) {
      if (!response.ok) throw new Error('files.json answered ' + response.status);
      encoding = (response.headers.get('Content-Encoding') || '').trim();
      return response.json();
    }).then(function (list) {
      parts = list.parts || [];
      parts.forEach(function (p) {
        if (p.language === undefined) p.language = null;
        p.bytes = list.files[p.file].bytes;
        p.travels = travels(list.files[p.file]);
      });
      // Chosen before anything else downloads: only that language's parts come with the game.
      return pickLanguage(args).then(function (code) {
        spoken = code;
        wanted = {};
        wanted[code] = true;
        // A scripted run (a test's) is played frame by frame as the native game plays it: it
        // starts with every screen. A run starting on a later screen starts with that screen's
        // parts, any other with the start screens'.
        var at = args.indexOf('--scene');
        first = args.indexOf('--script') >= 0 ? parts.filter(needed)
                                               : partsFor(at >= 0 ? args[at + 1] : parts[0].screens[0], spoken);
        var later = parts.filter(function (p) { return first.indexOf(p) < 0; }).map(function (p) { return p.file; });
        total = 0;
        Object.keys(list.files).forEach(function (name) {
          var f = list.files[name];
          urls[name] = f.url || name;
          if (later.indexOf(name) >= 0) return;
          if (/\.js$/.test(name)) {
            scripts[name] = travels(f);
          } else {
            sizes[name] = f.bytes;
            cost[name] = travels(f);
          }
          total += travels(f);
        });
        fetchAll();
      });
    }).catch(function (e) {
      console.warn('petalpress: the list of files could not be read: ' + e);
      fail(navigator.onLine === false ? 'The connection dropped. Connect again, then try again.'
                                      : 'The game could not be loaded. Check the connection, then try again.', readList);
    });
  }
  readList();
})();
