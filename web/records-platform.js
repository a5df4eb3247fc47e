// SPDX-License-Identifier: GPL-3.0-or-later
// The records kept by a school's learning platform through its SCORM 1.2
// API: one learner's records image in cmi.suspend_data, committed at the
// program's save points with the pupil's score and levels, so the pupil
// goes on from any device. The platform is the store of record: what it
// holds is never written over unless this page read it as records, and a
// refused or failed commit is said, kept on this device and sent again.

import { fromBase64, toBase64 } from './records-file.js';

// The tag before the image: the format and a save counter, which tells a
// copy kept on this device whether the platform has moved on since.
const tagPattern = /^NB1:(\d{1,9});/;
const imageBytes = 1524;

export const texts = {
  noPlatform: 'Open Numbrook from your class\'s page in the learning platform to keep your work. ' +
    'You can practise here, but nothing is saved.',
  practice: 'The learning platform opened Numbrook for review: you can practise, but nothing is saved.',
  unreadable: 'The learning platform holds something for this pupil that is not Numbrook\'s records: ' +
    'you can practise, but nothing is saved.',
  notSaved: 'Not saved to the school\'s learning platform; trying again after the next round',
  finished: 'Your work is saved in the learning platform. You may close this page.',
  finishedUnsaved: 'Numbrook has ended. You may close this page.',
};

// The SCORM 1.2 API: an object with LMSInitialize up the chain of parent
// windows, then from the window that opened this one and its parents.
export function findApi(win) {
  const upFrom = (start) => {
    for (let w = start, hops = 0; w && hops < 500; ++hops) {
      try {
        if (w.API && typeof w.API.LMSInitialize === 'function') return w.API;
      } catch (error) {
        return null;  // a window of another origin
      }
      if (w.parent === w) break;
      w = w.parent;
    }
    return null;
  };
  return upFrom(win) || (win.opener ? upFrom(win.opener) : null);
}

function readBase64(text) {
  try {
    return fromBase64(text);
  } catch (error) {
    return null;
  }
}

// The suspend data of a records image after `counter` saves.
export function suspendData(counter, image) {
  return `NB1:${counter};${toBase64(image)}`;
}

// What the platform holds: nothing yet, an image with its counter, or
// something else.
export function readSuspendData(value, isRecordsImage) {
  if (value === '') return { kind: 'empty', counter: 0 };
  const tag = tagPattern.exec(value);
  const image = tag ? readBase64(value.slice(tag[0].length)) : null;
  if (!image || image.length !== imageBytes || !isRecordsImage(image)) return { kind: 'unreadable' };
  return { kind: 'records', counter: Number(tag[1]), image };
}

// Seconds as SCORM 1.2's time span, HH:MM:SS.
export function timeSpan(seconds) {
  const s = Math.max(0, Math.floor(seconds));
  const two = (n) => String(n).padStart(2, '0');
  return `${two(Math.min(9999, Math.floor(s / 3600)))}:${two(Math.floor(s / 60) % 60)}:${two(s % 60)}`;
}

