// Wegu's class report in a browser: the students' files are read in the page,
// and run, compared and pictured by the WebAssembly build of wegu-trail's own
// rules and report page. This script gathers the files, turns the pictures
// into PNG files and saves the report as a zip.
'use strict';

const WASM = '@REPORT_WASM@';

const $ = (id) => document.getElementById(id);
let W;  // the report's exports
let chosen = [];      // the students' files: { file, folder } (folder: its folder's name, or '')
let solutions = [];   // the solutions' Files; none: no comparison
let pictures = new Map();  // the report's pictures by name: PNG blobs (promises)
let saved = null;     // the report: { page, csv, folder, now }
let making = false;   // a report is being made

function bytes(base64) {
  return Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
}
const utf8 = (text) => new TextEncoder().encode(text);
function cString(pointer) {
  const b = new Uint8Array(W.memory.buffer, pointer);
  return new TextDecoder().decode(b.subarray(0, b.indexOf(0)));
}
function message(text) {
  $('message').textContent = text;
}
// Says why there is no report, and leaves none on the page.
function noReport(text) {
  message(text);
  for (const old of $('report').querySelectorAll('img')) URL.revokeObjectURL(old.src);
  $('report').replaceChildren();
  pictures = new Map();
  saved = null;
  $('save').disabled = true;
}

// A picture from the report's rules, as a PNG made by a canvas.
function takePicture(name, length, pointer, width, height) {
  const from = new Uint32Array(W.memory.buffer, pointer, width * height);
  const image = new ImageData(width, height);
  const to = new Uint32Array(image.data.buffer);
  // 0x00RRGGBB to the bytes R, G, B and an opaque alpha.
  for (let i = 0; i < from.length; i++) {
    const p = from[i];
    to[i] = 0xFF000000 | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
  }
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  canvas.getContext('2d').putImageData(image, 0, 0);
  const text = new TextDecoder().decode(new Uint8Array(W.memory.buffer, name, length));
  pictures.set(text, new Promise((done) => canvas.toBlob(done, 'image/png')));
}

// Puts a name (and what follows it) into the report's buffer. The buffer
// may grow the memory, which detaches any view made of it before.
function put(name, rest) {
  const n = utf8(name);
  const at = W.buffer(n.length + rest.length);
  const b = new Uint8Array(W.memory.buffer, at, n.length + rest.length);
  b.set(n);
  b.set(rest, n.length);
  return n.length;
}

// A file's bytes, or why it is refused: a file larger than a program file is
// refused by its size and never read.
async function read(file) {
  const size = cString(W.size_refusal(file.size));
  if (size) return { refusal: size };
  try {
    return { data: new Uint8Array(await file.arrayBuffer()) };
  } catch (e) {
    return { refusal: 'the browser could not read it' };
  }
}

// Each file's name as the report shows it: its name alone, or with its
// folder's name where two files of different folders share a name.
function shownNames(files) {
  const folders = new Map();
  for (const { file, folder } of files) {
    const key = file.name.toLowerCase();
    folders.set(key, (folders.get(key) || new Set()).add(folder.toLowerCase()));
  }
  return files.map(({ file, folder }) =>
    folders.get(file.name.toLowerCase()).size > 1 ? `${folder}\\${file.name}` : file.name);
}

function showChosen() {
  const folders = new Set(chosen.map((c) => c.folder));
  const where = folders.size === 1 && !folders.has('') ? ` of the folder ${[...folders][0]}` : '';
  $('chosen').textContent = chosen.length ? `${chosen.length} file${chosen.length === 1 ? '' : 's'}${where} chosen.`
    : 'No files chosen.';
}

// Of a picked folder, its own PPS files: not its subfolders', nor its other files.
function folderFiles(list) {
  return [...list].filter((f) => /^[^/]+\/[^/]+$/.test(f.webkitRelativePath) && /\.pps$/i.test(f.name))
    .map((file) => ({ file, folder: file.webkitRelativePath.split('/')[0] }));
}

// What a drop holds: each folder's own PPS files, and each file dropped.
async function droppedFiles(items) {
  // The items last only as long as the drop event: taken at once.
  const dropped = [...items].filter((i) => i.kind === 'file').map((i) => [i.webkitGetAsEntry(), i.getAsFile()]);
  const files = [];
  const fileOf = (entry) => new Promise((done, fail) => entry.file(done, fail));
  for (const [entry, file] of dropped) {
    if (!entry || entry.isFile) {
      files.push({ file, folder: '' });
      continue;
    }
    const reader = entry.createReader();
    for (;;) {
      const batch = await new Promise((done, fail) => reader.readEntries(done, fail));
      if (!batch.length) break;
      for (const e of batch)
        if (e.isFile && /\.pps$/i.test(e.name)) files.push({ file: await fileOf(e), folder: entry.name });
    }
  }
  return files;
}

