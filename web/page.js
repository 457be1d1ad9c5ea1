// The page of the web game: turns what its address asks for into the game's options and
// starts the game. `?script=NAME` fetches the script NAME (relative to the page) and plays
// it headless, printing the scripted player's lines and, at its end, "done CODE", from a
// fresh data folder (`&keep`: the stored one, as a returning player); `&seed=N` and
// `&ads=always|interstitial|never` and `&frame-stats` are the desktop's options; `&pick=A.mp3,B.mp3` gives a
// script's "Play my song" those files (fetched relative to the page) for the player's pick;
// `&safe-area=T,R,B,L` gives the phone's insets in CSS pixels (a test's stand-in for the notch).
//
// The data folder is kept in the browser's IndexedDB: copied into the game's file system
// before the game starts, and back every few seconds, when the page goes to the background
// and when the game asks (after it saved). A fresh folder for a script lives in memory
// only, so a script never touches what a player stored. `&storage=full|refused` lets a
// script's run meet a full or refused storage.
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  // The content server is the page's own folder unless `&content=URL` names another (which
  // must then allow this page's origin).
  const args = ['--content-url', new URL(params.get('content') || '.', location.href).href];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('ads')) args.push('--ads', params.get('ads'));
  if (params.has('frame-stats')) args.push('--frame-stats');
  const script = params.get('script');
  // The game's file system holds the script under its own name, in a folder of its own.
  const scriptPath = script === null ? null : '/scripts/' + (script.split('/').pop() || 'script');
  if (scriptPath) args.push('--script', scriptPath);
  // A script plays headless unless it asks to drive the canvas (`&window`), in real time.
  if (scriptPath && !params.has('window')) args.push('--headless');
  const stored = scriptPath === null || params.has('keep');

  // A script that cannot be fetched is not written: the game then says it cannot read it.
  function fetchScript() {
    Module.addRunDependency('script');
    fetch(new URL(script, location.href))
      .then((response) => {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      })
      .then((bytes) => {
        Module.FS.mkdir('/scripts');
        Module.FS.writeFile(scriptPath, new Uint8Array(bytes));
      })
      .catch((error) => console.error('trilane: the script ' + script + ' cannot be fetched: ' + error.message))
      .finally(() => Module.removeRunDependency('script'));
  }

  // Until the stored data is in the game's file system nothing is copied back: a copy of the
  // still empty folder would delete what the player stored.
  let loaded = !stored;
  let unreadable = null;  // why the stored data could not be read; it is then never written over
  function openDataFolder() {
    Module.FS.mkdir('/data');
    if (!stored) return;
    Module.FS.mount(Module.FS.filesystems.IDBFS, {}, '/data');
    Module.addRunDependency('data');
    const loadStored = (done) => (storageSeam === 'refused' ? done(refusal()) : Module.FS.syncfs(true, done));
    slowly(() => loadStored((error) => {
      if (error) {
        unreadable = error;
        console.error('trilane: the stored data cannot be read, the game starts without it: ' + error);
      }
      makeStoredRemindersDue();
      loaded = true;
      lastCopyMs = Date.now();
      Module.removeRunDependency('data');
      if (asked) persist();
    }));
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
    setInterval(() => document.visibilityState === 'visible' && persist(), 2000);
    document.addEventListener('visibilitychange', () => document.visibilityState === 'hidden' && persist());
    window.addEventListener('pagehide', () => persist());
  }

  // The page in the background is the app paused: the game pauses a running level and saves
  // (and asks for the copy into the browser's storage once it has).
  function tellTheGameItIsHidden(hidden) {
    if (Module.calledRun) Module._trilane_page_hidden(hidden ? 1 : 0);
  }
  document.addEventListener('visibilitychange', () => tellTheGameItIsHidden(document.visibilityState === 'hidden'));
  window.addEventListener('pagehide', () => tellTheGameItIsHidden(true));
  window.addEventListener('pageshow', () => tellTheGameItIsHidden(document.visibilityState === 'hidden'));

  // The phone's safe area (a notch, rounded corners, the home indicator) in CSS pixels, the
  // canvas's screen units: the page's `env(safe-area-inset-*)`, which the viewport's
  // `viewport-fit=cover` fills in, measured on a hidden element; `&safe-area=T,R,B,L` stands in
  // for them on a test's phone, whose insets no browser can fake. A rotation or a resize may
  // change them, and the game takes them at its next frame.
  const givenInsets = (params.get('safe-area') || '').split(',').map(Number);
  function measureInsets() {
    if (givenInsets.length === 4 && givenInsets.every((inset) => Number.isFinite(inset) && inset >= 0)) return givenInsets;
    let probe = document.getElementById('safe-area-probe');
    if (!probe) {
      probe = document.createElement('div');
      probe.id = 'safe-area-probe';
      probe.style.cssText = 'position: fixed; visibility: hidden; pointer-events: none; padding: env(safe-area-inset-top) ' +
        'env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
      document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    return ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'].map((side) => parseFloat(style[side]) || 0);
  }
  function tellTheGameItsInsets() {
    if (Module.calledRun) Module._trilane_page_safe_area(...measureInsets().map(Math.round));
  }
  window.addEventListener('resize', tellTheGameItsInsets);
  window.addEventListener('orientationchange', tellTheGameItsInsets);

  // A touch is the game's alone: the page neither scrolls nor zooms for it, and the browser
  // sends none of the mouse presses it makes up after a tap, which SDL would hand the game as
  // a second press.
  const canvas = document.getElementById('canvas');
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
    canvas.addEventListener(type, (event) => event.preventDefault(), {passive: false});

  // A tap on one of the game's tap targets (`Module.trilaneTapTargets`, CSS pixels from the
  // canvas's top left) opens the song picker or the store's page inside the tap's own event,
  // as mobile browsers require of both; the game's own request a few frames later finds it
  // open. A finger that slid (a scroll of the list) is no tap; a finger held a while on "Play
  // my song" picks a whole folder instead, where the browser has a folder picker.
  const kTapAnswersWithinMs = 3000;
  const kLongPressMs = 600;
  let tapStart = null;
  let openedByTap = null;  // {action, url, at, answer}
  function openTapTarget(clientX, clientY, held) {
    const box = canvas.getBoundingClientRect();
    const [x, y] = [clientX - box.left, clientY - box.top];
    const target = (Module.trilaneTapTargets || []).find((t) =>
      x >= t.left && x < t.left + t.width && y >= t.top && y < t.top + t.height);
    if (!target) return;
    const folder = held && 'webkitdirectory' in HTMLInputElement.prototype;
    const answer = target.action === 'pick-songs' ? openSongInput(folder ? 'song-folder' : 'songs') : openTab(target.url);
    openedByTap = {action: target.action, url: target.url, at: performance.now(), answer};
  }
  // What a tap opened for the game's request, once; null when no tap opened it just now.
  function takeOpenedByTap(action, url) {
    const opened = openedByTap;
    openedByTap = null;
    const fresh = opened && performance.now() - opened.at < kTapAnswersWithinMs;
    return fresh && opened.action === action && opened.url === url ? opened.answer : null;
  }
  canvas.addEventListener('touchstart', (event) => {
    const touch = event.changedTouches[0];
    tapStart = event.touches.length === 1 ? {x: touch.clientX, y: touch.clientY, at: performance.now()} : null;
  });
  canvas.addEventListener('touchend', (event) => {
    const touch = event.changedTouches[0];
    const still = tapStart && Math.hypot(touch.clientX - tapStart.x, touch.clientY - tapStart.y) < 10;
    if (still && event.touches.length === 0)
      openTapTarget(touch.clientX, touch.clientY, performance.now() - tapStart.at >= kLongPressMs);
    tapStart = null;
  });
  canvas.addEventListener('click', (event) => openTapTarget(event.clientX, event.clientY, false));

  // A new tab for the store's page, which gets no hold on the game's; whether the browser opened it.
  function openTab(url) {
    const tab = window.open(url, '_blank');
    if (tab) tab.opener = null;
    return !!tab;
  }
  function openTabOnce(url) {
    const opened = takeOpenedByTap('open-url', url);
    return opened === null ? openTab(url) : opened;
  }

  // `&storage=full` and `&storage=refused` (a script's run only) make the browser's storage
  // behave as a full one (every copy is written, then dropped whole) or one the browser refuses;
  // `&storage=slow` starts each load and copy late, as a loaded machine does.
  const storageSeam = scriptPath ? params.get('storage') : null;
  const refusal = () => new DOMException('the browser refuses this page its storage', 'SecurityError');
  const slowly = (step) => (storageSeam === 'slow' ? setTimeout(step, 3000) : step());

  // One copy at a time, never two at once and never during the load; asks that arrive meanwhile
  // are answered by the copy after it, which holds everything written before they were made.
  // Each ask is answered within kAnswerLimitMs, stored or not, so the game never waits on a
  // browser that does not answer; the copies themselves still go one after the other.
  const kAnswerLimitMs = 30000;
  let copying = false;
  let asked = null;  // the answers waiting for the next copy, when one is due
  function persist(answer) {
    if (!stored) {
      if (answer) answer(true);
      return;
    }
    asked = asked || [];
    if (answer) asked.push(answerInTime(answer));
    if (copying || !loaded) return;
    const answers = asked;
    asked = null;
    copying = true;
    copyIntoStorage((error) => {
      copying = false;
      if (error) console.error('trilane: the data could not be stored in the browser: ' + error);
      tellTheGameHowStoringWent(error);
      answers.forEach((reply) => reply(!error));
      if (asked) persist();
    });
  }

  function answerInTime(answer) {
    let answered = false;
    const once = (yes) => {
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      answer(yes);
    };
    const timer = setTimeout(() => {
      console.error('trilane: the data could not be stored in the browser: no answer from its storage');
      once(false);
    }, kAnswerLimitMs);
    return once;
  }

  // 0: stored, 1: the storage is full, 2: the browser refuses it (the game tells the player).
  function tellTheGameHowStoringWent(error) {
    const outcome = !error ? 0 : error.name === 'QuotaExceededError' ? 1 : 2;
    if (Module.calledRun) Module._trilane_storage_outcome(outcome);
  }

  // Copies what changed in the data folder into IndexedDB, in the layout the load reads. The
  // folder is read in one go, with no write of the game's thread in between, and written in one
  // transaction that fails whole: a tab closed meanwhile leaves the old data or the new.
  let lastCopyMs = 0;
  function copyIntoStorage(done) {
    if (unreadable) return done(unreadable);
    if (storageSeam === 'refused') return done(refusal());
    const IDBFS = Module.FS.filesystems.IDBFS;
    const mount = Module.FS.lookupPath('/data').node.mount;
    slowly(() => IDBFS.getRemoteSet(mount, (error, remote) => {
      if (error) return done(error);
      IDBFS.getLocalSet(mount, (error, local) => {
        if (error) return done(error);
        try {
          writeChanges(IDBFS, local.entries, remote, done);
        } catch (error) {
          done(error);
        }
      });
    }));
  }

  function writeChanges(IDBFS, local, remote, done) {
    // A file written again within the millisecond of the last copy keeps its time: copied again.
    const since = lastCopyMs;
    lastCopyMs = Date.now();
    const changed = Object.keys(local).filter((path) => {
      const was = remote.entries[path];
      const at = local[path].timestamp.getTime();
      return !was || was.timestamp.getTime() !== at || at >= since;
    });
    const gone = Object.keys(remote.entries).filter((path) => !local[path]);
    if (changed.length === 0 && gone.length === 0) return done(null);
    const transaction = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    let failure = null;
    transaction.oncomplete = () => done(null);
    transaction.onabort = () => done(failure || transaction.error || new Error('the browser dropped the copy'));
    try {
      changed.sort().forEach((path) => IDBFS.loadLocalEntry(path, (error, entry) => {
        if (error) throw error;
        store.put(entry, path);
      }));
      gone.sort().reverse().forEach((path) => store.delete(path));
      if (storageSeam === 'full') throw new DOMException('the browser\'s storage is full', 'QuotaExceededError');
    } catch (error) {
      failure = error;
      transaction.abort();
    }
  }

  // Where a picked song is kept in the game's one folder for them: under its own name, unless
  // a different song holds that name already (picked before, or from another folder of this
  // pick), then as "NAME (2).mp3" and on; an imported song's chart is kept by its file's name,
  // and must never play with another song's sound. The same song picked again is the one kept.
  function placeFor(folder, name, data) {
    const dot = name.lastIndexOf('.');
    const stem = dot > 0 ? name.slice(0, dot) : name;
    const extension = dot > 0 ? name.slice(dot) : '';
    for (let copy = 1; ; ++copy) {
      const path = folder + '/' + (copy === 1 ? name : stem + ' (' + copy + ')' + extension);
      let held = null;
      try {
        held = Module.FS.readFile(path);
      } catch (missing) {
        return { path, write: true };
      }
      if (held.length === data.length && held.every((byte, i) => byte === data[i])) return { path, write: false };
    }
  }

  // "Play my song": the files the player picks are written into the game's folder for them
  // (in the data folder, so an imported song stays playable), then the game is answered.
  function pickSongs(folder, answer) {
    const keep = (named) =>
      Promise.all(named.map(([name, bytes]) => bytes.then((data) => [name, new Uint8Array(data)])))
        .then((files) => files.forEach(([name, data]) => {
          // A picked file's name is only ever a name, never a path.
          const safe = name.split('/').pop();
          if (!safe || safe === '.' || safe === '..') return;
          const place = placeFor(folder, safe, data);
          if (place.write) Module.FS.writeFile(place.path, data);
        }))
        .then(() => answer(named.length > 0))
        .catch((error) => {
          console.error('trilane: the picked songs could not be kept: ' + error);
          answer(false);
        });
    const scripted = params.get('pick');
    if (scriptPath && scripted !== null) {
      keep(scripted.split(',').map((name) => [name, fetch(new URL(name, location.href)).then((r) => r.arrayBuffer())]));
      return;
    }
    const picked = takeOpenedByTap('pick-songs', '') || openSongInput('songs');
    picked.then((files) => keep(files.map((file) => [file.name, file.arrayBuffer()])));
  }

  // The page's file picker (`songs`: several MP3s at once; `song-folder`: a folder, whose MP3s
  // at any depth land beside the others); the MP3s the player picked, none if closed.
  function openSongInput(id) {
    const input = document.getElementById(id);
    input.value = '';
    return new Promise((resolve) => {
      input.onchange = () =>
        resolve(Array.from(input.files).filter((file) => id !== 'song-folder' || /\.mp3$/i.test(file.name)));
      input.oncancel = () => resolve([]);
      input.click();
    });
  }

  // The game kept by the browser for starts without the network, and updated in the
  // background for the next start (service-worker.js). Registered once the page has loaded,
  // so that keeping the game's files never slows the game's own first download.
  function keepTheGameForOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service-worker.js')
      .catch((error) => console.error('trilane: the game cannot be kept for playing offline: ' + error));
  }
  window.addEventListener('load', keepTheGameForOffline);

  // Reminders are the browser's notifications, once the player allowed them. Browsers ask only
  // at a tap of the player's, so the question comes with their first tap, once per install: a
  // player who said no, or closed the question, is not asked again.
  // `&notifications=default|granted|denied` (a script's run only) puts a stand-in for the
  // browser's notifications with that permission, which prints what it shows, and
  // `&reminders-due` makes the stored reminders fall due, as at a visit days later.
  const kAskedKey = 'trilane-notifications-asked';
  const notificationStandIn = scriptPath && params.has('notifications') ? standInNotifications(params.get('notifications')) : null;
  const notifications = () => notificationStandIn || window.Notification;
  const kAskingEvents = ['pointerdown', 'touchend', 'keydown'];
  function askForRemindersOnce() {
    kAskingEvents.forEach((type) => window.removeEventListener(type, askForRemindersOnce, true));
    const api = notifications();
    if (!api || api.permission !== 'default' || alreadyAsked()) return;
    try {
      if (stored) localStorage.setItem(kAskedKey, '1');  // a fresh script's run leaves it alone
    } catch (error) {
      // A browser that keeps nothing asks at each visit's first tap at most.
    }
    Promise.resolve(api.requestPermission()).then((answer) => console.log('trilane: reminders ' + answer));
  }
  function alreadyAsked() {
    try {
      return stored && localStorage.getItem(kAskedKey) === '1';
    } catch (error) {
      return false;
    }
  }
  kAskingEvents.forEach((type) => window.addEventListener(type, askForRemindersOnce, true));

  function showReminder(title, body) {
    const api = notifications();
    if (!api || api.permission !== 'granted') return false;
    try {
      new api(title, { body });
    } catch (error) {
      // A phone's browser shows notifications only through the page's service worker.
      if (!navigator.serviceWorker) return false;
      navigator.serviceWorker.getRegistration().then((registration) => {
        if (registration) registration.showNotification(title, { body });
        else console.warn('trilane: the reminder "' + body + '" cannot be shown without the page\'s service worker');
      });
    }
    return true;
  }

  function standInNotifications(permission) {
    function StandIn(title, options) {
      console.log('trilane: notification "' + title + '": ' + options.body);
    }
    StandIn.permission = permission;
    StandIn.requestPermission = () => {
      console.log('trilane: the player is asked for notifications');
      StandIn.permission = 'granted';
      return Promise.resolve('granted');
    };
    return StandIn;
  }

  function makeStoredRemindersDue() {
    const path = '/data/notifications.json';
    if (!params.has('reminders-due') || !scriptPath || !Module.FS.analyzePath(path).exists) return;
    const schedule = JSON.parse(Module.FS.readFile(path, { encoding: 'utf8' }));
    schedule.reminders.forEach((reminder) => (reminder.dueUnixMs = 0));
    Module.FS.writeFile(path, JSON.stringify(schedule));
  }

  // The selection tick of the game; `&vibrations` (a script's run only) prints each.
  function vibrate(ms) {
    if (scriptPath && params.has('vibrations')) console.log('trilane: vibrate ' + ms);
    // Before the player's first tap the browser refuses it (and says so on the console).
    const tapped = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    if (navigator.vibrate && tapped) navigator.vibrate(ms);
  }

  window.Module = {
    arguments: args,
    canvas,
    preRun: scriptPath ? [openDataFolder, fetchScript] : [openDataFolder],
    postRun: [tellTheGameItsInsets],
    trilanePersist: persist,
    trilanePickSongs: pickSongs,
    trilaneShowReminder: showReminder,
    trilaneVibrate: vibrate,
    trilaneOpenTab: openTabOnce,
  };
})();
