// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end tests of the learning platform's package in Debian's chromium:
// the zip and its manifest, and launches from a stand-in platform
// (lms.html: scorm-again held to SCORM 1.2's strict rules) that keeps each
// learner's commits on a small server here and seeds the next launch from
// them. Two browser contexts are two devices.
//   node scorm_test.mjs PACKAGE_ZIP NUMBROOK_BINARY
import { chromium } from 'playwright-core';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [zip, numbrook] = process.argv.slice(2).map((p) => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'numbrook-scorm-'));
const sco = path.join(work, 'sco');
execFileSync('unzip', ['-q', zip, '-d', sco]);

// What the platform keeps for each learner (the last commit, flattened), and
// the learners whose commits the server refuses.
const kept = new Map();
const failing = new Set();
const types = { '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.txt': 'text/plain' };
function serveFile(response, file) {
  if (!fs.existsSync(file)) return response.writeHead(404).end();
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  response.end(fs.readFileSync(file));
}
const server = http.createServer((request, response) => {
  const { pathname } = new URL(request.url, 'http://localhost');
  const [, kind, rest] = pathname.match(/^\/([^/]+)\/?(.*)$/) || [];
  const learner = decodeURIComponent(rest || '');
  if (kind === 'data') return response.end(JSON.stringify(kept.get(learner) || {}));
  if (kind === 'commit') {
    let body = '';
    request.on('data', (chunk) => { body += chunk; });
    request.on('end', () => {
      if (failing.has(learner)) return response.writeHead(500).end();
      kept.set(learner, JSON.parse(body));
      response.writeHead(200, { 'Content-Type': 'application/json' }).end('{"result":"true","errorCode":0}');
    });
    return;
  }
  if (kind === 'lms.html') return serveFile(response, path.join(here, 'lms.html'));
  if (kind === 'scorm-again') return serveFile(response, path.join(here, 'node_modules/scorm-again/dist', path.basename(rest)));
  if (kind === 'sco') return serveFile(response, path.join(sco, path.basename(rest)));
  response.writeHead(404).end();
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--headless', '--no-sandbox', '--disable-gpu'] });
const pageErrors = [];

// A device: a browser context of its own, with the site's storage of its own.
async function device() {
  const context = await browser.newContext({ viewport: { width: 1100, height: 800 } });
  return context;
}

// Numbrook launched for a learner; `program` is where Numbrook runs (the
// platform's frame, or the page itself without a platform).
async function launch(context, query, direct = false) {
  const page = await context.newPage();
  const consoleErrors = [];
  page.on('pageerror', (error) => pageErrors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') consoleErrors.push(message.text()); });
  await page.goto(direct ? `${origin}/sco/scorm.html?fast=1&clock-start=36000` : `${origin}/lms.html?${query}`);
  let program = page.mainFrame();
  if (!direct) {
    await page.waitForFunction(() => document.getElementById('sco').contentWindow.Module, null, { timeout: 30000 });
    program = page.frames().find((f) => /scorm\.html/.test(f.url()));
  }
  const run = { page, program, consoleErrors };
  await keyWait(run);
  return run;
}
async function keyWait({ program }) {
  await program.waitForFunction(() => window.Module && Module.numbrook && Module.numbrook.waitingForKey(), null,
    { timeout: 60000, polling: 20 });
}
const codes = { Enter: [13], Space: [32], Escape: [27] };
async function press(run, ...keys) {
  for (const key of keys) {
    await run.program.evaluate((c) => Module.numbrook.press(c), codes[key] || [key.charCodeAt(0)]);
    await keyWait(run);
  }
}
const drawn = (run, text) => run.program.evaluate((t) => Module.numbrook.texts.includes(t), text);
const lastText = (run) => run.program.evaluate(() => Module.numbrook.texts.filter((t) => t.trim()).slice(-1)[0]);
const notice = (run) => run.program.evaluate(() => document.getElementById('notice').textContent);

// From the Num Lock notice to the main menu.
async function signIn(run, greeting) {
  await press(run, 'x');
  assert.ok(await drawn(run, greeting), `greeted with ${greeting}`);
  await press(run, '2');
  assert.ok(await drawn(run, 'Numbrook 3+4  Main Menu'));
}
// An addition round answered 0 throughout, then back to the main menu by
// the keys each wait names (the weak round's follow-up left with Esc).
async function additionRound(run) {
  const from = await run.program.evaluate(() => Module.numbrook.texts.length);
  const since = (text) => run.program.evaluate(([t, f]) => Module.numbrook.texts.indexOf(t, f), [text, from]);
  await press(run, '2', '1');
  for (let step = 0; step < 100; ++step) {
    const scoredAt = await since('0 out of 4 correct this time = 0%');
    if (scoredAt >= 0 && await run.program.evaluate(([t, f]) => Module.numbrook.texts.indexOf(t, f) >= 0,
      ['Numbrook 3+4  Main Menu', scoredAt])) return;
    const { takes, named } = await run.program.evaluate(() => Module.numbrook.wanted);
    if (scoredAt >= 0 && named.includes('Escape')) await press(run, 'Escape');
    else if (scoredAt >= 0 && named.includes('7')) await press(run, '7');
    else if (takes === 'digits') await press(run, '0', 'Enter');
    else await press(run, 'Space');
  }
  assert.fail('the round ends and the main menu is back');
}
async function leave(run) {
  await press(run, '7');
  await run.program.evaluate(() => Module.numbrook.press([121]));
  await run.program.waitForFunction(() => document.getElementById('notice').textContent.includes('close this page'));
}
const violations = (run) => run.page.evaluate(() => window.violations);
const calls = (run) => run.page.evaluate(() => window.calls.map((c) => c.join(' ')));

// The records image the platform keeps for a learner, and the desktop
// report of it.
function keptImage(learner) {
  const data = kept.get(learner)['cmi.suspend_data'];
  const tag = data.match(/^NB1:(\d+);/);
  assert.ok(tag, `the suspend data starts with its tag: ${data.slice(0, 12)}`);
  return Buffer.from(data.slice(tag[0].length), 'base64');
}
function reportOf(image) {
  const folder = fs.mkdtempSync(path.join(work, 'report-'));
  const file = [];
  for (const b of image) {
    if (b === 10) file.push(13);
    file.push(b);
  }
  fs.writeFileSync(path.join(folder, 'NBRECORD.DAT'), Buffer.from(file));
  return execFileSync(numbrook, ['--report', '--csv', path.join(folder, 'NBRECORD.DAT')], { encoding: 'utf8' });
}
const additionRow = (csv) => csv.split(/\r?\n/).find((line) => line.includes(',Addition,'));

async function test(name, body) {
  const start = Date.now();
  await body();
  console.log(`ok - ${name} (${Date.now() - start} ms)`);
}

try {
  await test('the package: a SCORM 1.2 manifest listing every file, played by scorm.html', async () => {
    const manifest = fs.readFileSync(path.join(sco, 'imsmanifest.xml'), 'utf8');
    execFileSync('xmllint', ['--noout', path.join(sco, 'imsmanifest.xml')]);
    assert.match(manifest, /<schemaversion>1\.2<\/schemaversion>/);
    assert.equal(manifest.match(/<organization /g).length, 1);
    assert.equal(manifest.match(/<item /g).length, 1);
    assert.equal(manifest.match(/<resource /g).length, 1);
    assert.match(manifest, /<resource [^>]*adlcp:scormtype="sco"[^>]*href="scorm\.html"/);
    assert.doesNotMatch(manifest, /masteryscore/);
    const listed = [...manifest.matchAll(/<file href="([^"]+)"\/>/g)].map((m) => m[1]).sort();
    assert.deepEqual(listed, fs.readdirSync(sco).filter((f) => f !== 'imsmanifest.xml').sort());
    assert.ok(listed.includes('scorm.html') && listed.includes('numbrook.wasm'));
    const launch = fs.readFileSync(path.join(sco, 'scorm.html'), 'utf8');
    assert.doesNotMatch(launch, /manifest\.webmanifest|serviceWorker|id="load"|id="earlier"/);
  });

  await test('two devices: a round on one, the next round on the other adds to it, by the platform\'s name', async () => {
    const first = await device();
    const one = await launch(first, 'learner=u1&name=Lee, Ann');
    await signIn(one, 'Hello Ann !');
    await additionRound(one);
    await leave(one);
    assert.deepEqual(await violations(one), []);
    assert.deepEqual((await calls(one)).slice(-2), ['LMSCommit ', 'LMSFinish ']);
    assert.equal(await notice(one), 'Your work is saved in the learning platform. You may close this page.');
    assert.match(additionRow(reportOf(keptImage('u1'))), /^[^,]*,Ann,Lee,.*,Addition,\d+,0,4,0$/);
    assert.equal(kept.get('u1')['cmi.core.lesson_status'], 'incomplete');
    assert.equal(kept.get('u1')['cmi.core.exit'], 'suspend');
    assert.equal(kept.get('u1')['cmi.objectives.2.id'], 'addition');
    assert.match(kept.get('u1')['cmi.core.session_time'], /^\d\d:\d\d:\d\d$/);
    await first.close();

    const second = await device();
    const two = await launch(second, 'learner=u1&name=Lee, Ann');
    await signIn(two, 'Hello again Ann !');
    assert.ok(!(await drawn(two, 'Type your FIRST name, and press <Enter>:')));
    await additionRound(two);
    assert.match(additionRow(reportOf(keptImage('u1'))), /,Addition,\d+,0,8,0$/, 'saved at the round, before leaving');
    await leave(two);
    assert.deepEqual(await violations(two), []);
    await second.close();
  });

  await test('launches that must not save, or must say they did not', async () => {
    kept.set('u3', { 'cmi.suspend_data': 'progress=3;slide=7' });
    const rows = [
      { learner: 'u2', name: 'Bo Yu', greeting: 'Hello Bo !', line: '', saves: true },
      { learner: 'u3', name: 'Cy, Dee', greeting: 'Hello Dee !', line: 'not Numbrook\'s records', saves: false, untouched: true },
      { learner: 'u4', name: 'Ed, Fay', greeting: 'Hello Fay !', query: '&refuse=cmi.suspend_data',
        line: 'Not saved to the school\'s learning platform; trying again after the next round', saves: false },
      { learner: 'u1', name: 'Lee, Ann', greeting: 'Hello again Ann !', query: '&mode=review', line: 'for review',
        saves: false, untouched: true },
      { learner: 'u1', name: 'Lee, Ann', greeting: 'Hello again Ann !', query: '&credit=no-credit', line: 'for review',
        saves: false, untouched: true },
    ];
    for (const row of rows) {
      const before = JSON.stringify(kept.get(row.learner) || {});
      const context = await device();
      const run = await launch(context, `learner=${row.learner}&name=${row.name}${row.query || ''}`);
      await signIn(run, row.greeting);
      await additionRound(run);
      const where = `${row.learner}${row.query || ''}`;
      if (row.line) assert.ok((await notice(run)).includes(row.line), `${where}: ${await notice(run)}`);
      else assert.equal(await notice(run), '', where);
      if (row.saves) assert.match(additionRow(reportOf(keptImage(row.learner))), /,Addition,\d+,0,4,0$/, where);
      if (row.untouched) assert.equal(JSON.stringify(kept.get(row.learner)['cmi.suspend_data']), JSON.stringify(JSON.parse(before)['cmi.suspend_data']), where);
      if (row.learner === 'u3') assert.ok(await run.program.isVisible('#held'), 'what the platform holds can be downloaded');
      if (row.learner === 'u4') assert.ok(run.consoleErrors.some((e) => /cmi\.suspend_data.*error 405/.test(e)), where);
      if (!row.saves && !row.untouched) assert.equal((kept.get(row.learner) || {})['cmi.suspend_data'] || '', '', where);
      assert.deepEqual(await violations(run), [], where);
      await context.close();
    }
  });

  await test('a commit that fails is said and sent again with the next round', async () => {
    const context = await device();
    const run = await launch(context, 'learner=u5&name=Gil, Hal');
    await signIn(run, 'Hello Hal !');
    failing.add('u5');
    await additionRound(run);
    assert.equal(await notice(run), 'Not saved to the school\'s learning platform; trying again after the next round');
    assert.match(additionRow(reportOf(keptImage('u5'))), /,Addition,\d+,0,0,$/, 'the platform has the pupil, not the round');
    failing.delete('u5');
    await additionRound(run);
    assert.equal(await notice(run), '');
    assert.match(additionRow(reportOf(keptImage('u5'))), /,Addition,\d+,0,8,0$/, 'both rounds');
    await context.close();
  });

  await test('without a platform the pupil practises and nothing is stored', async () => {
    const context = await device();
    const run = await launch(context, '', true);
    assert.match(await notice(run), /^Open Numbrook from your class's page in the learning platform/);
    await press(run, 'x');
    assert.ok(await drawn(run, 'Type your FIRST name, and press <Enter>:'));
    const stored = await run.page.evaluate(() => localStorage.length);
    assert.equal(stored, 0);
    await context.close();
  });

  assert.deepEqual(pageErrors, []);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