function choose(files) {
  chosen = files;
  showChosen();
  message('');
}

function chooseSolutions(files) {
  solutions = files;
  $('solution-name').textContent = !files.length ? 'No solution: the runs are not compared.'
    : `Solution${files.length === 1 ? '' : 's'}: ${files.map((f) => f.name).join(', ')}`;
  message('');
}

// The choices of how the runs are compared, as wegu-trail's options take
// them; null (and said so) when the tolerance is not a number of 0 or more.
function comparison() {
  const text = $('tolerance').value.trim(), tolerance = Number(text);
  if (!text || !(tolerance >= 0)) {
    noReport(`The tolerance takes world units, 0 or more, not "${$('tolerance').value}".\nNo report was made.`);
    return null;
  }
  return { tolerance, program: Number($('program').value), all: $('all').checked ? 1 : 0 };
}

function localTime(now) {
  const two = (n) => String(n).padStart(2, '0');
  return [`${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`,
          `${two(now.getHours())}:${two(now.getMinutes())}`, two(now.getSeconds())];
}

// Lets the browser show the message line and answer the user: a message
// task, which a page in the background gets as soon as one in front.
function breathe() {
  return new Promise((done) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = done;
    channel.port2.postMessage(0);
  });
}

// The pasted links as files of the class (link.js), each named by its file
// name; a line that is no link a refused file named by its line.
async function linkedFiles() {
  return (await WeguLink.list($('links').value)).map((l) =>
    ({ file: new File([l.table || new Uint8Array()], l.name), folder: '', refusal: l.refusal }));
}

async function makeReport() {
  if (making) return;
  if (!chosen.length && !$('links').value.trim()) {
    noReport('Choose the class folder or the students\' files, or paste their links, first.');
    return;
  }
  const how = comparison();
  if (!how) return;
  making = true;
  noReport('Making the report…');
  try {
    await report(how);
  } catch (e) {
    noReport(`The report could not be made: ${e.message}`);
  } finally {
    making = false;
  }
}

async function report(how) {
  // How far the report is, at most every quarter of a second.
  let shown = performance.now();
  const progress = async (done, all) => {
    if (performance.now() - shown < 250) return;
    message(`Making the report: ${done} of ${all} files done…`);
    await breathe();
    shown = performance.now();
  };
  W.clear_files();
  const files = [...chosen, ...await linkedFiles()];
  const names = shownNames(files);
  for (let i = 0; i < files.length; i++) {
    const { data, refusal } = files[i].refusal ? files[i] : await read(files[i].file);
    W.add_file(put(names[i], data || utf8(refusal)), data ? 0 : 1, utf8(files[i].file.name).length);
  }
  // Pasted links of solutions, one a line, stand for them too.
  const linked = await WeguLink.list($('solution-links').value);
  const wrong = linked.find((l) => l.refusal);
  if (wrong) {
    noReport(`Cannot read the solution's link, ${wrong.name}: ${wrong.refusal}.\nNo report was made.`);
    return;
  }
  W.clear_solutions();
  for (const solution of [...solutions, ...linked.map((l) => new File([l.table], l.name))]) {
    const { data, refusal } = await read(solution);
    const why = cString(W.add_solution(put(solution.name, data || utf8(refusal)), data ? 0 : 1));
    if (why) {
      noReport(`Cannot read the solution ${solution.name}: ${why}\nNo report was made.`);
      return;
    }
  }
  const folders = new Set(files.map((c) => c.folder));
  const folder = folders.size === 1 ? [...folders][0] : '';
  const now = new Date(), [day, minute, second] = localTime(now);
  pictures = new Map();
  const all = W.start_report(put(folder, utf8(`${day} ${minute}`)), how.tolerance, how.program, how.all);
  for (let i = 0; i < all; i++) {
    await progress(i, all);
    W.report_file(i);
  }
  const page = cString(W.finish_report());
  const csv = new Uint8Array(W.memory.buffer, W.summary_csv(), W.summary_csv_size()).slice();
  await show(page);
  saved = { page, csv, folder: `Wegu report ${day} ${minute.replace(':', '.')}.${second}`, now };
  $('save').disabled = false;
  message('');
}

