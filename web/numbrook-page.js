// The page's side of the browser host: keys with the old PC's codes, the
// canvas, square-wave tones, and the records file kept in the browser's
// storage (and downloaded or loaded as NBRECORD.DAT).
'use strict';

(function () {
  const storageKey = 'numbrook-records';
  const recordsPath = '/records/NBRECORD.DAT';
  const recordsBytes = 1524;
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const notice = document.getElementById('notice');
  const params = new URLSearchParams(location.search);

  // Keys as the old PC gave them: a byte, or 0 and a scan code.
  const specialKeys = {
    Enter: [13], Backspace: [8], Escape: [27], Tab: [9],
    F1: [0, 59], F2: [0, 60], F3: [0, 61], F4: [0, 62], F5: [0, 63],
    F6: [0, 64], F7: [0, 65], F8: [0, 66], F9: [0, 67], F10: [0, 68],
    ArrowUp: [0, 72], ArrowDown: [0, 80], ArrowLeft: [0, 75], ArrowRight: [0, 77],
    Home: [0, 71], End: [0, 79], PageUp: [0, 73], PageDown: [0, 81], Insert: [0, 82], Delete: [0, 83],
  };

  function keyCodes(event) {
    if (event.altKey && event.key === 'F9') return [0, 112];
    if (event.ctrlKey || event.metaKey || event.altKey) return null;
    if (specialKeys[event.key]) return specialKeys[event.key];
    if (event.key.length === 1 && event.key.charCodeAt(0) < 256) return [event.key.charCodeAt(0)];
    return null;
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
  // The size of a records file once each 0x0D 0x0A is read as 0x0A.
  function imageSize(bytes) {
    let size = bytes.length;
    for (let i = 0; i + 1 < bytes.length; ++i) if (bytes[i] === 13 && bytes[i + 1] === 10) --size;
    return size;
  }

  let running = false;
  let replacing = false;

  const numbrook = {
    keys: [],
    texts: [],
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
    },
    ended(status) {
      running = false;
      notice.textContent = 'Numbrook has ended. Reload the page to start again.';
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

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else canvas.requestFullscreen();
  }
  document.getElementById('fullscreen').addEventListener('click', (event) => {
    event.currentTarget.blur();
    toggleFullScreen();
  });

  document.getElementById('download').addEventListener('click', (event) => {
    event.currentTarget.blur();
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([Module.FS.readFile(recordsPath)], { type: 'application/octet-stream' }));
    link.download = 'NBRECORD.DAT';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });

  document.getElementById('load').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (imageSize(bytes) !== recordsBytes) {
      alert(file.name + ' is not a Numbrook records file.');
      return;
    }
    if (!confirm('Replace the records in this browser with ' + file.name + '? Numbrook starts again.')) return;
    replacing = true;
    localStorage.setItem(storageKey, toBase64(bytes));
    location.reload();
  });

  // Closing the page writes the records, as closing the window does.
  window.addEventListener('pagehide', () => {
    if (running && !replacing) Module._web_save_records();
  });

  const args = [];
  if (params.get('adapter')) args.push('--adapter', params.get('adapter'));
  if (params.get('clock-start')) args.push('--clock-start', params.get('clock-start'));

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
      notice.textContent = '';
      canvas.focus();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
