// The browser build's end-to-end run: serves the site on 127.0.0.1, starts
// Debian's Chromium through puppeteer-core and runs the console scripts of
// tests/e2e/scripts in the page, each against the exit code the table
// tests/e2e/scripts/runs.txt gives it. Every run gets a browser context of
// its own (its own IndexedDB, so its own saves), except a run marked
// after=X, which reloads the page in X's context: its saves must have lasted.
//
//   node run.mjs SITE [--only a,b] [--extra "--stats"] [--shots DIR] [--jobs N]
//
// Prints one line per run and closes with "N passed, N failed"; a failed
// run leaves a screenshot and the tail of its output.
import { readFileSync, existsSync, mkdirSync, readdirSync } from 'node:fs';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve, browserFlags } from './site.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const scripts = resolve(here, '../e2e/scripts');

function options(argv) {
  const o = { site: null, only: null, extra: [], shots: null, jobs: 2, timeout: 900 };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--only') o.only = new Set(argv[++i].split(','));
    else if (a === '--extra') o.extra = argv[++i].split(/\s+/).filter(Boolean);
    else if (a === '--shots') o.shots = argv[++i];
    else if (a === '--jobs') o.jobs = Math.max(1, Number(argv[++i]) || 1);
    else if (a === '--timeout') o.timeout = Number(argv[++i]);
    else o.site = a;
  }
  if (!o.site || !existsSync(join(o.site, 'index.html'))) {
    console.error('usage: node run.mjs SITE (a folder with index.html, made by make web)');
    process.exit(2);
  }
  o.shots = o.shots || join(o.site, '..', 'web-test');
  return o;
}

// The table: "script code args..." per line, # comments.
export function readRuns(text) {
  const runs = [];
  for (const raw of text.split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [name, code, ...rest] = line.split(/\s+/);
    const run = { name, code: Number(code), args: [], window: false, after: null, kept: false, net: false, kill: false };
    for (const a of rest) {
      if (a === 'window') run.window = true;
      else if (a === 'net') run.net = true;
      else if (a === 'kill') run.kill = true;
      else if (a === 'kept') run.kept = true;
      else if (a.startsWith('after=')) run.after = a.slice(6);
      else run.args.push(a);
    }
    runs.push(run);
  }
  return runs;
}

