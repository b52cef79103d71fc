// The game's part of the page's Module (the page sets the rest): the data folder kept in the
// browser's storage and read from it before main runs, its copy synced after every save, and
// the page's focus handed to the game the moment it changes.
//
// IndexedDB takes a write some moments after it is asked, and a page closed meanwhile drops it:
// a phone player who buys and swipes the browser away would lose the purchase. So every file an
// atomic write replaces is also copied at once into localStorage, which the browser takes
// within the call, before the page can go (a "quick copy": the file's bytes, its write time,
// size and checksum). The next start puts back every quick copy newer than IndexedDB's file,
// and a quick copy goes once IndexedDB holds its file.
Module['preRun'] = Module['preRun'] || [];
if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];

(function () {
  var QUICK = 'gatebreaker.quick:';
  // The data folder's files are a few kilobytes; a copy stays far below the browser's 5 MB.
  var MAX_QUICK_BYTES = 256 * 1024;
  var storage; // localStorage, null where the browser refuses it (undefined: not asked yet)
  var writes = 0; // atomic writes so far
  var unkept = 0; // the last write without its quick copy (0: none)
  var paused = ''; // why quick copies wait for IndexedDB to catch up ('' = they are kept)
  var failing = false; // the menu says progress cannot be saved
  var pending = {}; // path -> write time of the quick copy this page made, until IndexedDB has it
  var known = {}; // every path this page has seen in the data folder
  var stamps = {}; // path -> the last write time this page gave it
  var ready = false; // the data folder came from IndexedDB

  function log(level, text) {
    err('[' + level + '] ' + text);
  }

  function quickStorage() {
    if (storage !== undefined) return storage;
    try {
      storage = window.localStorage;
      storage.getItem(QUICK);
    } catch (e) {
      storage = null;
      log('warning', 'No quick copies of the saves (localStorage: ' + e + '): a save is kept ' +
          'once IndexedDB has it');
    }
    return storage;
  }

  function isQuota(e) {
    return !!e && (e.name === 'QuotaExceededError' || e.code === 22 || e.code === 1014);
  }

  // FNV-1a over the bytes: tells a damaged copy from the file.
  function checksum(bytes) {
    var h = 0x811c9dc5;
    for (var i = 0; i < bytes.length; ++i) h = Math.imul(h ^ bytes[i], 0x01000193) >>> 0;
    return ('0000000' + h.toString(16)).slice(-8);
  }

  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function fromBase64(text) {
    var raw = atob(text);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function stampOf(key) {
    try {
      var copy = JSON.parse(storage.getItem(key));
      return copy && copy.stamp;
    } catch (e) {
      return undefined;
    }
  }

  // Removes this page's quick copy of `path` if it is still the one written at `stamp` (another
  // tab may have put a newer one there).
  function drop(path, stamp) {
    delete pending[path];
    try {
      if (stampOf(QUICK + path) === stamp) storage.removeItem(QUICK + path);
    } catch (e) {
      // a copy that stays is dropped at the next start
    }
  }

  function tellGame(why) {
    Module['ccall']('gb_web_quick_copy_failed', null, ['string'], [why]);
  }

  // A write whose copy cannot be kept: the other copies of this page go too, so the next start
  // finds either IndexedDB's files alone or every file as it was at one moment, never a mix
  // (the purchase journal relies on its steps' order). Copies start again once IndexedDB has
  // caught up with every write made until then.
  function pause(why, notice) {
    paused = why;
    unkept = writes;
    for (var path in pending) drop(path, pending[path]);
    log(notice ? 'error' : 'warning', 'No quick copy of the saves for now: ' + why +
        '; a save is kept once IndexedDB has it');
    if (notice && !failing) {
      failing = true;
      tellGame(why);
    }
  }

  // Called by the game right after an atomic write replaced `path`.
  Module['gbKeepQuickCopy'] = function (path) {
    ++writes;
    known[path] = true;
    if (!ready || path.indexOf('/data/') !== 0) return;
    var bytes, stamp;
    try {
      stamp = FS.stat(path).mtime.getTime();
      // IndexedDB's sync sends only files whose time changed: a second write within the same
      // millisecond gets the next one.
      if (stamps[path] !== undefined && stamp <= stamps[path]) {
        stamp = stamps[path] + 1;
        FS.utime(path, stamp, stamp);
      }
      stamps[path] = stamp;
      if (!quickStorage()) return;
      if (paused) {
        unkept = writes;
        return;
      }
      bytes = FS.readFile(path);
    } catch (e) {
      pause('cannot read ' + path + ' (' + e + ')', false);
      return;
    }
    if (bytes.length > MAX_QUICK_BYTES) {
      pause(path + ' is larger than ' + MAX_QUICK_BYTES + ' bytes', false);
      return;
    }
    var copy = {
      v: 1,
      stamp: stamp,
      size: bytes.length,
      sum: checksum(bytes),
      data: toBase64(bytes),
    };
    try {
      storage.setItem(QUICK + path, JSON.stringify(copy));
    } catch (e) {
      if (isQuota(e)) pause("the browser's storage is full (" + e.name + ')', true);
      else pause('localStorage refused it (' + e + ')', false);
      return;
    }
    pending[path] = stamp;
    if (failing) {
      failing = false;
      tellGame('');
    }
  };

  // What is wrong with a quick copy of `path`, or '' when it is whole.
  function damage(path, copy) {
    if (!/^\/data\/[^\0]+$/.test(path) || path.split('/').indexOf('..') >= 0)
      return 'not a file of the data folder';
    if (copy && copy.unreadable) return copy.unreadable;
    if (!copy || typeof copy !== 'object' || copy.v !== 1) return 'not a quick copy';
    if (typeof copy.stamp !== 'number' || !isFinite(copy.stamp)) return 'no write time';
    if (typeof copy.size !== 'number' || copy.size < 0 || copy.size > MAX_QUICK_BYTES)
      return 'a wrong size';
    if (typeof copy.data !== 'string') return 'no bytes';
    var bytes;
    try {
      bytes = fromBase64(copy.data);
    } catch (e) {
      return 'bytes that do not decode';
    }
    if (bytes.length !== copy.size) return bytes.length + ' bytes of ' + copy.size;
    if (checksum(bytes) !== copy.sum) return 'a checksum that does not match';
    copy.bytes = bytes;
    return '';
  }

  // At start, once IndexedDB's files are in: each quick copy newer than its file replaces it.
  // The copies are the files as they were at one moment (a purchase's journal, shop and save
  // steps among them), so a damaged one means none is put back: IndexedDB's files, synced at
  // one moment too, are kept whole.
  function restore() {
    if (!quickStorage()) return;
    var copies = [];
    try {
      for (var i = 0; i < storage.length; ++i) {
        var key = storage.key(i);
        if (key && key.indexOf(QUICK) === 0) copies.push({ key: key, path: key.slice(QUICK.length) });
      }
      copies.forEach(function (c) {
        try {
          c.copy = JSON.parse(storage.getItem(c.key));
        } catch (e) {
          c.copy = { unreadable: 'text that is not JSON, cut short or changed' };
        }
      });
    } catch (e) {
      log('warning', 'Cannot read the quick copies of the saves: ' + e);
      return;
    }
    var damaged = copies.filter(function (c) {
      var why = damage(c.path, c.copy);
      if (why)
        log('warning', 'The quick copy of ' + c.path + ' is damaged (' + why +
            "): ignored, with the other quick copies; IndexedDB's files are kept");
      return !!why;
    });
    if (damaged.length) {
      copies.forEach(function (c) { storage.removeItem(c.key); });
      return;
    }
    var restored = 0;
    copies.forEach(function (c) {
      var path = c.path, copy = c.copy;
      var file = null;
      try {
        file = { stamp: FS.stat(path).mtime.getTime(), bytes: FS.readFile(path) };
      } catch (e) {
        file = null; // not in IndexedDB at all
      }
      // Equal times with other bytes: two writes within a millisecond; the copy is the later.
      if (file && (file.stamp > copy.stamp ||
                   (file.stamp === copy.stamp && sameBytes(file.bytes, copy.bytes)))) {
        storage.removeItem(c.key);
        return;
      }
      // The sync sends a file whose time differs from IndexedDB's.
      var stamp = file && file.stamp === copy.stamp ? copy.stamp + 1 : copy.stamp;
      try {
        FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        FS.writeFile(path, copy.bytes);
        FS.utime(path, stamp, stamp);
      } catch (e) {
        log('warning', 'Cannot put back the quick copy of ' + path + ': ' + e);
        return;
      }
      known[path] = true;
      stamps[path] = stamp;
      pending[path] = copy.stamp;
      ++restored;
      log('info', 'Put back ' + path + ' from its quick copy (written ' +
          new Date(copy.stamp).toISOString() + (file ? ', IndexedDB had ' +
          new Date(file.stamp).toISOString() : ', IndexedDB had none') +
          '): the page had closed before IndexedDB kept it');
    });
    if (restored) Module['gbSyncStorage']();
  }

  // Another tab of the game syncs the same IndexedDB: a file it wrote later than this page
  // is not put back to this page's older one, and a file this page never had is not removed.
  // Only what this page changed goes, so two tabs never undo each other's newer writes.
  function guardReconcile() {
    var reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function (src, dst, callback) {
      if (src.type === 'local') {
        var entries = {};
        Object.keys(src.entries).forEach(function (path) {
          known[path] = true;
          entries[path] = src.entries[path];
        });
        Object.keys(dst.entries).forEach(function (path) {
          var theirs = dst.entries[path];
          var ours = entries[path];
          if ((!ours && !known[path]) ||
              (ours && ours.timestamp.getTime() < theirs.timestamp.getTime()))
            entries[path] = theirs; // the same time: left as IndexedDB has it
        });
        src = { type: src.type, entries: entries };
      }
      return reconcile(src, dst, callback);
    };
  }

  Module['preRun'].push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    guardReconcile();
    addRunDependency('gb-data');
    FS.syncfs(true, function (error) {
      if (error) {
        // Without IndexedDB's files this run must not write over them, nor leave quick copies
        // of a new game that a later start would take for newer progress.
        Module['gbStorageError'] = String(error);
      } else {
        ready = true;
        try {
          FS.readdir('/data').forEach(function (name) {
            if (name === '.' || name === '..') return;
            known['/data/' + name] = true;
            stamps['/data/' + name] = FS.stat('/data/' + name).mtime.getTime();
          });
          restore();
        } catch (e) {
          log('warning', 'Cannot put back the quick copies of the saves: ' + e);
        }
      }
      removeRunDependency('gb-data');
    });
  });

  // One sync at a time; writes made while one runs go in the next. Once it is done the quick
  // copies it covered go.
  var syncing = false;
  var again = false;
  Module['gbSyncStorage'] = function () {
    if (!ready) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    var covered = writes;
    var copies = {};
    for (var path in pending) copies[path] = pending[path];
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        Module['ccall']('gb_web_storage_failed', null, ['string'], [String(error)]);
      } else {
        for (var path in copies) if (pending[path] === copies[path]) drop(path, copies[path]);
        if (paused && covered >= unkept) paused = '';
      }
      if (again) {
        again = false;
        Module['gbSyncStorage']();
      }
    });
  };
})();

// A hidden page gets no animation frames, so the pause is applied in the event itself.
Module['gbListenToPage'] = function () {
  if (Module['gbStorageError'])
    Module['ccall']('gb_web_storage_failed', null, ['string'], [Module['gbStorageError']]);
  document.addEventListener('visibilitychange', function () {
    Module['_gb_web_focus'](document.hidden ? 0 : 1);
  });
  window.addEventListener('blur', function () { Module['_gb_web_focus'](0); });
  window.addEventListener('focus', function () { Module['_gb_web_focus'](1); });
};
