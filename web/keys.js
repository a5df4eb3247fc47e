// SPDX-License-Identifier: GPL-3.0-or-later
// Keys as the old PC gave them: a byte, or 0 and a scan code.

const specialKeys = {
  Enter: [13], Backspace: [8], Escape: [27], Tab: [9],
  F1: [0, 59], F2: [0, 60], F3: [0, 61], F4: [0, 62], F5: [0, 63],
  F6: [0, 64], F7: [0, 65], F8: [0, 66], F9: [0, 67], F10: [0, 68],
  ArrowUp: [0, 72], ArrowDown: [0, 80], ArrowLeft: [0, 75], ArrowRight: [0, 77],
  Home: [0, 71], End: [0, 79], PageUp: [0, 73], PageDown: [0, 81], Insert: [0, 82], Delete: [0, 83],
  AltF9: [0, 112],
};

// The codes of a KeyboardEvent.key value (or AltF9, the on-screen key).
export function codesOfKey(key) {
  if (specialKeys[key]) return specialKeys[key];
  if (key.length === 1 && key.charCodeAt(0) < 256) return [key.charCodeAt(0)];
  return null;
}

// The codes of a key pressed on a keyboard; none for the browser's own.
export function keyCodes(event) {
  if (event.altKey && event.key === 'F9') return specialKeys.AltF9;
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  return codesOfKey(event.key);
}
