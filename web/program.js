// SPDX-License-Identifier: GPL-3.0-or-later
// Numbrook on a page: the object the program's browser host talks to (the
// key queue, frames, tones, the texts drawn, the records file written),
// the keyboard, the on-screen keys, the picture, and the program itself,
// whose records come from and go to a records store.
import { createCanvas } from './canvas.js';
import { createKeypad } from './keypad.js';
import { keyCodes } from './keys.js';
import { speaker } from './speaker.js';

// Runs the program with `args` once start() is called.
//   store: the records store, asked
//     prepare(module): before the program runs, to put its records file
//       in place (the program makes new records when there is none);
//     kept(bytes): each time the program has written the records file;
//     versionKept(bytes, made): each copy the program keeps of it;
//     hidden(), closing(): when the page is hidden, and when it goes;
//     ended(status): when the program has ended;
//     heldElsewhere: whether another tab runs the program on these records;
//     replacing: whether the page is being reloaded with other records,
//       which the program must then not write over.
export function runNumbrook({ args, store }) {
  const canvas = document.getElementById('screen');
  const picture = createCanvas(canvas, document.getElementById('stage'));
  let running = false;

  const numbrook = {
    keys: [],
    texts: [],
    // What the program's wait for a key takes: 'any', 'digits', 'text' or
    // 'choice'; the board that holds the keys it names; those keys.
    wanted: { takes: null, board: 'numbers', named: [] },
    keysWanted(takes, board, named) {
      this.wanted = { takes, board, named };
      keypad.showWanted(this.wanted);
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
    present(rgba, width, height) { picture.present(rgba, width, height); },
    tone(hz) { speaker.tone(hz); },
    consoleLine(line) { console.log(line); },
    textDrawn(text) {
      this.texts.push(text);
      if (this.texts.length > 5000) this.texts.splice(0, 1000);
    },
    keepRecords(path) { store.kept(Module.FS.readFile(path)); },
    keepVersion(path, made) {
      store.versionKept(Module.FS.readFile(path), made);
      Module.FS.unlink(path);
    },
    get heldElsewhere() { return store.heldElsewhere; },
    ended(status) {
      running = false;
      keypad.hide();
      store.ended(status);
    },
  };

  const press = (codes) => {
    speaker.start();
    numbrook.press(codes);
  };
  const keypad = createKeypad({
    keypad: document.getElementById('keypad'), keysButton: document.getElementById('keys'), canvas, press,
    fit: picture.fit, wanted: () => numbrook.wanted, running: () => running,
  });
  const toggleFullScreen = () => picture.toggleFullScreen(keypad.shown);

  window.addEventListener('keydown', (event) => {
    if (event.key === 'F11') {
      event.preventDefault();
      toggleFullScreen();
      return;
    }
    const codes = keyCodes(event);
    if (!codes) return;
    event.preventDefault();
    press(codes);
  });
  document.getElementById('fullscreen').addEventListener('click', (event) => {
    event.currentTarget.blur();
    toggleFullScreen();
  });

  // Closing the page writes the records, as closing the window does; a
  // hidden page may be thrown away without that, so what changed is
  // written when it is hidden.
  window.addEventListener('pagehide', () => {
    if (!running || store.replacing) return;
    Module._web_save_records();
    store.closing();
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState !== 'hidden' || !running || store.replacing) return;
    Module._web_save_changes();
    store.hidden();
  });

  window.Module = {
    arguments: args,
    numbrook,
    preRun: [() => Module.FS.mkdir('/records')],
    // The program's rule of a records file can be asked from here on,
    // before the program starts.
    onRuntimeInitialized() {
      store.prepare(Module);
      numbrook.readyMs = performance.now();
      running = true;
      canvas.focus();
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  return {
    start() {
      const script = document.createElement('script');
      script.src = 'numbrook.js';
      document.body.append(script);
    },
  };
}

// The program's arguments that both pages take from their address:
// ?adapter=NAME, ?clock-start=SECONDS and ?fast=1.
export function addressArguments(params) {
  const args = [];
  if (params.get('adapter')) args.push('--adapter', params.get('adapter'));
  if (params.get('clock-start')) args.push('--clock-start', params.get('clock-start'));
  if (params.get('fast') === '1') args.push('--fast');
  return args;
}