// The records store of one launch from the platform.
//   api: the SCORM 1.2 API, or null; storage: the site's storage (a
//   localStorage); report():
//   the program's JSON of the pupil's progress; say(text): the page's line;
//   now(): milliseconds; log: where failures are written; later(fn): runs
//   fn once the screen is painted, since a platform may commit with a
//   request that holds the page until it is answered.
export function createPlatformStore({ api, storage, report, say, now, log, later }) {
  let state = api ? 'starting' : 'absent';
  let mode = '', credit = '', held = '';  // as the platform gave them at the start
  let learnerId = '';
  let counter = 0;       // the platform's save counter, as last read or committed
  let unreadable = '';   // what the platform held that is not records
  let waiting = null;    // the image of a save point not yet sent
  let startedMs = now();
  const keptKey = () => `numbrook-unsent:${learnerId}`;

  // One call to the API; false (and the reason on the log) when refused.
  function call(name, ...args) {
    const answer = String(api[name](...args));
    if (answer === 'true' || name === 'LMSGetValue') return answer;
    const code = String(api.LMSGetLastError());
    log(`${name}(${args.join(', ')}) answered ${answer}: error ${code}, ${api.LMSGetErrorString(code)}; ` +
      `${api.LMSGetDiagnostic(code)}`);
    return false;
  }
  const get = (element) => call('LMSGetValue', element);
  const set = (element, value) => call('LMSSetValue', element, String(value)) !== false;

  function keptCopy() {
    try {
      const kept = JSON.parse(storage.getItem(keptKey()));
      const image = kept && readBase64(kept.image);
      return image && image.length === imageBytes ? { base: kept.base, image } : null;
    } catch (error) {
      return null;
    }
  }

  // Everything the platform is told at a save point, then the commit.
  function send(image) {
    const progress = JSON.parse(report());
    let sent = set('cmi.suspend_data', suspendData(counter + 1, image)) &&
      set('cmi.core.score.raw', progress.score);
    progress.objectives.forEach((objective, n) => {
      const at = `cmi.objectives.${n}`;
      sent = sent && set(`${at}.id`, objective.id) && set(`${at}.score.raw`, objective.level) &&
        set(`${at}.score.min`, 0) && set(`${at}.score.max`, objective.top) && set(`${at}.status`, objective.status);
    });
    sent = sent && set('cmi.core.session_time', timeSpan((now() - startedMs) / 1000)) && call('LMSCommit', '') !== false;
    if (sent) {
      counter += 1;
      storage.removeItem(keptKey());
      say('');
    } else {
      storage.setItem(keptKey(), JSON.stringify({ base: counter, image: toBase64(image) }));
      say(texts.notSaved);
    }
    return sent;
  }

  return {
    get state() { return state; },
    get unreadable() { return unreadable; },
    get learnerId() { return learnerId; },

    // Starts the session, before the program loads: the learner's name
    // (none without a platform).
    start() {
      if (!api || call('LMSInitialize', '') === false) {
        api = null;
        state = 'absent';
        say(texts.noPlatform);
        return '';
      }
      startedMs = now();
      learnerId = get('cmi.core.student_id');
      const name = get('cmi.core.student_name') || learnerId;
      mode = get('cmi.core.lesson_mode');
      credit = get('cmi.core.credit');
      get('cmi.core.entry');
      held = get('cmi.suspend_data');
      return name;
    },

    // What the program starts with, once the program's rule of a records
    // image can be asked: the records image, or none for new records.
    open(isRecordsImage) {
      if (state === 'absent') return null;
      const read = readSuspendData(held, isRecordsImage);
      if (read.kind === 'unreadable') unreadable = held;
      if (mode === 'browse' || mode === 'review' || credit === 'no-credit') {
        state = 'practice';
        say(read.kind === 'unreadable' ? texts.unreadable : texts.practice);
        return read.image || null;
      }
      if (read.kind === 'unreadable') {
        // Kept as it is, in an attempt that stays open: a completed one
        // would be opened next time for review or afresh.
        state = 'practice';
        say(texts.unreadable);
        set('cmi.core.lesson_status', 'incomplete') && set('cmi.core.exit', 'suspend') && call('LMSCommit', '');
        return null;
      }
      state = 'saving';
      counter = read.counter;
      const ready = set('cmi.core.lesson_status', 'incomplete') && set('cmi.core.exit', 'suspend') &&
        call('LMSCommit', '') !== false;
      if (!ready) say(texts.notSaved);
      // A copy this device could not send goes now, unless another device
      // saved since: then the platform's copy wins.
      const kept = keptCopy();
      if (kept && kept.base === counter) {
        send(kept.image);
        return kept.image;
      }
      storage.removeItem(keptKey());
      return read.image || null;
    },

    // A save point of the program: the records image as it is now, sent
    // once the screen shows what led to it.
    saved(image) {
      if (state !== 'saving') return;
      const first = waiting === null;
      waiting = image;
      if (first) later(() => this.flush());
    },

    flush() {
      if (state !== 'saving' || waiting === null) return;
      const image = waiting;
      waiting = null;
      send(image);
    },

    // The page is hidden and may be thrown away: what waits is sent, and
    // the platform asked to commit once more.
    hidden() {
      if (state !== 'saving') return;
      if (waiting !== null) this.flush();
      else call('LMSCommit', '');
    },

    // The program has ended: the last commit and the end of the session,
    // while the page is still shown; no call follows.
    ended() {
      if (state === 'absent' || state === 'finished') return;
      const saving = state === 'saving';
      if (saving) this.flush();
      if (saving) call('LMSCommit', '');
      call('LMSFinish', '');
      state = 'finished';
      say(saving && !keptCopy() ? texts.finished : texts.finishedUnsaved);
    },
  };
}
