// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end tests of the browser build in Debian's chromium: the folder
// served holds only the page's files, the first visit's records are the
// desktop's new records, the first screen is the headless host's snapshot
// pixel for pixel, a new pupil plays an addition round, the round survives
// a page thrown away without warning, a second tab finds the records in
// use, the downloaded records file is one the desktop program reads, the
// page asks the browser to keep the records and says when it will not, only
// records files are loaded, and earlier versions of the records can be put
// back; a group's records are kept apart, the guide is linked, and the
// desktop's class page opens whole; on a tablet with no keyboard the
// on-screen keys follow every screen of every lesson, and a pupil who has
// left starts again with a tap; the picture is whole in every window, the
// page is an installable app that starts offline, and random keys never
// break it. After the first visit the pauses and tunes run on the virtual
// clock (?fast=1).
//   node web_test.mjs SITE_DIR NUMBROOK_BINARY
import { chromium } from 'playwright-core';
import assert from 'node:assert/strict';
import { execSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const [webDir, numbrook] = process.argv.slice(2).map((p) => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'numbrook-web-'));

const types = {
  '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain',
};
const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/$/, '/index.html');
  const file = path.join(webDir, path.basename(name));
  if (!fs.existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  response.end(fs.readFileSync(file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const realTimeUrl = `http://127.0.0.1:${server.address().port}/?clock-start=36000`;
const url = `${realTimeUrl}&fast=1`;
const wasmBytes = fs.statSync(path.join(webDir, 'numbrook.wasm')).size;
assert.ok(wasmBytes <= 600 * 1024, `numbrook.wasm is ${wasmBytes} bytes, more than 600 KiB`);

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu'],
});
const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 1024 } });
const pageErrors = [];
async function newPage() {
  const opened = await context.newPage();
  opened.on('pageerror', (error) => pageErrors.push(error.message));
  return opened;
}
let page = await newPage();

// The program waits for a key and has none queued.
async function keyWait(on = page) {
  await on.waitForFunction(() => window.Module && Module.numbrook && Module.numbrook.waitingForKey(), null,
    { timeout: 60000, polling: 20 });
}
async function lastText(on = page) {
  return on.evaluate(() => Module.numbrook.texts.filter((t) => t.trim()).slice(-1)[0]);
}
async function drawn(text, on = page) {
  return on.evaluate((t) => Module.numbrook.texts.includes(t), text);
}
// Where a walk is: the wait it is in and the last texts drawn.
function where(seen) {
  return `${JSON.stringify(seen.texts.slice(-3))}: ${seen.takes} ${seen.board} [${seen.named}]`;
}
// Answers the page's next dialog; its message.
function answerDialog(accept) {
  return new Promise((resolve) => page.once('dialog', async (dialog) => {
    resolve(dialog.message());
    await (accept ? dialog.accept() : dialog.dismiss());
  }));
}
async function press(...keys) {
  for (const key of keys) await page.keyboard.press(key);
  await keyWait();
}
async function downloadRecords(name, suggested = 'NBRECORD.DAT', on = page) {
  const [download] = await Promise.all([on.waitForEvent('download'), on.click('#download')]);
  assert.equal(download.suggestedFilename(), suggested);
  const file = path.join(work, name);
  await download.saveAs(file);
  return fs.readFileSync(file);
}
// Runs the desktop program; its standard output.
function desktop(args, options = {}) {
  const run = spawnSync(numbrook, args, { cwd: work, encoding: 'utf8', maxBuffer: 1 << 26, ...options });
  assert.ok(run.status === 0 || (args.includes('--headless') && run.status === 1),
    `numbrook ${args.join(' ')}: status ${run.status} ${run.error || run.stderr}`);
  return run.stdout;
}

async function test(name, body) {
  const start = Date.now();
  await body();
  console.log(`ok - ${name} (${Date.now() - start} ms)`);
}