// Shows the report below the choices, its pictures from the PNGs made here.
async function show(page) {
  const report = new DOMParser().parseFromString(page, 'text/html');
  const urls = new Map();
  for (const [name, blob] of pictures) urls.set(name, URL.createObjectURL(await blob));
  for (const e of report.querySelectorAll('img[src], a[href]')) {
    const attribute = e.tagName === 'IMG' ? 'src' : 'href';
    const url = urls.get(decodeURIComponent(e.getAttribute(attribute)));
    if (url) e.setAttribute(attribute, url);
  }
  const style = document.createElement('style');
  style.textContent = report.querySelector('style').textContent;
  // The report's own script, which sorts its table; a parsed one never runs.
  const script = document.createElement('script');
  script.textContent = report.querySelector('script').textContent;
  report.querySelector('script').remove();
  // The page's own main landmark holds the report's.
  const main = report.querySelector('main');
  main.replaceWith(...main.childNodes);
  const place = $('report');
  for (const old of place.querySelectorAll('img')) URL.revokeObjectURL(old.src);
  place.replaceChildren(style, ...report.body.childNodes);
  place.append(script);
}

// A zip file, stored without compression: [name, bytes] entries, names in
// UTF-8, all dated now.
function zip(entries, now) {
  const time = now.getHours() << 11 | now.getMinutes() << 5 | now.getSeconds() >> 1;
  const date = (now.getFullYear() - 1980) << 9 | (now.getMonth() + 1) << 5 | now.getDate();
  const parts = [], central = [];
  let offset = 0;
  const header = (size) => {
    const h = new DataView(new ArrayBuffer(size));
    let at = 0;
    return { h, u16: (v) => { h.setUint16(at, v, true); at += 2; }, u32: (v) => { h.setUint32(at, v, true); at += 4; } };
  };
  for (const [name, data] of entries) {
    const n = utf8(name), crc = WeguLink.crc32(data);
    const local = header(30);
    // Version 2.0, names in UTF-8 (bit 11), stored.
    [0x04034B50].forEach(local.u32);
    [20, 0x0800, 0, time, date].forEach(local.u16);
    [crc, data.length, data.length].forEach(local.u32);
    [n.length, 0].forEach(local.u16);
    const entry = header(46);
    entry.u32(0x02014B50);
    [20, 20, 0x0800, 0, time, date].forEach(entry.u16);
    [crc, data.length, data.length].forEach(entry.u32);
    [n.length, 0, 0, 0, 0].forEach(entry.u16);
    [0, offset].forEach(entry.u32);
    parts.push(local.h, n, data);
    central.push(entry.h, n);
    offset += 30 + n.length + data.length;
  }
  const size = central.reduce((s, p) => s + p.byteLength, 0);
  const end = header(22);
  end.u32(0x06054B50);
  [0, 0, entries.length, entries.length].forEach(end.u16);
  [size, offset].forEach(end.u32);
  end.u16(0);
  return new Blob([...parts, ...central, end.h], { type: 'application/zip' });
}

// Saves the report as the folder that wegu-trail writes: the page, and
// summary.csv and the pictures beside it, in a zip.
async function save() {
  const entries = [[`${saved.folder}/index.html`, utf8(saved.page)], [`${saved.folder}/summary.csv`, saved.csv]];
  for (const [name, blob] of pictures)
    entries.push([`${saved.folder}/${name}`, new Uint8Array(await (await blob).arrayBuffer())]);
  const link = document.createElement('a');
  link.href = URL.createObjectURL(zip(entries, saved.now));
  link.download = `${saved.folder}.zip`;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

function connect() {
  $('folder').addEventListener('change', (e) => {
    choose(folderFiles(e.target.files));
    if (!chosen.length) noReport('That folder holds no PPS file of its own.');
  });
  $('files').addEventListener('change', (e) => choose([...e.target.files].map((file) => ({ file, folder: '' }))));
  $('solution').addEventListener('change', (e) => chooseSolutions([...e.target.files]));
  $('no-solution').addEventListener('click', () => {
    $('solution').value = '';
    chooseSolutions([]);
  });
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    droppedFiles(e.dataTransfer.items).then(choose);
  });
  $('make').addEventListener('click', makeReport);
  $('save').addEventListener('click', save);
}

async function main() {
  const none = () => 52;  // the rules print nothing: their few system calls are never made
  const { instance } = await WebAssembly.instantiate(bytes(WASM), {
    wasi_snapshot_preview1: { fd_close: none, fd_seek: none, fd_write: none },
    page: { picture: takePicture },
  });
  W = instance.exports;
  W._initialize();
  W.init();
  connect();
  // For the page's tests.
  window.weguReport = { get page() { return saved && saved.page; }, get csv() { return saved && saved.csv; },
                        get pictures() { return pictures; } };
}

main();
