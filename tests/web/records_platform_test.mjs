// SPDX-License-Identifier: GPL-3.0-or-later
// The learning platform's records store against a stand-in SCORM 1.2 API
// that keeps what it is given and can refuse: what a launch reads, what
// each save point sends, what a refusal keeps on the device and when it is
// sent, and the calls that must never be made.
//   node --test tests/web/records_platform_test.mjs
import assert from 'node:assert/strict';
import test from 'node:test';

import { createPlatformStore, findApi, readSuspendData, suspendData, texts, timeSpan } from '../../web/records-platform.js';

// An image the stand-in rule takes as records: 1524 bytes, the first a 'R'.
const image = (fill) => Uint8Array.from({ length: 1524 }, (_, i) => (i === 0 ? 82 : fill));
const isRecordsImage = (bytes) => bytes.length === 1524 && bytes[0] === 82;
const report = JSON.stringify({
  score: 21,
  objectives: [{ id: 'counting', level: 4, top: 10, status: 'incomplete' },
    { id: 'place_value', level: 1, top: 3, status: 'not attempted' }],
});

class Platform {
  constructor(values = {}) {
    this.values = { 'cmi.core.student_id': 'u7', 'cmi.core.student_name': 'Lee, Ann', 'cmi.core.lesson_mode': 'normal',
      'cmi.core.credit': 'credit', 'cmi.core.entry': '', 'cmi.suspend_data': '', ...values };
    this.committed = { ...this.values };
    this.calls = [];
    this.refuse = new Set();  // names of calls, or elements, that answer "false"
    this.finished = false;
  }
  answer(name, element) {
    this.calls.push(element === undefined ? name : `${name} ${element}`);
    if (this.finished) throw new Error(`${name} after LMSFinish`);
    return this.refuse.has(name) || this.refuse.has(element) ? 'false' : 'true';
  }
  LMSInitialize() { return this.answer('LMSInitialize'); }
  LMSGetValue(element) { this.answer('LMSGetValue', element); return this.values[element] ?? ''; }
  LMSSetValue(element, value) {
    const answer = this.answer('LMSSetValue', element);
    if (answer === 'true') this.values[element] = value;
    return answer;
  }
  LMSCommit() {
    const answer = this.answer('LMSCommit');
    if (answer === 'true') this.committed = { ...this.values };
    return answer;
  }
  LMSFinish() { const answer = this.answer('LMSFinish'); this.finished = true; return answer; }
  LMSGetLastError() { return '101'; }
  LMSGetErrorString() { return 'General exception'; }
  LMSGetDiagnostic() { return 'refused'; }
  sets() { return this.calls.filter((c) => c.startsWith('LMSSetValue')).map((c) => c.slice(12)); }
}

function launch(platform, storage = new Map()) {
  const lines = [];
  const logged = [];
  const deferred = [];
  const store = createPlatformStore({
    api: platform, report: () => report, now: () => 3723000, log: (l) => logged.push(l),
    say: (line) => lines.push(line), later: (fn) => deferred.push(fn),
    storage: { getItem: (k) => storage.get(k) ?? null, setItem: (k, v) => storage.set(k, v), removeItem: (k) => storage.delete(k) },
  });
  const name = store.start();
  const started = { name, image: store.open(isRecordsImage) };
  const save = (bytes) => {
    store.saved(bytes);
    deferred.splice(0).forEach((fn) => fn());
  };
  return { store, started, lines, logged, storage, save };
}

test('a first launch and its saves: the name, an open attempt, the image and the progress at each save', () => {
  const platform = new Platform();
  const { store, started, save } = launch(platform);
  assert.deepEqual(started, { name: 'Lee, Ann', image: null });
  assert.equal(platform.committed['cmi.core.lesson_status'], 'incomplete');
  assert.equal(platform.committed['cmi.core.exit'], 'suspend');
  save(image(1));
  assert.equal(platform.committed['cmi.suspend_data'], suspendData(1, image(1)));
  assert.ok(platform.committed['cmi.suspend_data'].length <= 4096);
  assert.equal(platform.committed['cmi.core.score.raw'], '21');
  assert.equal(platform.committed['cmi.core.session_time'], '00:00:00');
  for (const [element, value] of [['cmi.objectives.0.id', 'counting'], ['cmi.objectives.0.score.raw', '4'],
    ['cmi.objectives.0.score.min', '0'], ['cmi.objectives.0.score.max', '10'], ['cmi.objectives.0.status', 'incomplete'],
    ['cmi.objectives.1.id', 'place_value'], ['cmi.objectives.1.status', 'not attempted']]) {
    assert.equal(platform.committed[element], value, element);
  }
  save(image(2));
  assert.equal(platform.committed['cmi.suspend_data'], suspendData(2, image(2)));
  store.ended();
  assert.deepEqual(platform.calls.slice(-2), ['LMSCommit', 'LMSFinish']);
  store.hidden();
  store.ended();
  assert.equal(platform.calls.at(-1), 'LMSFinish', 'nothing after LMSFinish');
  for (const status of ['completed', 'passed', 'failed']) {
    assert.ok(!Object.values(platform.values).includes(status), `never ${status}`);
  }
});

