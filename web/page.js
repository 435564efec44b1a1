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
    saveErrors: 0,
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

  // One copy to IndexedDB at a time; a save that arrives meanwhile runs right after it.
  let syncing = false;
  let again = false;
  function persist() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        cogmill.saveErrors++;
        console.error('cogmill: the save could not be written to the browser storage:', err);
        tell('Your progress could not be saved in this browser.');
      } else {
        cogmill.saves++;
        if (cogmill.saveErrors) tell('');
      }
      if (again) {
        again = false;
        persist();
      }
    });
  }

  // Leaving the page leaves no time for syncfs's read-then-write round trips: the save folder's
  // files go to IDBFS's own store in one transaction, sent before the page is gone.
  function persistNow() {
    const db = IDBFS.dbs[SAVE_DIR];
    if (!db) return persist();
    try {
      const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = tx.objectStore(IDBFS.DB_STORE_NAME);
      tx.oncomplete = () => cogmill.saves++;
      tx.onerror = (e) => {
        cogmill.saveErrors++;
        console.error('cogmill: the save could not be written to the browser storage:', tx.error);
        e.preventDefault();
      };
      for (const name of FS.readdir(SAVE_DIR)) {
        const file = SAVE_DIR + '/' + name;
        if (!FS.isFile(FS.stat(file).mode)) continue;
        IDBFS.loadLocalEntry(file, (err, entry) => {
          if (!err) store.put(entry, file);
        });
      }
      if (tx.commit) tx.commit();
    } catch (err) {
      cogmill.saveErrors++;
      console.error('cogmill: the save could not be written to the browser storage:', err);
    }
  }

  function mountSaves() {
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    Module.addRunDependency('saves');
    FS.syncfs(true, (err) => {
      if (err) {
        console.error('cogmill: the saved game could not be read from the browser storage:', err);
        tell('Saved progress cannot be read in this browser; this game will not be kept.');
      }
      Module.removeRunDependency('saves');
    });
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
    onSaved: () => (leaving ? persistNow() : persist()),
    onFatal: (why) => {
      statusLine.textContent = 'The game cannot start: ' + why;
    },
  };
})();
