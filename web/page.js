// The page around the game: the save folder in the browser's storage (IndexedDB through
// emscripten's IDBFS), focus changes, sound on the first touch, the ?stats line, and a small
// window.cogmill object for checks from outside (state, screen points, save count).
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const statusLine = document.getElementById('status');
  const notice = document.getElementById('notice');
  const SAVE_DIR = '/save';

  const cogmill = (window.cogmill = {
    started: false,       // the game's main ran
    firstFrameMs: null,   // ms after the page's navigation started
    saves: 0,             // copies of the save folder finished in the browser's storage
    saveErrors: 0,        // copies that failed (the game shows its warning meanwhile)
    // The game's state as the headless `dump` prints it.
    state() {
      return cogmill.started ? JSON.parse(Module.ccall('cogmill_dump', 'string', [], [])) : null;
    },
    // A point of the game's reference screen (y down) to page coordinates (CSS pixels), through
    // the letterboxed picture.
    toPage(x, y) {
      const w = Module._cogmill_reference_width();
      const h = Module._cogmill_reference_height();
      const r = canvas.getBoundingClientRect();
      const s = Math.min(r.width / w, r.height / h);
      return [r.left + (r.width - w * s) / 2 + x * s, r.top + (r.height - h * s) / 2 + y * s];
    },
  });

  function tell(text) {
    notice.textContent = text;
    notice.style.display = text ? 'block' : 'none';
  }

  // Tells the game how a copy to the browser's storage ended: a failed copy is a failed save, so
  // the player sees "Progress cannot be saved" and the game retries, as with a full disk.
  let failing = false;
  function copied(err) {
    if (err) {
      cogmill.saveErrors++;
      if (!failing) console.error('cogmill: the save could not be written to the browser storage:', String(err));
    } else {
      cogmill.saves++;
      if (failing) console.log('cogmill: the save is written to the browser storage again');
    }
    failing = !!err;
    if (cogmill.started) Module.ccall('cogmill_save_copied', null, ['number', 'string'], [err ? 0 : 1, err ? String(err) : '']);
  }

  // The save folder is in memory (MEMFS) while the game runs; its files are kept in the IndexedDB
  // store emscripten's IDBFS keeps for the mount: the database IDBFS.getDB opens for the mount
  // point, object store IDBFS.DB_STORE_NAME, one entry per path as IDBFS.loadLocalEntry makes it
  // ({timestamp, mode, contents}). The page reads and writes that store itself instead of calling
  // FS.syncfs: emscripten 3.1.6's syncfs reports a failed read or write of one file as success
  // (its request error handlers pass `this.error` from arrow functions, i.e. nothing) or never
  // calls back when the transaction aborts, and its read-then-write takes two round trips that a
  // closing page does not have. Saves stored by syncfs read the same way.
  let idbfsOk = false;  // set once cogmill.js is loaded
  const inSaves = (key) => typeof key === 'string' && key.startsWith(SAVE_DIR + '/');

  // The saved game could not be read at start: writing this run's save over it would lose it.
  let unreadable = false;

  function persist(leaving) {
    if (unreadable) return copied('the saved game in this browser could not be read, so it is not overwritten');
    if (!idbfsOk) return FS.syncfs(false, (err) => copied(err));
    IDBFS.getDB(SAVE_DIR, (err, db) => {
      if (err) return copied(err);
      let tx = null;
      let told = false;
      const tellOnce = (e) => {
        if (!told) copied(e);
        told = true;
      };
      try {
        tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        const store = tx.objectStore(IDBFS.DB_STORE_NAME);
        tx.oncomplete = () => tellOnce(null);
        tx.onabort = () => tellOnce(tx.error || 'the browser storage refused the save');
        tx.onerror = (e) => e.preventDefault();  // onabort follows and tells
        const files = new Set();
        for (const name of FS.readdir(SAVE_DIR)) {
          const file = SAVE_DIR + '/' + name;
          if (!FS.isFile(FS.stat(file).mode)) continue;
          files.add(file);
          IDBFS.loadLocalEntry(file, (e, entry) => {
            if (e) throw e;
            store.put(entry, file);
          });
        }
        if (leaving) {
          // sent now, before the page is gone; stale entries wait for the next save
          if (tx.commit) tx.commit();
        } else {
          // files gone from the folder (an old journal) must not come back at the next load
          store.getAllKeys().onsuccess = (ev) => {
            for (const key of ev.target.result) if (inSaves(key) && !files.has(key)) store.delete(key);
          };
        }
      } catch (e) {
        tellOnce(e);  // nothing of this copy may land: a part of the files is no save
        try {
          if (tx) tx.abort();
        } catch (_) {}
      }
    });
  }

  function cannotRead(err) {
    unreadable = true;
    console.error('cogmill: the saved game could not be read from the browser storage:', String(err));
    tell('Saved progress cannot be read in this browser; this game will not be kept.');
  }

  // Every file of the save folder from the store into memory, before the game starts.
  function load(done) {
    if (!idbfsOk) {
      console.error('cogmill: emscripten\'s IDBFS changed (no getDB, loadLocalEntry or DB_STORE_NAME); ' +
        'saves go through FS.syncfs, which may lose a failed save silently');
      return FS.syncfs(true, (err) => {
        if (err) cannotRead(err);
        done();
      });
    }
    IDBFS.getDB(SAVE_DIR, (err, db) => {
      if (err) {
        cannotRead(err);
        return done();
      }
      try {
        const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readonly');
        const store = tx.objectStore(IDBFS.DB_STORE_NAME);
        let keys = null;
        let entries = null;
        store.getAllKeys().onsuccess = (ev) => (keys = ev.target.result);
        store.getAll().onsuccess = (ev) => (entries = ev.target.result);
        tx.onerror = (e) => e.preventDefault();
        tx.onabort = () => {
          cannotRead(tx.error || 'the browser storage refused the read');
          done();
        };
        tx.oncomplete = () => {
          try {
            for (let i = 0; i < keys.length; ++i) {
              const key = keys[i];
              const entry = entries[i];
              if (!inSaves(key) || !entry || !FS.isFile(entry.mode)) continue;
              if (!(entry.contents instanceof Uint8Array) || !(entry.timestamp instanceof Date))
                throw new Error('an entry of ' + key + ' that is not a saved file');
              FS.writeFile(key, entry.contents, { canOwn: true });
              FS.utime(key, entry.timestamp, entry.timestamp);
            }
          } catch (e) {
            cannotRead(e);
          }
          done();
        };
      } catch (e) {
        cannotRead(e);
        done();
      }
    });
  }

  function mountSaves() {
    idbfsOk = typeof IDBFS === 'object' && typeof IDBFS.getDB === 'function' &&
      typeof IDBFS.loadLocalEntry === 'function' && typeof IDBFS.DB_STORE_NAME === 'string';
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    Module.addRunDependency('saves');
    load(() => Module.removeRunDependency('saves'));
  }

  // Hiding the tab, locking the phone or leaving the page is the game losing focus: it saves.
  let focused = true;
  let leaving = false;
  function setFocus(f) {
    if (f === focused || !cogmill.started) return;
    focused = f;
    leaving = !f;
    Module._cogmill_focus(f ? 1 : 0);  // losing focus saves: onSaved below
    leaving = false;
  }
  document.addEventListener('visibilitychange', () => setFocus(document.visibilityState === 'visible'));
  window.addEventListener('pagehide', () => setFocus(false));
  window.addEventListener('pageshow', () => setFocus(document.visibilityState === 'visible'));

  // Browsers hold sound until a touch: the game opens its device on the first press; wake it here too.
  function wakeSound() {
    const ctx = typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  document.addEventListener('touchend', wakeSound, { passive: true });
  document.addEventListener('mouseup', wakeSound, { passive: true });
  // no context menu, selection, pinch or double-tap zoom over the game
  for (const ev of ['contextmenu', 'selectstart', 'gesturestart', 'dblclick'])
    document.addEventListener(ev, (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  if (params.has('stats')) {
    const stats = document.getElementById('stats');
    stats.style.display = 'block';
    setInterval(() => {
      if (!cogmill.started) return;
      const frame = Module._cogmill_frame_interval_ms();
      const work = Module._cogmill_frame_cost_ms();
      stats.textContent = `frame ${frame.toFixed(1)} ms (${frame > 0 ? (1000 / frame).toFixed(0) : '-'} fps), ` +
        `work ${work.toFixed(1)} ms`;
    }, 500);
  }

  window.Module = {
    canvas,
    preRun: [mountSaves],
    print: (t) => console.log(t),
    printErr: (t) => console.error(t),
    setStatus: (t) => {
      if (!cogmill.started) statusLine.textContent = t || 'Loading…';
    },
    onRuntimeInitialized: () => {
      cogmill.started = true;
    },
    onFirstFrame: () => {
      cogmill.firstFrameMs = performance.now();
      statusLine.style.display = 'none';
    },
    onSaved: () => persist(leaving),
    onFatal: (why) => {
      statusLine.textContent = 'The game cannot start: ' + why;
    },
  };
})();
