// SPDX-License-Identifier: GPL-3.0-or-later
// The records kept in the browser's own storage for this site (a group's
// apart from the others'): the records file at every save, ten earlier
// versions of it, downloaded or loaded as NBRECORD.DAT, the request that
// the browser keep them, and the lock that lets one tab at a time run the
// program on them.
import { fromBase64, isRecordsFile, pupilsOf, recordsPath, toBase64 } from './records-file.js';

const versionsKept = 10;
const elsewhereText = 'Numbrook is open in another tab of this browser. Close it there, then reload this page.';

function madeNow() {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())} ` +
    `${two(d.getHours())}:${two(d.getMinutes())}:${two(d.getSeconds())}`;
}

//   group: the group's name, or null; notice: the page's line.
export function createSiteStore({ group, notice }) {
  const ofGroup = (name) => (group === null ? name : `${name}:${group}`);
  const storageKey = ofGroup('numbrook-records');
  const versionsKey = ofGroup('numbrook-versions');
  const lockName = ofGroup('numbrook-records');
  const downloadName = group === null ? 'NBRECORD.DAT' : `NBRECORD-${group}.DAT`;
  let heldElsewhere = false;
  let replacing = false;
  let persistenceAsked = false;
  let module = null;

  // Earlier versions of the records, newest first: { made, data }.
  function versions() {
    try {
      return JSON.parse(localStorage.getItem(versionsKey)) || [];
    } catch (error) {
      return [];
    }
  }
  function keepAsVersion(data, made) {
    const kept = [{ made, data }, ...versions()].slice(0, versionsKept);
    localStorage.setItem(versionsKey, JSON.stringify(kept));
  }
  // The records as they are now: the stored copy, which every save updates.
  function currentRecords() {
    const kept = localStorage.getItem(storageKey);
    if (kept) return fromBase64(kept);
    return module ? module.FS.readFile(recordsPath) : null;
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
    if (!file || !module) return;
    if (heldElsewhere) {
      alert(elsewhereText);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!isRecordsFile(module, bytes)) {
      alert(file.name + ' is not a Numbrook records file.');
      return;
    }
    if (!confirm('Replace the records in this browser with ' + file.name + '? Numbrook starts again.')) return;
    replaceRecords(bytes);
  });

  const versionList = document.getElementById('versions');
  document.getElementById('earlier').addEventListener('click', (event) => {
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

  return {
    get heldElsewhere() { return heldElsewhere; },
    get replacing() { return replacing; },
    prepare(runtime) {
      module = runtime;
      const kept = localStorage.getItem(storageKey);
      if (kept) module.FS.writeFile(recordsPath, fromBase64(kept));
      notice.textContent = heldElsewhere ? elsewhereText : '';
    },
    kept(bytes) {
      localStorage.setItem(storageKey, toBase64(bytes));
      if (!persistenceAsked) {
        persistenceAsked = true;
        keepPersistently(true);
      }
    },
    // The program kept a copy of the records before changing them: it
    // becomes an earlier version in the site's storage.
    versionKept(bytes, made) { keepAsVersion(toBase64(bytes), made); },
    hidden() {},
    closing() {},
    // One big button runs the program afresh with the records kept here.
    ended() {
      if (heldElsewhere) {
        notice.textContent = elsewhereText;
        return;
      }
      const again = document.createElement('button');
      again.id = 'again';
      again.textContent = 'Start again';
      again.addEventListener('click', () => location.reload());
      notice.replaceChildren('Numbrook has ended. ', again);
    },
    // One tab at a time runs the program: the others find the records in
    // use, as a second copy on the desktop does. The lock is held until
    // the tab goes; a browser without locks runs every tab.
    whenLocked(start) {
      if (!navigator.locks) {
        start();
        return;
      }
      navigator.locks.request(lockName, { ifAvailable: true }, (lock) => {
        heldElsewhere = !lock;
        if (heldElsewhere) notice.textContent = elsewhereText;
        start();
        return lock ? new Promise(() => {}) : null;
      });
    },
  };
}
