// SPDX-License-Identifier: GPL-3.0-or-later
// The records file NBRECORD.DAT as the program keeps it in its file system
// here: its bytes, the 1524-byte image they hold (each 0x0D 0x0A of the
// file read as 0x0A), the pupils named in it, and the program's own rule of
// what a records file is.

export const recordsPath = '/records/NBRECORD.DAT';
const candidatePath = '/records/candidate';
const recordBytes = 508;

export function fileToImage(bytes) {
  const image = [];
  for (let i = 0; i < bytes.length; ++i) {
    if (bytes[i] === 13 && bytes[i + 1] === 10) continue;
    image.push(bytes[i]);
  }
  return Uint8Array.from(image);
}

export function imageToFile(image) {
  const bytes = [];
  for (const b of image) {
    if (b === 10) bytes.push(13);
    bytes.push(b);
  }
  return Uint8Array.from(bytes);
}

// Each pupil's first and last name, as the program reads them (a name
// ends at its NUL).
export function pupilsOf(bytes) {
  const image = fileToImage(bytes);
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

// Whether bytes are a whole records file, by the rule the program and its
// reports use (asked of the running program).
export function isRecordsFile(module, bytes) {
  module.FS.writeFile(candidatePath, bytes);
  const whole = module._web_is_records_file() === 1;
  module.FS.unlink(candidatePath);
  return whole;
}

export function toBase64(bytes) {
  let text = '';
  for (const b of bytes) text += String.fromCharCode(b);
  return btoa(text);
}

export function fromBase64(text) {
  return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}