test('a launch goes on from what the platform holds, or keeps away from it', () => {
  const records = suspendData(5, image(9));
  const rows = [
    { held: records, values: {}, state: 'saving', image: image(9), counterAfterSave: 6 },
    { held: records, values: { 'cmi.core.lesson_mode': 'review' }, state: 'practice', image: image(9), line: texts.practice },
    { held: records, values: { 'cmi.core.lesson_mode': 'browse' }, state: 'practice', image: image(9), line: texts.practice },
    { held: records, values: { 'cmi.core.credit': 'no-credit' }, state: 'practice', image: image(9), line: texts.practice },
    { held: 'progress=3', values: {}, state: 'practice', image: null, line: texts.unreadable },
    { held: 'NB1:2;' + suspendData(2, image(4)).slice(6, 200), values: {}, state: 'practice', image: null, line: texts.unreadable },
    { held: 'NB1:2;' + btoa('x'.repeat(1524)), values: {}, state: 'practice', image: null, line: texts.unreadable },
  ];
  for (const row of rows) {
    const platform = new Platform({ 'cmi.suspend_data': row.held, ...row.values });
    const { store, started, lines, save } = launch(platform);
    const where = `${row.held.slice(0, 12)} ${JSON.stringify(row.values)}`;
    assert.equal(store.state, row.state, where);
    assert.deepEqual(started.image, row.image, where);
    if (row.line) assert.equal(lines.at(-1), row.line, where);
    save(image(3));
    if (row.counterAfterSave) {
      assert.equal(platform.committed['cmi.suspend_data'], suspendData(row.counterAfterSave, image(3)), where);
    } else {
      assert.equal(platform.values['cmi.suspend_data'], row.held, `${where}: never written over`);
      assert.ok(!platform.sets().some((s) => s !== 'cmi.core.lesson_status' && s !== 'cmi.core.exit'), where);
    }
    if (row.line === texts.unreadable) assert.equal(store.unreadable, row.held);
    if (row.line === texts.practice) assert.deepEqual(platform.sets(), [], `${where}: nothing written`);
  }
});

test('with no platform the pupil practises and nothing is stored anywhere', () => {
  const { store, started, lines, storage, save } = launch(null);
  assert.equal(store.state, 'absent');
  assert.deepEqual(started, { name: '', image: null });
  assert.equal(lines.at(-1), texts.noPlatform);
  save(image(1));
  store.ended();
  assert.equal(storage.size, 0);
});

test('a refused save is said, kept on the device and sent at the next save or launch unless another device went on', () => {
  for (const refused of ['LMSCommit', 'cmi.suspend_data', 'cmi.objectives.1.status']) {
    const platform = new Platform();
    const first = launch(platform);
    platform.refuse.add(refused);
    first.save(image(1));
    assert.equal(first.lines.at(-1), texts.notSaved, refused);
    assert.match(first.logged.at(-1), /error 101, General exception; refused/);
    assert.equal(platform.committed['cmi.suspend_data'], '', `${refused}: never said to be saved`);
    platform.refuse.delete(refused);
    first.save(image(2));
    assert.equal(platform.committed['cmi.suspend_data'], suspendData(1, image(2)), refused);
    assert.equal(first.lines.at(-1), '');
    assert.equal(first.storage.size, 0, `${refused}: the kept copy goes once sent`);
  }

  // Unsent at leaving: the next launch on this device sends it.
  const platform = new Platform({ 'cmi.suspend_data': suspendData(3, image(5)) });
  const device = new Map();
  const before = launch(platform, device);
  platform.refuse.add('LMSCommit');
  before.save(image(6));
  before.store.ended();
  assert.equal(before.lines.at(-1), texts.finishedUnsaved);
  const again = new Platform({ 'cmi.suspend_data': suspendData(3, image(5)) });
  const after = launch(again, device);
  assert.deepEqual(after.started.image, image(6));
  assert.equal(again.committed['cmi.suspend_data'], suspendData(4, image(6)));
  assert.equal(device.size, 0);

  // Another device saved meanwhile: its records win and the kept copy goes.
  const kept = new Map();
  const stale = launch(new Platform({ 'cmi.suspend_data': suspendData(3, image(5)) }), kept);
  stale.store.saved(image(6));
  kept.set('numbrook-unsent:u7', JSON.stringify({ base: 3, image: Buffer.from(image(6)).toString('base64') }));
  const moved = new Platform({ 'cmi.suspend_data': suspendData(4, image(7)) });
  const later = launch(moved, kept);
  assert.deepEqual(later.started.image, image(7));
  assert.equal(moved.values['cmi.suspend_data'], suspendData(4, image(7)));
  assert.equal(kept.size, 0);
});

test('the API is found up the parents, then from the opener', () => {
  const api = { LMSInitialize() {} };
  const top = { API: api };
  top.parent = top;
  const middle = { parent: top };
  const frame = { parent: middle };
  assert.equal(findApi(frame), api);
  const lonely = {};
  lonely.parent = lonely;
  assert.equal(findApi(lonely), null);
  const popup = { opener: frame };
  popup.parent = popup;
  assert.equal(findApi(popup), api);
  const foreign = { get API() { throw new Error('another origin'); } };
  assert.equal(findApi({ parent: foreign }), null);
});

test('values of the suspend data and the time span', () => {
  assert.deepEqual(readSuspendData('', isRecordsImage), { kind: 'empty', counter: 0 });
  assert.deepEqual(readSuspendData(suspendData(12, image(0)), isRecordsImage), { kind: 'records', counter: 12, image: image(0) });
  for (const bad of ['NB1;', 'NB2:1;' + btoa('R'), 'NB1:x;', 'NB1:1;%%%', 'NB1:1;' + Buffer.from(image(0)).toString('base64').slice(4)]) {
    assert.equal(readSuspendData(bad, isRecordsImage).kind, 'unreadable', bad);
  }
  for (const [seconds, span] of [[0, '00:00:00'], [59.9, '00:00:59'], [3723, '01:02:03'], [360000, '100:00:00']]) {
    assert.equal(timeSpan(seconds), span);
  }
});
