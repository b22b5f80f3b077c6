// Trails that stay on one spot for most of a run of a million ticks,
// compared by wegu-trail and by the browser report's WebAssembly rules
// within a few seconds each: a solution of steps at INT_MAX (driven into
// the wall, where it stays) against a copy of itself, and against a run
// that spins in place; both tools with the same answer. Each call runs in
// a process of its own, stopped when its time is up.
// Usage: node still_trails_test.js WEGU_TRAIL.exe REPORT.wasm OUT_DIR
// (under tools/in-wine.sh, which gives wegu-trail its Wine prefix), or
// node still_trails_test.js --page REPORT.wasm SOLUTION.pps STUDENT.pps,
// which prints the browser's report page of the student's file.
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const most = 20;  // seconds a call may take; its runs alone take about 1

let failed = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  failed += !ok;
}

async function printPage(wasm, solution, student) {
  const none = () => 52;
  const { instance } = await WebAssembly.instantiate(fs.readFileSync(wasm), {
    wasi_snapshot_preview1: { fd_close: none, fd_seek: none, fd_write: none },
    page: { picture: () => {} },
  });
  const W = instance.exports;
  W._initialize();
  W.init();
  const put = (text, bytes) => {
    const name = Buffer.from(text);
    const at = W.buffer(name.length + bytes.length);  // may grow the memory: its buffer comes after
    const b = new Uint8Array(W.memory.buffer, at, name.length + bytes.length);
    b.set(name);
    b.set(bytes, name.length);
    return name.length;
  };
  const name = put('student.pps', fs.readFileSync(student));
  W.add_file(name, 0, name);  // its own name, without a folder
  W.add_solution(put('solution.pps', fs.readFileSync(solution)), 0);
  const files = W.start_report(put('', Buffer.from('now')), 1.0, -1, 0);
  for (let i = 0; i < files; i++) W.report_file(i);
  const at = W.finish_report();
  const page = new Uint8Array(W.memory.buffer, at);
  process.stdout.write(page.subarray(0, page.indexOf(0)));
}

function test(trail, wasm, out) {
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  // A program file whose every step of program 0 is the pair given.
  const ppsFile = (name, left, right) => {
    const b = Buffer.alloc(1600);
    for (let s = 0; s < 20; s++) { b.writeInt32LE(left, s * 8); b.writeInt32LE(right, s * 8 + 4); }
    fs.writeFileSync(path.join(out, name), b);
    return path.join(out, name);
  };
  const max = 2147483647;
  const solution = ppsFile('solution.pps', max, max);
  const cases = [
    { file: ppsFile('copy.pps', max, max), verdict: 'same trail',
      page: ['Every run has the same trail as the solution.'] },
    { file: ppsFile('spin.pps', max, -max), verdict: 'parts at tick 2, in step 0',
      distances: 'end points 60.000 apart, farthest point 60.000 from the other trail' },
  ];
  const timed = (command, args) => {
    const start = Date.now();
    const r = spawnSync(command, args, { encoding: 'utf8', timeout: most * 1000 });
    return { ...r, seconds: (Date.now() - start) / 1000 };
  };
  for (const c of cases) {
    const name = path.basename(c.file);
    const r = timed('wine', [trail, '--compare', solution, '--out', out, c.file]);
    check(r.status === 0, `wegu-trail compares ${name} in ${r.seconds.toFixed(1)} s (at most ${most})`);
    const line = `against solution.pps program 0: ${c.verdict}` + (c.distances ? ` (${c.distances})` : '');
    check(r.stdout.includes(line), `wegu-trail says "${line}"`);

    const p = timed(process.execPath, [__filename, '--page', wasm, solution, c.file]);
    check(p.status === 0, `the browser's rules compare ${name} in ${p.seconds.toFixed(1)} s (at most ${most})`);
    for (const words of c.page || [c.verdict, c.distances])
      check(p.stdout.includes(words), `the browser's page says "${words}"`);
  }
  process.exitCode = failed ? 1 : 0;
}

const args = process.argv.slice(2).map((p) => path.resolve(p));
if (process.argv[2] === '--page')
  printPage(...args.slice(1)).catch((e) => { console.error(e); process.exitCode = 2; });
else
  test(...args);
