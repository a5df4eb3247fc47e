// SPDX-License-Identifier: GPL-3.0-or-later
// The page anyone can serve: Numbrook with its records in the browser's
// storage (?group=NAME keeps a group's apart, as the desktop launcher's
// --group keeps them in a folder of their own), installable, and kept by
// its service worker for use offline.
import { addressArguments, runNumbrook } from './program.js';
import { createSiteStore } from './records-site.js';

const notice = document.getElementById('notice');
const params = new URLSearchParams(location.search);
const group = params.get('group');
const groupNameRule = /^[A-Za-z0-9 _-]*[A-Za-z0-9][A-Za-z0-9 _-]*$/;

if (group !== null && !groupNameRule.test(group)) {
  notice.textContent = `A group's name holds only letters, digits, blanks, - and _, not '${group}'.`;
} else {
  if (group !== null) {
    document.title = `Numbrook 3+4 (${group})`;
    document.getElementById('group').textContent = `(${group})`;
  }
  const args = addressArguments(params);
  if (group !== null) args.push('--group', group);
  const store = createSiteStore({ group, notice });
  const program = runNumbrook({ args, store });

  // Once visited, the page starts with no network: the service worker keeps
  // its files (where the browser allows one: https or this computer).
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  store.whenLocked(() => program.start());
}
