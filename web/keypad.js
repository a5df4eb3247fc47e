// SPDX-License-Identifier: GPL-3.0-or-later
// The on-screen keys, for a device without a keyboard: each button sends
// the codes of the KeyboardEvent.key in its data-key. They show by
// themselves where the main pointer is a finger, and with "Keys" anywhere;
// each wait for a key shows the board that holds the keys the screen
// names, those keys standing out. A tap on the picture goes on where
// Space does.
import { codesOfKey } from './keys.js';

//   press(codes): sends keys to the program; fit(): sizes the picture
//   again; wanted(): what the program's wait takes now; running(): whether
//   the program runs.
export function createKeypad({ keypad, keysButton, canvas, press, fit, wanted, running }) {
  const boards = keypad.querySelectorAll('.board');
  const altF9 = keypad.querySelector('[data-key="AltF9"]');
  const shift = keypad.querySelector('#shift');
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
  function show(on) {
    keypad.hidden = !on;
    keysButton.setAttribute('aria-pressed', String(on));
    fit();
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
    press(codes);
    if (letters.includes(button) && shifted) setShift(false);
  });
  canvas.addEventListener('click', () => {
    const { takes, named } = wanted();
    if (running() && (takes === 'any' || named.includes(' '))) press([32]);
  });
  keysButton.addEventListener('click', (event) => {
    event.currentTarget.blur();
    show(keypad.hidden);
  });
  show(matchMedia('(pointer: coarse)').matches);

  return {
    get shown() { return !keypad.hidden; },
    // Alt-F9 is there only while it is named, at the main menu, so no pupil
    // leaves for the settings by chance.
    showWanted({ board, named }) {
      setShift(false);
      showBoard(board);
      for (const button of keypad.querySelectorAll('[data-key]')) {
        button.classList.toggle('named', named.includes(button.dataset.key));
      }
      altF9.hidden = !named.includes('AltF9');
    },
    // The program has ended: no key does anything any more.
    hide() {
      show(false);
      keysButton.hidden = true;
    },
  };
}
