// SPDX-License-Identifier: GPL-3.0-or-later
// The launch page of the learning platform's package: the platform's
// learner, named by the platform, with records the platform keeps, so the
// pupil goes on from any device. No service worker, no install, no
// records of the browser's own.
import { addressArguments, runNumbrook } from './program.js';
import { fileToImage, imageToFile, isRecordsFile, recordsPath } from './records-file.js';
import { createPlatformStore, findApi } from './records-platform.js';

const notice = document.getElementById('notice');
const params = new URLSearchParams(location.search);

// The site's storage keeps a save the platform refused until it can be
// sent; where a browser refuses the storage, it lasts as long as the page.
function siteStorage() {
  try {
    localStorage.getItem('numbrook');
    return localStorage;
  } catch (error) {
    const kept = new Map();
    return { getItem: (k) => kept.get(k) ?? null, setItem: (k, v) => kept.set(k, v), removeItem: (k) => kept.delete(k) };
  }
}

const platform = createPlatformStore({
  api: findApi(window),
  storage: siteStorage(),
  report: () => Module.UTF8ToString(Module._web_learner_report()),
  say: (line) => { notice.textContent = line; },
  now: () => performance.now(),
  log: (line) => console.error(`Numbrook: ${line}`),
  // The picture is painted before a commit, which may hold the page.
  later: (fn) => requestAnimationFrame(() => setTimeout(fn, 0)),
});

// What the platform held that is not records stays there untouched; the
// teacher may take a copy of it.
function offerWhatIsHeld() {
  if (!platform.unreadable) return;
  const held = document.getElementById('held');
  held.hidden = false;
  held.addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([platform.unreadable], { type: 'text/plain' }));
    link.download = `numbrook-platform-data-${platform.learnerId.replace(/[^A-Za-z0-9_-]/g, '_') || 'learner'}.txt`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });
}

const name = platform.start();
const args = addressArguments(params);
if (name) args.push('--learner', name);

const program = runNumbrook({
  args,
  store: {
    heldElsewhere: false,
    replacing: false,
    prepare(module) {
      const image = platform.open((bytes) => isRecordsFile(module, imageToFile(bytes)));
      if (image) module.FS.writeFile(recordsPath, imageToFile(image));
      if (notice.textContent === 'Loading Numbrook...') notice.textContent = '';
      offerWhatIsHeld();
    },
    kept(bytes) { platform.saved(fileToImage(bytes)); },
    versionKept() {},
    hidden() { platform.hidden(); },
    closing() { platform.hidden(); },
    ended() { platform.ended(); },
  },
});
program.start();