try {
  await test('the folder to serve holds the page\'s files and nothing else', async () => {
    assert.deepEqual(fs.readdirSync(webDir).sort(), ['NB34.txt', 'canvas.js', 'icon-192.png', 'icon-512.png',
      'index.html', 'keypad.js', 'keys.js', 'manifest.webmanifest', 'numbrook-page.js', 'numbrook.js', 'numbrook.wasm',
      'page.css', 'program.js', 'records-file.js', 'records-site.js', 'speaker.js', 'sw.js']);
    // The service worker keeps every one of them.
    const kept = fs.readFileSync(path.join(webDir, 'sw.js'), 'utf8').match(/const files = \[(.*)\];/)[1];
    assert.deepEqual(kept.split(', ').map((f) => f.slice(1, -1)).sort(),
      ['./', ...fs.readdirSync(webDir).filter((f) => f !== 'sw.js')].sort());
  });

  await test('the first visit starts with the records --new-records makes, in real time', async () => {
    const start = Date.now();
    await page.goto(realTimeUrl);
    await keyWait();
    const ready = await page.evaluate(() => Math.round(Module.numbrook.readyMs));
    console.log(`   the program started ${ready} ms into the page's load, waited for its first key after ${Date.now() - start} ms`);
    assert.ok(await drawn('(Press any key to continue.)'));
    const browserFile = await downloadRecords('first-visit.dat');
    fs.mkdirSync(path.join(work, 'desktop'));
    desktop(['--new-records'], { cwd: path.join(work, 'desktop') });
    assert.deepEqual(browserFile, fs.readFileSync(path.join(work, 'desktop', 'NBRECORD.DAT')));
  });

  await test('the first screen is the headless snapshot, pixel for pixel', async () => {
    const folder = path.join(work, 'desktop');
    desktop(['--headless', '--clock-start', '36000', '--snapshot-dir', folder],
      { cwd: folder, input: 'snap:notice\n' });
    const png = fs.readFileSync(path.join(folder, 'notice.png')).toString('base64');
    const differing = await page.evaluate(async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const screen = document.getElementById('screen');
      if (screen.width !== image.width || screen.height !== image.height) return -1;
      const copy = document.createElement('canvas');
      copy.width = image.width;
      copy.height = image.height;
      copy.getContext('2d').drawImage(image, 0, 0);
      const want = copy.getContext('2d').getImageData(0, 0, image.width, image.height).data;
      const got = screen.getContext('2d').getImageData(0, 0, image.width, image.height).data;
      let count = 0;
      for (let i = 0; i < want.length; i += 4)
        if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) ++count;
      return count;
    }, png);
    assert.equal(differing, 0);
  });

  await test('a new pupil signs in and plays an addition round', async () => {
    const start = Date.now();
    await page.goto(url);
    await keyWait();
    console.log(`   on the virtual clock the first key wait came ${Date.now() - start} ms after navigating`);
    await press('x');
    await page.keyboard.type('Ann');
    await press('Enter');
    await page.keyboard.type('Lee');
    await press('Enter');
    await press('y');
    assert.ok(await drawn("Choose (1) Beginner's Mode"));
    await press('2');
    assert.ok(await drawn('Numbrook 3+4  Main Menu'));
    await press('2');
    await press('1');
    // Every answer 0 until the round is scored.
    for (let step = 0; step < 40 && !(await drawn('0 out of 4 correct this time = 0%')); ++step) {
      if (/Press space-bar/.test(await lastText())) await press('Space');
      else await press('0', 'Enter');
    }
    assert.ok(await drawn('0 out of 4 correct this time = 0%'));
  });

  await test('a page thrown away right after a round keeps the round', async () => {
    // The tab's renderer killed outright, as a browser discards a tab: no
    // pagehide, no unload.
    const crashed = new Promise((resolve) => page.once('crash', resolve));
    const renderers = execSync('ps -eo pid=,args=', { encoding: 'utf8' }).split('\n')
      .filter((line) => /chrom.*--type=renderer/.test(line)).map((line) => Number(line.trim().split(/\s+/)[0]));
    for (const pid of renderers) process.kill(pid, 'SIGKILL');
    await crashed;
    await page.close();
    page = await newPage();
    await page.goto(url);
    await keyWait();
    await press('x');
    assert.ok(await drawn('Ann Lee ?'), 'sign-in asks for Ann Lee');
    await press('y', '2');
    assert.ok(await drawn('Numbrook 3+4  Main Menu'));
  });

  await test('a second tab finds the records in use until the first one goes', async () => {
    const second = await newPage();
    await second.goto(url);
    await second.waitForFunction(() => window.Module && Module.numbrook &&
      Module.numbrook.texts.includes('Records file in use by another Numbrook...'), null, { timeout: 60000 });
    assert.match(await second.textContent('#notice'), /open in another tab/);
    await page.close();
    page = second;
    // The browser lets the closed tab's lock go on its own time: wait for it.
    await page.evaluate(() => navigator.locks.request('numbrook-records', () => {}));
    await page.reload();
    await keyWait();
    await press('x');
    assert.ok(await drawn('Ann Lee ?'), 'the second tab starts once the first has gone');
  });

  await test('the record is kept when the page is reloaded', async () => {
    await page.reload();
    await keyWait();
    await press('x');
    assert.ok(await drawn('Ann Lee ?'), 'sign-in asks for Ann Lee');
  });

  await test('the downloaded records file is the desktop format', async () => {
    const file = await downloadRecords('NBRECORD.DAT');
    const lineFeeds = [...file].filter((b, i) => b === 10 && file[i - 1] === 13).length;
    assert.equal(file.length - lineFeeds, 1524);
    assert.equal([...file].filter((b) => b === 10).length, lineFeeds, 'each 0x0A written as 0x0D 0x0A');
    const report = desktop(['--records', 'NBRECORD.DAT', '--report', '--csv']);
    assert.match(report, /^[^,]+,Ann,Lee,\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d,step 1,Addition,1,0,4,0\r$/m);
  });

  await test('a group keeps its own records, named on the page and in the download', async () => {
    const groupPage = await newPage();
    await groupPage.goto(`${url}&group=3A%20Table_1`);
    assert.equal(await groupPage.textContent('h1'), 'Numbrook 3+4 (3A Table_1)');
    assert.equal(await groupPage.title(), 'Numbrook 3+4 (3A Table_1)');
    const [main, other] = [page, groupPage];
    page = other;
    await keyWait();
    await press('x');
    assert.ok(await drawn('Type your FIRST name, and press <Enter>:'), 'the group starts with no pupils');
    await page.keyboard.type('Bo');
    await press('Enter');
    await page.keyboard.type('Ma');
    await press('Enter', 'y', '2');
    const file = await downloadRecords('group.dat', 'NBRECORD-3A Table_1.DAT', groupPage);
    fs.writeFileSync(path.join(work, 'group.dat'), file);
    assert.match(desktop(['--report', '--csv', 'group.dat']), /^[^,]+,Bo,Ma,/m);
    page = main;
    const pupilsKept = (key) => page.evaluate((k) => atob(localStorage.getItem(k)).includes('Bo' + '\0'.repeat(16) + 'Ma'), key);
    assert.ok(await pupilsKept('numbrook-records:3A Table_1'), 'the group\'s records hold its pupil');
    assert.ok(!(await pupilsKept('numbrook-records')), 'the others\' records do not');
    await groupPage.close();

    const refused = await newPage();
    await refused.goto(`${url}&group=..%2Fx`);
    assert.equal(await refused.textContent('#notice'), "A group's name holds only letters, digits, blanks, - and _, not '../x'.");
    assert.equal(await refused.evaluate(() => typeof window.Module), 'undefined', 'the program does not start');
    await refused.close();
  });

  await test('the first save asks the browser to keep the records, and the page says when it does not', async () => {
    for (const { kept, grants, asked, warned } of [
      { kept: false, grants: false, asked: true, warned: true },
      { kept: false, grants: true, asked: true, warned: false },
      { kept: true, grants: false, asked: false, warned: false },
    ]) {
      const fresh = await browser.newContext();
      await fresh.addInitScript(([kept, grants]) => {
        window.persistAsked = 0;
        window.persistedLooks = 0;
        navigator.storage.persisted = async () => (++window.persistedLooks, kept);
        navigator.storage.persist = async () => (++window.persistAsked, grants);
      }, [kept, grants]);
      const visit = await fresh.newPage();
      await visit.goto(url);
      await keyWait(visit);
      // The first visit saves the three new pupils at once.
      assert.ok(await visit.evaluate(() => localStorage.getItem('numbrook-records') !== null));
      await visit.waitForFunction(() => window.persistedLooks >= 2);
      await visit.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
      const row = `kept ${kept}, grants ${grants}`;
      assert.equal(await visit.evaluate(() => window.persistAsked), asked ? 1 : 0, row);
      assert.equal(await visit.isVisible('#unkept'), warned, row);
      await fresh.close();
    }
    assert.match(await page.textContent('#unkept'), /may clear the records when space runs short/);
  });

  await test('the page links the guide', async () => {
    const guide = await page.evaluate(async () => {
      const response = await fetch(document.getElementById('guide').href);
      return response.ok ? response.text() : '';
    });
    assert.match(guide, /^NUMBROOK 3\+4\nA guide for teachers and parents/);
  });

  await test('a file that is not a records file is not loaded', async () => {
    const message = answerDialog(false);
    await page.setInputFiles('#load', { name: 'list.txt', mimeType: 'text/plain', buffer: Buffer.from('my shopping list\n') });
    assert.equal(await message, 'list.txt is not a Numbrook records file.');
  });

  await test('a records file from the desktop replaces the browser\'s', async () => {
    answerDialog(true);
    await Promise.all([
      page.waitForEvent('load'),
      page.setInputFiles('#load', path.join(work, 'desktop', 'NBRECORD.DAT')),
    ]);
    await keyWait();
    await press('x');
    assert.ok(await drawn('Type your FIRST name, and press <Enter>:'));
    assert.ok(!(await drawn('Ann Lee ?')), 'the new file has no pupils yet');
  });

  await test('the earlier records are offered and one is put back', async () => {
    await page.click('#earlier');
    const offered = await page.$$eval('#versions .version', (buttons) => buttons.map((b) => b.textContent));
    assert.equal(offered.length, 2, offered.join('; '));
    assert.match(offered[0], /^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d: Ann Lee$/, 'the records the loaded file replaced');
    assert.match(offered[1], /: no pupils$/, 'the first visit\'s, kept when Ann was first saved');
    const question = answerDialog(true);
    await Promise.all([page.waitForEvent('load'), page.click('#versions .version')]);
    assert.match(await question, /^Put back the records of .* \(Ann Lee\)\?/);
    await keyWait();
    await press('x');
    assert.ok(await drawn('Ann Lee ?'), 'Ann is back');
  });

  await test('the class page opens with every picture and nothing from elsewhere', async () => {
    // Two pupils in each of three groups, signed in on the desktop.
    const signIn = 'x text:Ann Enter text:Lee Enter y 2 7 n n text:Ben Enter text:Ong Enter y 2 7 y\n';
    for (const group of ['3A', '3B', '4 C']) {
      const folder = path.join(work, 'class', group);
      fs.mkdirSync(folder, { recursive: true });
      desktop(['--new-records'], { cwd: folder });
      desktop(['--headless'], { cwd: folder, input: signIn });
    }
    desktop(['--report-html', 'class.html', 'class']);
    const classPage = await context.newPage();
    const problems = [];
    classPage.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    classPage.on('pageerror', (error) => problems.push(error.message));
    classPage.on('request', (request) => {
      if (!/^(file|data):/.test(request.url())) problems.push(`asked for ${request.url()}`);
    });
    await classPage.goto(`file://${path.join(work, 'class.html')}`);
    const pictures = await classPage.$$eval('img', (images) => Promise.all(images.map(async (image) => {
      await image.decode();
      return `${image.naturalWidth}x${image.naturalHeight}`;
    })));
    assert.deepEqual(pictures, Array(6).fill('640x480'));
    assert.equal(await classPage.$$eval('#graphs figcaption', (c) => c.filter((e) => /^(Ann Lee|Ben Ong),/.test(e.textContent)).length), 6);
    // Each graph as it shows: the program's black ground on the screen, a
    // white one on paper.
    const brightness = () => classPage.$eval('#graphs img', (image) => {
      const copy = document.createElement('canvas');
      copy.width = image.naturalWidth;
      copy.height = image.naturalHeight;
      const drawing = copy.getContext('2d');
      drawing.filter = getComputedStyle(image).filter;
      drawing.drawImage(image, 0, 0);
      const pixels = drawing.getImageData(0, 0, copy.width, copy.height).data;
      let sum = 0;
      for (let i = 0; i < pixels.length; i += 4) sum += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
      return sum / (pixels.length / 4);
    });
    assert.ok(await brightness() < 60, 'dark on the screen');
    await classPage.emulateMedia({ media: 'print' });
    assert.ok(await brightness() > 200, 'light on paper');
    assert.deepEqual(problems, []);
    await classPage.close();
  });

  await test('on a tablet the keys follow the screen: a pupil goes through every lesson, leaves and starts again with taps only', async () => {
    const tablet = await browser.newContext({ hasTouch: true, isMobile: true, viewport: { width: 1024, height: 768 } });
    const pad = await tablet.newPage();
    pad.on('pageerror', (error) => pageErrors.push(error.message));
    // The wait the program is in and the texts drawn since the last look;
    // the keys the wait names are buttons on the board it shows, standing
    // out, and no other key does.
    const look = async () => {
      await keyWait(pad);
      const seen = await pad.evaluate(() => {
        const { takes, board, named } = Module.numbrook.wanted;
        const buttons = (where) => [...document.querySelectorAll(`${where} [data-key]`)];
        const shown = [...document.querySelectorAll('.board')].filter((b) => b.offsetParent).map((b) => b.id);
        const visible = buttons(`#${board}`).filter((b) => b.offsetParent).map((b) => b.dataset.key);
        return { takes, board, named, shown, visible, standing: buttons(`#${board}`).filter((b) => b.classList.contains('named'))
          .map((b) => b.dataset.key), texts: Module.numbrook.texts.splice(0) };
      });
      assert.deepEqual(seen.shown, [seen.board], where(seen));
      assert.deepEqual(seen.named.filter((key) => !seen.visible.includes(key)), [], `${where(seen)}: keys not shown`);
      assert.deepEqual([...new Set(seen.standing)].sort(), [...new Set(seen.named)].sort(),
        `${where(seen)}: keys standing out`);
      return seen;
    };
    const tap = async (...keys) => {
      for (const key of keys) await pad.tap(`#keypad .board button[data-key="${key}"]:visible`);
      return look();
    };
    const tapPicture = async () => {
      await pad.tap('#screen');
      return look();
    };
    const capital = (letter) => ['Shift', letter.toUpperCase()];
    const typeWord = (word) => [...word].flatMap((c) => (/[A-Z]/.test(c) ? capital(c) : [c]));

    await pad.goto(url);
    let seen = await look();
    assert.ok(await pad.isVisible('#keypad'), 'the keys show by themselves where the pointer is a finger');
    await pad.tap('#fullscreen');
    assert.ok(await pad.evaluate(() => document.fullscreenElement === document.documentElement),
      'full screen keeps the keys');
    await pad.evaluate(() => document.exitFullscreen());
    assert.ok(seen.texts.includes('(Press any key to continue.)') && seen.takes === 'any', where(seen));
    seen = await tapPicture();
    assert.ok(seen.texts.includes('Type your FIRST name, and press <Enter>:'), 'a tap on the picture goes on');
    assert.equal(seen.board, 'letters', 'the name is typed on the letters');
    seen = await tap(...typeWord('Jo-Ann'), 'Enter', ...typeWord("O'Brien"), 'Shift', 'Enter');
    assert.ok(seen.texts.includes("The name Jo-Ann O'Brien"), where(seen));
    assert.ok(await pad.evaluate(() => !document.getElementById('shift').classList.contains('on') &&
      document.querySelector('#letters [data-key="a"]') !== null), 'a new wait sets Shift off');
    seen = await tap('y');
    assert.ok(seen.texts.includes("Choose (1) Beginner's Mode"), where(seen));
    seen = await tap('2');
    assert.ok(seen.named.includes('AltF9'), 'the main menu names Alt-F9');
    seen = await tap('2', '1');
    assert.deepEqual([seen.takes, seen.board], ['digits', 'numbers'], 'an addition answer is typed on the numbers');
    await pad.evaluate(() => {
      const press = Module.numbrook.press;
      window.pressed = [];
      Module.numbrook.press = function (codes) {
        window.pressed.push(...codes);
        press.call(this, codes);
      };
    });
    await pad.tap('#screen');
    assert.deepEqual(await pad.evaluate(() => window.pressed), [], 'a tap on the picture is no answer');

    // A pupil who answers 0, 1, 2... to the questions in a row (a step of 0
    // is asked again), types "ab" where words are asked for, takes Esc where
    // it is named, goes on where any key does (tapping the picture) and else
    // tries each named key in turn, chooses every item of every topic menu
    // once.
    const topics = [['1', 'Counting Patterns', 6], ['2', 'Add, Subtract, Multiply, Divide', 6], ['3', 'Estimating', 5],
      ['4', 'Word Problems', 6], ['5', 'Fractions & Decimals', 6], ['6', 'Shapes, Sizes, Graph', 5]];
    const atMainMenu = () => seen.named.includes('AltF9');
    let levels = 0;
    let powers = 0;
    let tries = new Map();
    let answered = -1;
    const blankAnswer = async () => {
      const texts = seen.texts;
      answered = seen.takes === 'digits' ? answered + 1 : -1;
      if (texts.includes('s = stay at this level?')) {
        ++levels;
        assert.equal(seen.board, 'letters', 'the level screen shows the letters');
        assert.ok(['s', 'h'].every((key) => seen.named.includes(key)), where(seen));
        return tap('s');
      }
      if (texts.includes("try harder ones, press 'h'")) return tap('h');
      if (texts.includes('powers of ten demonstrated?')) return tap('y');
      if (texts.includes('Use the * and / keys to')) {
        ++powers;
        assert.ok(['*', '/', ' '].every((key) => seen.named.includes(key)), where(seen));
        await tap('*', '/');
        seen = await tap(' ');
        assert.ok(!seen.texts.includes('(Press space-bar to exit)'), 'Space leaves the demonstration');
        return seen;
      }
      if (seen.takes === 'any') return tapPicture();
      if (seen.takes === 'digits') return tap(String(answered % 10), 'Enter');
      if (seen.takes === 'text') return tap('a', 'b', 'Enter');
      if (seen.named.includes('Escape')) return tap('Escape');
      const choice = seen.named.join();
      tries.set(choice, (tries.get(choice) || 0) + 1);
      return tap(seen.named[(tries.get(choice) - 1) % seen.named.length]);
    };
    for (const [key, title, items] of topics) {
      for (let item = 1, moves = 0; item <= items + 1; ++moves) {
        assert.ok(moves < 300, `${title}, item ${item}: ${where(seen)}`);
        if (atMainMenu() && item <= items) seen = await tap(key);
        else if (seen.texts.includes(title) && seen.texts.includes('(Press a number.)')) {
          tries = new Map();
          seen = await tap(String(item++));
        } else if (atMainMenu()) break;
        else seen = await blankAnswer();
      }
    }
    assert.ok(levels > 0, 'the level screen came');
    assert.ok(powers > 0, 'the powers of ten were demonstrated');
    seen = await tap('AltF9');
    assert.ok(seen.texts.includes('(Choose a number or <Esc>)'), `Alt-F9 opens the settings: ${where(seen)}`);
    seen = await tap('Escape');
    assert.ok(atMainMenu(), where(seen));

    await tap('7');
    await pad.tap('#keypad button[data-key="y"]:visible');
    await pad.waitForFunction(() => /has ended/.test(document.getElementById('notice').textContent));
    assert.ok(await pad.isHidden('#keypad'), 'the keys go when Numbrook has ended');
    await Promise.all([pad.waitForEvent('load'), pad.tap('#again')]);
    await look();
    seen = await tapPicture();
    assert.ok(seen.texts.includes("Jo-Ann O'Brien ?"), 'Numbrook starts again with the pupil\'s records');
    await tablet.close();
  });

  await test('the picture is whole and uncovered in every window', async () => {
    for (const [width, height, phone] of [[800, 500, false], [480, 360, false], [1366, 657, false], [390, 844, true]]) {
      const sized = await browser.newContext({ viewport: { width, height }, isMobile: phone, hasTouch: phone });
      const look = await sized.newPage();
      await look.goto(url);
      await keyWait(look);
      if (!(await look.isVisible('#keypad'))) await look.click('#keys');
      await look.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const box = (selector) => look.evaluate((s) => document.querySelector(s).getBoundingClientRect().toJSON(), selector);
      const [screen, keypad, header] = [await box('#screen'), await box('#keypad'), await box('header')];
      const where = `${width}x${height}: picture ${JSON.stringify(screen)}`;
      assert.ok(screen.left >= 0 && screen.top >= 0 && screen.right <= width && screen.bottom <= height, where);
      assert.ok(Math.abs(screen.width * 3 - screen.height * 4) <= 4 && screen.width >= 200, `${where} is not 4:3`);
      const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
      assert.ok(apart(screen, keypad) && apart(screen, header), `${where} is covered`);
      const smallest = await look.$$eval('#keypad button', (buttons) => buttons.filter((b) => b.offsetParent)
        .map((b) => b.getBoundingClientRect()).reduce((m, r) => Math.min(m, r.width, r.height), Infinity));
      assert.ok(smallest >= 44, `${width}x${height}: a key of ${smallest} pixels is too small for a finger`);
      await sized.close();
    }
  });

  await test('the page is an installable app that starts again with no network', async () => {
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const app = await (await fetch(link.href)).json();
      const icons = await Promise.all(app.icons.map(async (icon) => {
        const image = new Image();
        image.src = new URL(icon.src, link.href);
        await image.decode();
        return `${icon.sizes}: ${image.naturalWidth}x${image.naturalHeight}`;
      }));
      return { name: app.name, start: app.start_url, display: app.display, icons };
    });
    assert.deepEqual(manifest, { name: 'Numbrook 3+4', start: './', display: 'standalone',
      icons: ['192x192: 192x192', '512x512: 512x512'] });
    // Chromium offers to install it: asked in a profile of its own, since
    // a passing context's profile is never offered an install.
    const profile = await chromium.launchPersistentContext(path.join(work, 'profile'), {
      executablePath: '/usr/bin/chromium', args: ['--headless', '--no-sandbox', '--disable-gpu'],
    });
    try {
      const installing = await profile.newPage();
      await installing.goto(url);
      await keyWait(installing);
      const cdp = await profile.newCDPSession(installing);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors.map((e) => e.errorId), []);
    } finally {
      await profile.close();
    }
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    await context.setOffline(true);
    try {
      await page.reload();
      await keyWait();
      await press('x');
      assert.ok(await drawn('Ann Lee ?'), 'offline, the page starts with its records');
    } finally {
      await context.setOffline(false);
    }
  });

  await test('random keys never break the program', async () => {
    const soak = await browser.newContext();
    const random = await soak.newPage();
    random.on('pageerror', (error) => pageErrors.push(`random keys: ${error.message}`));
    let pressed = 0;
    for (let seed = 1; seed <= 3; ++seed) {
      await random.goto(`${url}&clock-start=${seed * 1000}`);
      await keyWait(random);
      pressed += await random.evaluate(async ([seed, ms]) => {
        const keys = ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '-', 'y', 'n', 'p', 'a', ' ', 'Enter',
          'Escape', 'Backspace', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'F1'];
        const codes = { Enter: [13], Escape: [27], Backspace: [8], F1: [0, 59], ArrowUp: [0, 72], ArrowDown: [0, 80],
          ArrowLeft: [0, 75], ArrowRight: [0, 77] };
        let state = seed;
        const next = () => (state = (state * 1103515245 + 12345) % 2147483648);
        const ended = () => /has ended/.test(document.getElementById('notice').textContent);
        const end = performance.now() + ms;
        let count = 0;
        while (performance.now() < end && !ended()) {
          const key = keys[next() % keys.length];
          Module.numbrook.press(codes[key] || [key.charCodeAt(0)]);
          ++count;
          while (!ended() && !Module.numbrook.waitingForKey()) await new Promise((resolve) => setTimeout(resolve, 0));
        }
        return count;
      }, [seed, 3000]);
    }
    console.log(`   ${pressed} random keys`);
    assert.ok(pressed > 300, `only ${pressed} keys were taken`);
    await soak.close();
  });

  assert.deepEqual(pageErrors, []);
  console.log(`   numbrook.wasm ${(wasmBytes / 1024).toFixed(0)} KiB`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