// One run in a page: the script handed in as a file, the arguments in the query.
async function runInPage(page, base, run, extra, timeoutSeconds) {
  const scriptFile = `/scripts/${run.name}.script`;
  const text = readFileSync(join(scripts, `${run.name}.script`), 'utf8');
  const pageOnly = extra.includes('--storage-none') ? '&storage=none' : '';
  extra = extra.filter((a) => a !== '--storage-none');
  const args = [...(run.window ? [] : ['--headless']), ...run.args, ...extra, '--script', scriptFile];
  await page.evaluateOnNewDocument((files) => { window.terminusFiles = files; }, { [scriptFile]: text });
  const query = args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
  const started = Date.now();
  await page.goto(`${base}/?${query}${pageOnly}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.terminus && window.terminus.exitCode !== null,
    { timeout: timeoutSeconds * 1000, polling: 250 });
  // The last saves still go to IndexedDB after the exit.
  await page.waitForFunction(() => !window.terminus.persisting(), { timeout: 30000, polling: 100 });
  const result = await page.evaluate(() => ({ code: window.terminus.exitCode, output: window.terminus.output,
    storage: window.terminus.storage }));
  return { ...result, seconds: (Date.now() - started) / 1000 };
}

async function main() {
  const begun = Date.now();
  const o = options(process.argv.slice(2));
  const all = readRuns(readFileSync(join(scripts, 'runs.txt'), 'utf8'));
  const wanted = all.filter((r) => !o.only || o.only.has(r.name));
  mkdirSync(o.shots, { recursive: true });
  const server = await serve(o.site);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: browserFlags(), defaultViewport: { width: 1280, height: 720 } });
  const version = await browser.version();

  let passed = 0, failed = 0, skipped = 0;
  const report = (text) => process.stdout.write(text + '\n');
  report(`web-test: ${version}, site ${base}`);

  // Chains: a run and the runs after it share one context, in order.
  const chains = [];
  for (const run of wanted) {
    if (run.net || run.kill) {
      report(`${run.name}: skipped (${run.net ? 'needs the test\'s served ad configuration' : 'the test kills it part way'})`);
      ++skipped;
      continue;
    }
    const chain = run.after && chains.find((c) => c.some((r) => r.name === run.after));
    if (chain) chain.push(run);
    else chains.push([run]);
  }

  // "name = value" lines: the last value of each name.
  const printed = (output) => {
    const values = new Map();
    for (const l of output || []) {
      const m = /^([\w.]+) = (.*)$/.exec(l);
      if (m) values.set(m[1], m[2]);
    }
    return values;
  };
  const firstPrinted = (output) => {
    const values = new Map();
    for (const l of output || []) {
      const m = /^([\w.]+) = (.*)$/.exec(l);
      if (m && !values.has(m[1])) values.set(m[1], m[2]);
    }
    return values;
  };

  const runChain = async (chain) => {
    const context = await browser.createBrowserContext();
    let before = null;
    try {
      for (const run of chain) {
        const page = await context.newPage();
        await page.setViewport({ width: 1280, height: 720 });
        let outcome;
        try {
          outcome = await runInPage(page, base, run, o.extra, o.timeout);
        } catch (e) {
          outcome = { code: null, output: await page.evaluate(() => window.terminus ? window.terminus.output : [])
            .catch(() => []), error: String(e.message || e), seconds: 0 };
        }
        let ok = outcome.code === run.code;
        const kept = [];
        if (run.kept && before) {
          for (const [name, value] of firstPrinted(outcome.output)) {
            if (!before.has(name)) continue;
            kept.push(`${name} = ${value}`);
            if (before.get(name) !== value) {
              ok = false;
              outcome.error = `${name} = ${value} after the reload, ${before.get(name)} before it`;
            }
          }
          if (!kept.length) { ok = false; outcome.error = 'nothing printed before the reload to compare'; }
        }
        before = printed(outcome.output);
        const how = `${run.window ? 'window' : 'headless'}${run.after ? ', after a reload' : ''}`;
        const stats = outcome.output ? outcome.output.filter((l) => l.startsWith('frames=')) : [];
        if (ok) {
          ++passed;
          report(`${run.name}: ok (exit ${outcome.code}, ${how}, ${outcome.seconds.toFixed(1)} s)`);
          for (const s of stats) report(`  ${s}`);
          if (kept.length) report(`  kept over the reload: ${kept.join(', ')}`);
        } else {
          ++failed;
          const shot = join(o.shots, `${run.name}.png`);
          await page.screenshot({ path: shot }).catch(() => {});
          report(`${run.name}: FAILED: exit ${outcome.code} where ${run.code} was expected (${how})` +
            (outcome.error ? `: ${outcome.error}` : '') + `; screenshot ${shot}`);
          for (const l of (outcome.output || []).slice(-25)) report(`  | ${l}`);
        }
        await page.close();
      }
    } finally {
      await context.close();
    }
  };

  // The browser build's own unit programs, each one run in a page.
  const unitDir = join(o.site, '..', 'unit');
  const units = existsSync(unitDir) && (!o.only || o.only.has('fetch_client'))
    ? readdirSync(unitDir).filter((f) => f.endsWith('.js')).map((f) => f.slice(0, -3)) : [];
  for (const unit of units) {
    const page = await (await browser.createBrowserContext()).newPage();
    const started = Date.now();
    await page.goto(`${base}/unit/${unit}.html`);
    const result = await page.waitForFunction(() => window.unitRun.exitCode !== null && window.unitRun,
      { timeout: 60000, polling: 100 }).then((h) => h.jsonValue()).catch((e) => ({ exitCode: null, output: [String(e)] }));
    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    if (result.exitCode === 0) ++passed, report(`${unit}: ok (${result.output.length - 1} cases, ${seconds} s)`);
    else ++failed, report(`${unit}: FAILED (exit ${result.exitCode})`);
    for (const l of result.output) report(`  | ${l}`);
    await page.close();
  }

  // A browser that refuses the page its storage: the game plays from memory,
  // says so, and the run ends as one whose progress could not be saved.
  if (!o.only || o.only.has('no_storage')) {
    const page = await (await browser.createBrowserContext()).newPage();
    const started = Date.now();
    const r = await runInPage(page, base, { name: 'main_menu', args: [], window: false }, ['--storage-none'], 300)
      .catch((e) => ({ code: null, output: [String(e)] }));
    const said = (r.output || []).some((l) => l.includes('playing without saving'));
    const ok = r.code === 1 && said && r.storage === 'memory';
    if (ok) ++passed, report(`no_storage: ok (main_menu from memory, exit 1, ${((Date.now() - started) / 1000).toFixed(1)} s)`);
    else {
      ++failed;
      report(`no_storage: FAILED: exit ${r.code}, storage ${r.storage}, notice ${said ? 'given' : 'missing'}`);
      for (const l of (r.output || []).slice(-15)) report(`  | ${l}`);
    }
    await page.close();
  }

  // Real input through the browser (the scripts' own keys and clicks are
  // the console's): Up held down by the page drives the bus, a click on the
  // HUD's pause button opens the pause panel. Windowed, on WebGL 2.
  if (!o.only || o.only.has('browser_input')) {
    const page = await (await browser.createBrowserContext()).newPage();
    await page.setViewport({ width: 1280, height: 720 });
    const started = Date.now();
    const script = ['until scene == MainMenu within 15', 'frames 1', 'set GameManager.GameMode 1',
      'call GameManager.ChangeScene GamePlay', 'until scene == GamePlay within 5', 'frames 2', 'print scene',
      'wait 3', 'expect BusStatsHandler.distanceTravelled > 2', 'print BusStatsHandler.distanceTravelled',
      'until UIManager.PausePanel == true within 30', 'print UIManager.PausePanel'].join('\n') + '\n';
    await page.evaluateOnNewDocument((text) => { window.terminusFiles = { '/scripts/input.script': text }; }, script);
    await page.goto(`${base}/?arg=--seed&arg=7&arg=--script&arg=/scripts/input.script`);
    let stage = 0, code = null, output = [];
    const until = Date.now() + o.timeout * 1000;
    while (code === null && Date.now() < until) {
      ({ code, output } = await page.evaluate(() => ({ code: window.terminus.exitCode, output: window.terminus.output })));
      if (stage === 0 && output.includes('scene = GamePlay')) {
        await page.keyboard.down('ArrowUp');
        stage = 1;
      } else if (stage === 1 && output.some((l) => l.startsWith('BusStatsHandler.distanceTravelled = '))) {
        await page.keyboard.up('ArrowUp');
        await page.mouse.click(52, 52);
        stage = 2;
      }
      await new Promise((ok) => setTimeout(ok, 100));
    }
    const moved = output.find((l) => l.startsWith('BusStatsHandler.distanceTravelled = '));
    if (code === 0) ++passed, report(`browser_input: ok (${moved}, pause panel opened by a click, ` +
      `${((Date.now() - started) / 1000).toFixed(1)} s)`);
    else {
      ++failed;
      await page.screenshot({ path: join(o.shots, 'browser_input.png') }).catch(() => {});
      report(`browser_input: FAILED (exit ${code}, at step ${stage})`);
      for (const l of output.slice(-15)) report(`  | ${l}`);
    }
    await page.close();
  }

  const queue = chains.slice();
  await Promise.all(Array.from({ length: Math.min(o.jobs, queue.length) }, async () => {
    while (queue.length) await runChain(queue.shift());
  }));
  await browser.close();
  server.close();
  if (skipped) report(`(${skipped} skipped: they need what only the native tests provide)`);
  report(`web-test: ${((Date.now() - begun) / 1000).toFixed(0)} s in all`);
  report(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 && passed > 0 ? 0 : 1);
}

main().catch((e) => {
  console.error('web-test:', e);
  process.exit(1);
});
