// Pictures of the browser build for a person to look at: serves the site,
// runs the game in a window of headless Chromium with a console script and
// takes a screenshot each time the script prints "scene" (`print scene`).
//
//   node shots.mjs SITE OUT_PREFIX SCRIPT_FILE [--size 1280x720] [-- game arguments...]
//
// Writes OUT_PREFIX-1.png, -2.png, ... and prints the game's --stats line
// when there is one.
import { readFileSync } from 'node:fs';
import puppeteer from 'puppeteer-core';
import { serve, browserFlags } from './site.mjs';

const argv = process.argv.slice(2);
const split = argv.indexOf('--');
const own = split < 0 ? argv : argv.slice(0, split);
const game = split < 0 ? [] : argv.slice(split + 1);
const [site, prefix, scriptFile] = own;
const sizeAt = own.indexOf('--size');
const [width, height] = (sizeAt >= 0 ? own[sizeAt + 1] : '1280x720').split('x').map(Number);
if (!site || !prefix || !scriptFile) {
  console.error('usage: node shots.mjs SITE OUT_PREFIX SCRIPT_FILE [--size WxH] [-- game arguments]');
  process.exit(2);
}

const server = await serve(site);
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: browserFlags(), defaultViewport: { width, height } });
const page = await (await browser.createBrowserContext()).newPage();
await page.setViewport({ width, height });
await page.evaluateOnNewDocument((files) => { window.terminusFiles = files; },
  { '/scripts/shots.script': readFileSync(scriptFile, 'utf8') });
const args = [...game, '--script', '/scripts/shots.script'];
await page.goto(`http://127.0.0.1:${server.address().port}/?` +
  args.map((a) => 'arg=' + encodeURIComponent(a)).join('&'));

let taken = 0;
for (;;) {
  const state = await page.evaluate(() => ({ code: window.terminus.exitCode,
    marks: window.terminus.output.filter((l) => l.startsWith('scene = ')).length }));
  if (state.marks > taken) {
    ++taken;
    await page.screenshot({ path: `${prefix}-${taken}.png` });
    console.log(`shots: ${prefix}-${taken}.png`);
  }
  if (state.code !== null) break;
  await new Promise((ok) => setTimeout(ok, 50));
}
const output = await page.evaluate(() => window.terminus.output);
for (const l of output) if (l.startsWith('frames=') || l.startsWith('info: window')) console.log(l);
await browser.close();
server.close();
