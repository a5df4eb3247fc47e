// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the browser host: keys with the old PC's codes, the
// canvas sized to the room there is, square-wave tones, the on-screen keys,
// the records file kept in the browser's storage (and downloaded or loaded
// as NBRECORD.DAT) with its earlier versions, the lock that lets one tab at
// a time run the program, and the service worker that keeps the page for
// use offline.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const notice = document.getElementById('notice');
  const params = new URLSearchParams(location.search);

  // ?group=NAME keeps a group's records apart in the site's storage, as
  // the desktop launcher's --group keeps them in a folder of their own.
  const group = params.get('group');
  const groupNameRule = /^[A-Za-z0-9 _-]*[A-Za-z0-9][A-Za-z0-9 _-]*$/;
  if (group !== null && !groupNameRule.test(group)) {
    notice.textContent = `A group's name holds only letters, digits, blanks, - and _, not '${group}'.`;
    return;
  }
  const ofGroup = (name) => (group === null ? name : `${name}:${group}`);
  const storageKey = ofGroup('numbrook-records');
  const versionsKey = ofGroup('numbrook-versions');
  const lockName = ofGroup('numbrook-records');
  const downloadName = group === null ? 'NBRECORD.DAT' : `NBRECORD-${group}.DAT`;
  const versionsKept = 10;
  const recordsPath = '/records/NBRECORD.DAT';
  const recordBytes = 508;
  if (group !== null) {
    document.title = `Numbrook 3+4 (${group})`;
    document.getElementById('group').textContent = `(${group})`;
  }

  // Keys as the old PC gave them: a byte, or 0 and a scan code.
  const specialKeys = {
    Enter: [13], Backspace: [8], Escape: [27], Tab: [9],
    F1: [0, 59], F2: [0, 60], F3: [0, 61], F4: [0, 62], F5: [0, 63],
    F6: [0, 64], F7: [0, 65], F8: [0, 66], F9: [0, 67], F10: [0, 68],
    ArrowUp: [0, 72], ArrowDown: [0, 80], ArrowLeft: [0, 75], ArrowRight: [0, 77],
    Home: [0, 71], End: [0, 79], PageUp: [0, 73], PageDown: [0, 81], Insert: [0, 82], Delete: [0, 83],
    AltF9: [0, 112],
  };

  // The codes of a KeyboardEvent.key value.
  function codesOfKey(key) {
    if (specialKeys[key]) return specialKeys[key];
    if (key.length === 1 && key.charCodeAt(0) < 256) return [key.charCodeAt(0)];
    return null;
  }
  function keyCodes(event) {
    if (event.altKey && event.key === 'F9') return specialKeys.AltF9;
    if (event.ctrlKey || event.metaKey || event.altKey) return null;
    return codesOfKey(event.key);
  }

  // Square-wave tones; the sound starts with the first key, as browsers
  // require, and rests after half a second of silence.
  const speaker = {
    audio: null, oscillator: null, gain: null, restTimer: null,
    start() {
      if (this.audio) return;
      const Audio = window.AudioContext || window.webkitAudioContext;
      if (!Audio) return;
      this.audio = new Audio();
      this.oscillator = this.audio.createOscillator();
      this.oscillator.type = 'square';
      this.gain = this.audio.createGain();
      this.gain.gain.value = 0;
      this.oscillator.connect(this.gain).connect(this.audio.destination);
      this.oscillator.start();
    },
    tone(hz) {
      if (!this.audio) return;
      const now = this.audio.currentTime;
      clearTimeout(this.restTimer);
      if (hz > 0) {
        if (this.audio.state === 'suspended') this.audio.resume();
        this.oscillator.frequency.setValueAtTime(hz, now);
        this.gain.gain.setValueAtTime(0.06, now);
      } else {
        this.gain.gain.setValueAtTime(0, now);
        this.restTimer = setTimeout(() => this.audio.suspend(), 500);
      }
    },
  };

  function toBase64(bytes) {
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text);
  }
  function fromBase64(text) {
    return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  }
  // The pupils of a records file: each first and last name, read as the
  // program reads them (each 0x0D 0x0A as 0x0A, a name ending at its NUL).
  function pupilsOf(bytes) {
    const image = [];
    for (let i = 0; i < bytes.length; ++i) {
      if (bytes[i] === 13 && bytes[i + 1] === 10) continue;
      image.push(bytes[i]);
    }
    const text = (at, length) => {
      let s = '';
      for (let i = at; i < at + length - 1 && image[i]; ++i) s += String.fromCharCode(image[i]);
      return s;
    };
    const names = [];
    for (let r = 0; r < 3; ++r) {
      const first = text(r * recordBytes, 18);
      if (first) names.push((first + ' ' + text(r * recordBytes + 18, 18)).trim());
    }
    return names.length ? names.join(', ') : 'no pupils';
  }

  // Earlier versions of the records, newest first: { made, data }.
  function versions() {
    try {
      return JSON.parse(localStorage.getItem(versionsKey)) || [];
    } catch (error) {
      return [];
    }
  }
  function keepAsVersion(data, made) {
    const kept = [{ made: made, data: data }, ...versions()].slice(0, versionsKept);
    localStorage.setItem(versionsKey, JSON.stringify(kept));
  }
  function madeNow() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ` +
      `${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`;
  }
  // The records as they are now: the stored copy, which every save updates.
  function currentRecords() {
    const kept = localStorage.getItem(storageKey);
    if (kept) return fromBase64(kept);
    return running ? Module.FS.readFile(recordsPath) : null;
  }
  // Replaces the browser's records, keeping the present ones as an earlier
  // version, and starts Numbrook again with them.
  function replaceRecords(bytes) {
    const present = localStorage.getItem(storageKey);
    if (present) keepAsVersion(present, madeNow());
    replacing = true;
    localStorage.setItem(storageKey, toBase64(bytes));
    location.reload();
  }

  let running = false;
  let replacing = false;
  let persistenceAsked = false;
  let heldElsewhere = false;
  const elsewhereText = 'Numbrook is open in another tab of this browser. Close it there, then reload this page.';

  const numbrook = {
    keys: [],
    texts: [],
    // What the program's wait for a key takes: 'any', 'digits', 'text' or
    // 'choice'; the board that holds the keys it names; those keys.
    wanted: { takes: null, board: 'numbers', named: [] },
    keysWanted(takes, board, named) {
      this.wanted = { takes, board, named };
      showWanted(this.wanted);
    },
    waker: null,
    lastEmptyLook: -Infinity,
    nextKey() { return this.keys.length ? this.keys.shift() : -1; },
    keyQueued() {
      if (this.keys.length > 0) return true;
      this.lastEmptyLook = performance.now();
      return false;
    },
    // Whether the program waits for a key: asleep until one comes, or
    // looking for one again and again (a blinking cursor).
    waitingForKey() {
      return this.keys.length === 0 && (this.waker !== null || performance.now() - this.lastEmptyLook < 250);
    },
    // Wakes the program after ms, or at the next key when asked to.
    sleep(ms, wakeOnKey, wakeUp) {
      let done = false;
      const wake = () => {
        if (done) return;
        done = true;
        clearTimeout(timer);
        this.waker = null;
        wakeUp();
      };
      const timer = setTimeout(wake, ms);
      if (wakeOnKey && this.keys.length) return wake();
      if (wakeOnKey) this.waker = wake;
    },
    press(codes) {
      this.keys.push(...codes);
      if (this.waker) this.waker();
    },
    present(rgba, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    },
    tone(hz) { speaker.tone(hz); },
    consoleLine(line) { console.log(line); },
    textDrawn(text) {
      this.texts.push(text);
      if (this.texts.length > 5000) this.texts.splice(0, 1000);
    },
    keepRecords(path) {
      localStorage.setItem(storageKey, toBase64(Module.FS.readFile(path)));
      if (!persistenceAsked) {
        persistenceAsked = true;
        keepPersistently(true);
      }
    },
    // The program kept a copy of the records before changing them: it
    // becomes an earlier version in the site's storage.
    keepVersion(path, made) {
      keepAsVersion(toBase64(Module.FS.readFile(path)), made);
      Module.FS.unlink(path);
    },
    get heldElsewhere() { return heldElsewhere; },
    // The program has ended: the keys go, and one big button runs it
    // afresh with the records kept in the site's storage.
    ended(status) {
      running = false;
      if (heldElsewhere) {
        notice.textContent = elsewhereText;
        return;
      }
      showKeypad(false);
      keysButton.hidden = true;
      const again = document.createElement('button');
      again.id = 'again';
      again.textContent = 'Start again';
      again.addEventListener('click', () => location.reload());
      notice.replaceChildren('Numbrook has ended. ', again);
    },
  };

  window.addEventListener('keydown', (event) => {
    if (event.key === 'F11') {
      event.preventDefault();
      toggleFullScreen();
      return;
    }
    const codes = keyCodes(event);
    if (!codes) return;
    event.preventDefault();
    speaker.start();
    numbrook.press(codes);
  });

  // The on-screen keys, for a device without a keyboard: each button sends
  // the codes of the KeyboardEvent.key in its data-key. They show by
  // themselves where the main pointer is a finger, and with "Keys" anywhere.
  const keypad = document.getElementById('keypad');
  const keysButton = document.getElementById('keys');
  const boards = keypad.querySelectorAll('.board');
  const altF9 = keypad.querySelector('[data-key="AltF9"]');
  const shift = document.getElementById('shift');
  const letters = [...keypad.querySelectorAll('#letters [data-key]')].filter((b) => /^[a-z]$/.test(b.dataset.key));
  // Shift makes the next letter a capital.
  let shifted = false;
  function setShift(on) {
    shifted = on;
    shift.classList.toggle('on', on);
    for (const button of letters) {
      button.dataset.key = button.textContent = on ? button.dataset.key.toUpperCase() : button.dataset.key.toLowerCase();
    }
  }
  function showBoard(name) {
    for (const board of boards) board.hidden = board.id !== name;
  }
  // Each new wait shows the board that holds the keys the screen names,
  // those keys standing out, in small letters; Alt-F9 is there only while
  // it is named, at the main menu, so no pupil leaves for the settings by
  // chance.
  function showWanted({ board, named }) {
    setShift(false);
    showBoard(board);
    for (const button of keypad.querySelectorAll('[data-key]')) {
      button.classList.toggle('named', named.includes(button.dataset.key));
    }
    altF9.hidden = !named.includes('AltF9');
  }
  // A tap never takes the focus, so a real keyboard keeps working as well.
  keypad.addEventListener('mousedown', (event) => event.preventDefault());
  keypad.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    if (button.dataset.board) {
      showBoard(button.dataset.board);
      return;
    }
    if (button.dataset.key === 'Shift') {
      setShift(!shifted);
      return;
    }
    const codes = codesOfKey(button.dataset.key);
    if (!codes) return;
    speaker.start();
    numbrook.press(codes);
    if (letters.includes(button) && shifted) setShift(false);
  });
  // A tap on the picture goes on where Space does.
  canvas.addEventListener('click', () => {
    const { takes, named } = numbrook.wanted;
    if (!running || (takes !== 'any' && !named.includes(' '))) return;
    speaker.start();
    numbrook.press([32]);
  });
  function showKeypad(on) {
    keypad.hidden = !on;
    keysButton.setAttribute('aria-pressed', String(on));
    fitPicture();
  }
  keysButton.addEventListener('click', (event) => {
    event.currentTarget.blur();
    showKeypad(keypad.hidden);
  });

  // The picture as large as the room left for it, at the old monitor's 4:3.
  const stage = document.getElementById('stage');
  function fitPicture() {
    const width = Math.floor(Math.min(stage.clientWidth, stage.clientHeight * 4 / 3));
    canvas.style.width = `${width}px`;
    canvas.style.height = `${Math.floor(width * 3 / 4)}px`;
  }
  new ResizeObserver(fitPicture).observe(stage);
  showKeypad(matchMedia('(pointer: coarse)').matches);

  // The picture alone fills the screen, or with the on-screen keys beside
  // it while they show, so a pupil without a keyboard keeps them.
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else (keypad.hidden ? canvas : document.documentElement).requestFullscreen();
  }
  document.getElementById('fullscreen').addEventListener('click', (event) => {
    event.currentTarget.blur();
    toggleFullScreen();
  });

  // The site's storage may be cleared when the device runs short of space,
  // unless the browser grants that it persists: asked at the first save,
  // and said in a line under "Download records" while it is not granted.
  const unkept = document.getElementById('unkept');
  let persistence = Promise.resolve();
  function keepPersistently(ask) {
    const storage = navigator.storage;
    persistence = persistence.then(async () => {
      let kept = Boolean(storage && storage.persisted && await storage.persisted());
      if (!kept && ask && storage && storage.persist) kept = await storage.persist();
      unkept.hidden = kept;
    }).catch(() => { unkept.hidden = false; });
  }
  keepPersistently(false);

  document.getElementById('download').addEventListener('click', (event) => {
    event.currentTarget.blur();
    const bytes = currentRecords();
    if (!bytes) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = downloadName;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });

  document.getElementById('load').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    if (heldElsewhere) {
      alert(elsewhereText);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!isRecordsFile(bytes)) {
      alert(file.name + ' is not a Numbrook records file.');
      return;
    }
    if (!confirm('Replace the records in this browser with ' + file.name + '? Numbrook starts again.')) return;
    replaceRecords(bytes);
  });

  // The program's own rule of what a records file is.
  function isRecordsFile(bytes) {
    const path = '/records/candidate';
    Module.FS.writeFile(path, bytes);
    const whole = Module._web_is_records_file() === 1;
    Module.FS.unlink(path);
    return whole;
  }

  const earlier = document.getElementById('earlier');
  const versionList = document.getElementById('versions');
  earlier.addEventListener('click', (event) => {
    event.currentTarget.blur();
    versionList.hidden = !versionList.hidden;
    if (!versionList.hidden) showVersions();
  });
  function showVersions() {
    versionList.replaceChildren();
    const kept = versions();
    if (!kept.length) versionList.textContent = 'No earlier records yet: they are kept each time Numbrook first changes the records.';
    kept.forEach((version, i) => {
      const choose = document.createElement('button');
      choose.className = 'version';
      choose.textContent = `${version.made}: ${pupilsOf(fromBase64(version.data))}`;
      choose.addEventListener('click', () => {
        if (heldElsewhere) {
          alert(elsewhereText);
          return;
        }
        if (!confirm(`Put back the records of ${version.made} (${pupilsOf(fromBase64(version.data))})? ` +
          'The records now in this browser are kept as an earlier version. Numbrook starts again.')) return;
        replaceRecords(fromBase64(versions()[i].data));
      });
      versionList.append(choose);
    });
  }

  // Closing the page writes the records, as closing the window does; a
  // hidden page may be thrown away without that, so what changed is
  // written when it is hidden.
  window.addEventListener('pagehide', () => {
    if (running && !replacing) Module._web_save_records();
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && running && !replacing) Module._web_save_changes();
  });

  const args = [];
  if (params.get('adapter')) args.push('--adapter', params.get('adapter'));
  if (params.get('clock-start')) args.push('--clock-start', params.get('clock-start'));
  if (params.get('fast') === '1') args.push('--fast');

  window.Module = {
    arguments: args,
    numbrook: numbrook,
    preRun: [() => {
      Module.FS.mkdir('/records');
      const kept = localStorage.getItem(storageKey);
      if (kept) Module.FS.writeFile(recordsPath, fromBase64(kept));
    }],
    onRuntimeInitialized() {
      numbrook.readyMs = performance.now();
      running = true;
      notice.textContent = heldElsewhere ? elsewhereText : '';
      canvas.focus();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // Once visited, the page starts with no network: the service worker keeps
  // its files (where the browser allows one: https or this computer).
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});

  // One tab at a time runs the program: the others find the records in
  // use, as a second copy on the desktop does. The lock is held until the
  // tab goes; a browser without locks runs every tab.
  function startProgram() {
    const script = document.createElement('script');
    script.src = 'numbrook.js';
    document.body.append(script);
  }
  if (navigator.locks) {
    navigator.locks.request(lockName, { ifAvailable: true }, (lock) => {
      heldElsewhere = !lock;
      if (heldElsewhere) notice.textContent = elsewhereText;
      startProgram();
      return lock ? new Promise(() => {}) : null;
    });
  } else {
    startProgram();
  }
})();
