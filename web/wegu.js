// Wegu in a browser: the page around the WebAssembly build of Wegu's model,
// its rules of editing and running, and its arena painter. The rules, the
// run, the trail and the pictures are computed there; this script turns the
// page's input into the rules' calls and their answers into the table, the
// canvas and the live texts, and keeps the files and the browser's storage.
'use strict';

const WASM = '@WASM@';
const SAMPLES = '@SAMPLES@';
const STORAGE_KEY = 'wegu-browser-edition';
// Where a stored value that this page cannot use is kept, so that it is
// never lost; and the version of what the page stores, since every copy of
// the page opened from file:// shares the key, older and newer ones.
const UNREADABLE_KEY = 'wegu-browser-edition-unreadable';
const STORAGE_VERSION = 1;
// The Info pictures in the model's order, and their texts.
const INFO_PICTURES = ['stopped', 'running', 'zoom', 'collision'];
const INFO = {
  stopped: 'Info: no run is going on',
  running: 'Info: the robot is running',
  zoom: 'Info: the robot is running, seen in the zoom view',
  collision: 'Info: the robot hit the wall',
};

const $ = (id) => document.getElementById(id);
let W;             // the model's exports
let memory;
let C;             // the bits of the rules' answers, by name
let timer = 0;
let canvasData = null;  // the canvas's pixels in the model's memory
let info = 'stopped';
let unheldSince = null;  // when the table first differed from the last file or link (ms), or null
let period = 30;         // ms between ticks: the speed chosen
let scale = 1;           // CSS pixels per arena pixel
let hitWall = false;     // whether the last tick met the wall

function bytes(base64) {
  return Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
}
function base64(data) {
  let text = '';
  for (const b of data) text += String.fromCharCode(b);
  return btoa(text);
}
function tableBytes() { return new Uint8Array(memory.buffer, W.table(), W.table_size()); }
function fileImageBytes() { return new Uint8Array(memory.buffer, W.file_image(), W.table_size()); }
function markerValues() { return new Int32Array(memory.buffer, W.markers(), 10); }
function cString(pointer) {
  const b = new Uint8Array(memory.buffer, pointer);
  return new TextDecoder().decode(b.subarray(0, b.indexOf(0)));
}

// One paint of the view, as the window paints it: it records the robot's
// pose as a trace point, so the page paints exactly where the window would.
function paint() {
  const count = W.paint();
  if (!canvasData || canvasData.data.buffer !== memory.buffer)
    canvasData = new ImageData(new Uint8ClampedArray(memory.buffer, W.canvas(), W.view_width() * W.view_height() * 4),
                               W.view_width());
  const parts = new Int32Array(memory.buffer, W.changed(), 4 * count);
  const context = $('arena').getContext('2d');
  for (let i = 0; i < 4 * count; i += 4)
    context.putImageData(canvasData, 0, 0, parts[i], parts[i + 1], parts[i + 2] - parts[i], parts[i + 3] - parts[i + 1]);
}

function showStatus() {
  const text = cString(W.status());
  if ($('status').textContent !== text) $('status').textContent = text;
}
function showInfo(name) {
  if (info === name) return;
  info = name;
  $('info').src = `pictures/${name}.png`;
  $('info').alt = INFO[name];
}
// The zoom control is pressed when the zoom view is shown, however the view
// was changed; the zoom point is shown while the arena has the focus, in the
// normal view.
function showZoom() {
  $('zoom').setAttribute('aria-pressed', String(W.zoom_mode() === 1));
  const facts = arenaFacts();
  const point = $('point');
  point.hidden = W.zoom_mode() === 1 || document.activeElement !== $('arena');
  point.style.left = `${1 + (facts.centreX + 0.5) * scale}px`;
  point.style.top = `${1 + (facts.centreY + 0.5) * scale}px`;
}
function arenaFacts() {
  const [x, y, heading, zoomX, zoomY, centreX, centreY, points] = new Float32Array(memory.buffer, W.arena_facts(), 8);
  return { x, y, heading, zoomX, zoomY, centreX, centreY, points };
}
// The arena's text for a screen reader: the view, the zoom point, the robot
// and the trail. It is not read out by itself, and so may change with the
// picture.
function describeArena() {
  const f = arenaFacts(), at = (x, y) => `x=${x.toFixed(1)}, y=${y.toFixed(1)}`;
  const degrees = (Math.round(f.heading * 180 / Math.PI) % 360 + 360) % 360;
  const view = W.zoom_mode() ? `zoom view around ${at(f.zoomX, f.zoomY)}` : `normal view, zoom point at ${at(f.zoomX, f.zoomY)}`;
  $('arena').setAttribute('aria-label', `Arena, ${view}; the robot at ${at(f.x, f.y)}, heading ${degrees} degrees; ` +
                          `${f.points} trail point${f.points === 1 ? '' : 's'}`);
}
// What a screen reader says: only when a run pauses, ends or meets the wall.
function say(text) {
  $('spoken').textContent = `${text} ${cString(W.status()).replace(/ {2,}/g, ' ')}`;
}
// A paint outside a run, with the arena's text and the zoom control.
function repaint() {
  paint();
  describeArena();
  showZoom();
}
function showStep() {
  const step = W.current_step();
  document.querySelectorAll('#table tbody tr').forEach((row, i) => row.classList.toggle('current', i === step));
}
// The values of a row, but for the cell being typed in.
function showRow(i) {
  const cells = document.querySelectorAll('#table tbody tr')[i].querySelectorAll('input');
  for (let side = 0; side < 2; side++) {
    if (W.typed_row() !== i || W.typed_side() !== side) cells[side].value = W.cell_value(i, side);
  }
}
function showTable() {
  const program = W.current_program(), marker = W.end_marker();
  $('program-number').textContent = program;
  document.querySelectorAll('#table tbody tr').forEach((row, i) => {
    showRow(i);
    const button = row.querySelector('button');
    button.setAttribute('aria-pressed', String(i === marker));
    button.querySelector('img').hidden = i !== marker;
  });
  document.querySelectorAll('#chooser input')[program].checked = true;
  showStep();
}

// Where the work is: in this browser, and since when no file or link holds it.
function showKept() {
  const now = W.programs_changed();
  if (!now) unheldSince = null;
  else if (unheldSince === null) unheldSince = Date.now();
  const since = new Date(unheldSince || Date.now());
  const time = since.toLocaleTimeString([], { hour: '2-digit', minute: '2-digit' });
  const day = since.toDateString() === new Date(Date.now()).toDateString() ? time : `${since.toLocaleDateString()} ${time}`;
  $('kept').textContent = 'Your programs are kept by this browser, on this computer only. ' +
    (now ? `Their changes since ${day} are in no file or link: Save them, or Copy link.`
      : 'A file or a link holds them as they are.');
}

function store() {
  showKept();
  try {
    localStorage.setItem(STORAGE_KEY, JSON.stringify({
      version: STORAGE_VERSION, programs: base64(tableBytes()), file: base64(fileImageBytes()),
      name: $('filename').value, markers: Array.from(markerValues()), program: W.current_program(), unheldSince,
    }));
  } catch (e) {
    // Storage refused (private mode, full): the page works on without it.
  }
}
// What was stored, when it has the shape that this page stores (or that of
// the first pages, which stored no version); null otherwise.
function usable(text) {
  try {
    const kept = JSON.parse(text);
    const step = (m) => Number.isInteger(m) && m >= -1 && m < W.program_steps();
    if (!kept || typeof kept !== 'object' || Array.isArray(kept) ||
        (kept.version !== undefined && kept.version !== STORAGE_VERSION) ||
        typeof kept.programs !== 'string' || typeof kept.file !== 'string' || typeof kept.name !== 'string' ||
        !Array.isArray(kept.markers) || kept.markers.length !== 10 || !kept.markers.every(step) ||
        !Number.isInteger(kept.program) || kept.program < 0 || kept.program > 9) return null;
    const table = bytes(kept.programs), file = bytes(kept.file);
    if (table.length !== W.table_size() || file.length !== W.table_size()) return null;
    // Since when the table has changes that no file or link holds (pages
    // before it stored none).
    const unheld = Number.isFinite(kept.unheldSince) ? kept.unheldSince : null;
    return { table, file, name: kept.name, markers: kept.markers, program: kept.program, unheldSince: unheld };
  } catch (e) {
    return null;  // not JSON, or not base64
  }
}
// Puts back what the browser kept. A value that cannot be used is kept
// under another key and replaced, and the table starts empty.
function restore() {
  let text = null;
  try {
    text = localStorage.getItem(STORAGE_KEY);
  } catch (e) {
    // Storage refused: the page starts empty.
  }
  if (text === null) return;
  const kept = usable(text);
  if (!kept) {
    try {
      localStorage.setItem(UNREADABLE_KEY, text);
    } catch (e) {
      // Storage full: the value stays under its own key until the next store.
    }
    message('The programs kept by this browser could not be read; the table starts empty.');
    store();
    return;
  }
  tableBytes().set(kept.table);
  fileImageBytes().set(kept.file);
  $('filename').value = kept.name;
  markerValues().set(kept.markers);
  W.program_click(kept.program);
  unheldSince = kept.unheldSince;
  showStatus();
}

// What the page does with a rule's answer, as the window does with it: the
// status text, the Info picture, the timer, the table, then one paint of
// the view where the window would repaint a region (each paint records a
// trace point, so the page paints exactly where the window would), and the
// arena's text but during a run. A message is shown by the caller.
function show(changes, ticking = false) {
  if (changes & C.status) showStatus();
  if (changes & C.info) showInfo(INFO_PICTURES[W.info_picture()]);
  if (changes & C.timer) {
    clearInterval(timer);
    if (W.running()) timer = setInterval(onTimer, period);
  }
  if (changes & (C.table | C.program | C.marker)) showTable();
  if (changes & C.row) showRow(W.changed_row());
  if (changes & C.step) showStep();
  if (changes & (C.table | C.row | C.step | C.marker | C.program | C.view)) paint();
  if (changes & (C.table | C.row | C.marker | C.program)) store();
  if (!ticking) hitWall = false;
  if (!ticking || !W.running()) {
    describeArena();
    showZoom();
  }
}

// The text typed into a cell, kept by the rules until it is stored.
function typed(cell) {
  const row = Number(cell.dataset.row), side = Number(cell.dataset.side);
  if (W.typed_row() !== row || W.typed_side() !== side) show(W.open_cell(row, side));
  const text = new TextEncoder().encode(cell.value).subarray(0, 63);
  const buffer = new Uint8Array(memory.buffer, W.typed_text(), 64);
  buffer.fill(0);
  buffer.set(text);
}

// Stop: a run pauses where it is.
function pause() {
  const was = W.running();
  show(W.stop_command());
  if (was) say('Paused.');
}
// The speed changes how often the ticks come, never what a tick does.
function setSpeed(ms) {
  period = ms;
  if (W.running()) {
    clearInterval(timer);
    timer = setInterval(onTimer, period);
  }
}

// What a screen reader hears of a tick: the wall when the robot first
// meets it, and the end of the run.
function sayTick(changes) {
  const wall = (changes & C.info) !== 0 && INFO_PICTURES[W.info_picture()] === 'collision';
  if (wall && !hitWall) say('The robot met the wall.');
  hitWall = wall;
  if (changes & C.timer && !W.running()) say('The run has ended.');
  return wall;
}
function onTimer() {
  const changes = W.tick();
  show(changes, true);
  sayTick(changes);
}
// Step: a run paused (or not started) goes on by one tick.
function step() {
  const changes = W.step_command();
  show(changes, true);
  if (!sayTick(changes) && !(changes & C.timer && !W.running())) say('One step.');
  describeArena();
}

// The message line: texts, and names isolated from the text around them, so
// that a name's own direction marks cannot turn the sentence around.
function message(...parts) {
  $('message').replaceChildren(...parts);
}
function isolated(name) {
  const bdi = document.createElement('bdi');
  bdi.textContent = name;
  return bdi;
}

// Puts a file's bytes into the table, or refuses them (a file that has
// changed its size since it was chosen) and changes nothing; a link also
// gives the end markers.
function openBytes(data, name, markers) {
  show(W.file_command());
  const what = markers ? 'link' : 'file';
  const fits = W.is_program_file_size(data.length);
  if (fits && W.programs_changed() &&
      !confirm(`Your programs have changes that are not saved. Open the ${what} and lose them?`)) return;
  if (fits) new Uint8Array(memory.buffer, W.file_buffer(), data.length).set(data);
  const changes = W.open_image(data.length);
  if (changes & C.message) {
    message(`Wegu could not read the ${what}\n`, isolated(name), `\n\n${cString(W.message())}`);
    return;
  }
  message('');
  if (markers) markerValues().set(markers);
  $('filename').value = name;
  show(changes);
}
// Opens a file, or refuses it and changes nothing: a file of the wrong size
// before it is read.
async function openFile(file) {
  show(W.file_command());
  if (!W.is_program_file_size(file.size)) {
    W.open_image(file.size);
    message('Wegu could not read the file\n', isolated(file.name), `\n\n${cString(W.message())}`);
    return;
  }
  let data;
  try {
    data = new Uint8Array(await file.arrayBuffer());
  } catch (e) {
    message('Wegu could not read the file\n', isolated(file.name), '\n\nThe browser could not read it.');
    return;
  }
  openBytes(data, file.name);
}

// The name that Save gives the file: the field's, with ".pps" when it has
// no extension.
function fileName() {
  const name = $('filename').value.trim() || 'programs.pps';
  return /\.[^.\\/]*$/.test(name) ? name : `${name}.pps`;
}

function save() {
  show(W.file_command());
  const name = fileName();
  $('filename').value = name;
  const data = tableBytes().slice();
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  W.keep_file_image();
  message('');
  store();
}

// The arena's pixel under a pointer, whatever the canvas's size and place on
// screen: the one under the middle of the screen pixel that the event gives
// (the canvas has a border of one pixel).
function viewPixel(event) {
  const box = $('arena').getBoundingClientRect();
  return [Math.floor((event.clientX + 0.5 - box.left - 1) * W.view_width() / (box.width - 2)),
          Math.floor((event.clientY + 0.5 - box.top - 1) * W.view_height() / (box.height - 2))];
}
function zoomAt(event) {
  const [x, y] = viewPixel(event);
  zoomAtPixel(x, y);
}
function zoomAtPixel(x, y) {
  show(W.view_right_click(x, y));
}
// The keys of the arena: arrows move the zoom point (by ten pixels with
// Shift), Enter zooms there (as a right click does) and back, Space starts
// and pauses (as a click does).
const POINT_KEYS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
function arenaKey(e) {
  const facts = arenaFacts();
  if (POINT_KEYS[e.key] && !W.zoom_mode()) {
    const [dx, dy] = POINT_KEYS[e.key], by = e.shiftKey ? 10 : 1;
    W.move_zoom_center(Math.min(W.view_width() - 1, Math.max(0, facts.centreX + dx * by)),
                       Math.min(W.view_height() - 1, Math.max(0, facts.centreY + dy * by)));
    describeArena();
    showZoom();
  } else if (e.key === 'Enter') {
    zoomAtPixel(facts.centreX, facts.centreY);
  } else if (e.key === ' ') {
    startOrPause();
  } else {
    return;
  }
  e.preventDefault();
}
function startOrPause() {
  const was = W.running();
  show(W.view_click());
  if (was && !W.running()) say('Paused.');
}

// The arena at the largest whole-number scale at which all of it fits on the
// screen, beside the table or, when that gives a larger one, under it; its
// pixels stay the window's, only larger.
function fitArena() {
  const work = $('work'), programs = work.querySelector('.programs');
  const margin = parseFloat(getComputedStyle(document.body).marginLeft);
  const gap = parseFloat(getComputedStyle(work).columnGap);
  const width = document.documentElement.clientWidth - 2 * margin, height = window.innerHeight - 2 * margin;
  const fits = (w) => Math.max(0, Math.min(Math.floor((w - 2) / W.view_width()), Math.floor((height - 2) / W.view_height())));
  const beside = fits(width - programs.offsetWidth - gap), under = fits(width);
  scale = Math.max(1, beside, under);
  work.classList.toggle('under', beside < scale);
  $('arena').style.width = `${W.view_width() * scale}px`;
  $('arena').style.height = `${W.view_height() * scale}px`;
  showZoom();
}

function buildTable() {
  for (let p = 0; p < 10; p++) {
    const label = document.createElement('label');
    label.innerHTML = `<input type="radio" name="program" value="${p}">${p}`;
    $('chooser').append(label);
  }
  const body = $('table').querySelector('tbody');
  for (let i = 0; i < W.program_steps(); i++) {
    const row = document.createElement('tr');
    row.innerHTML = `<th scope="row">${i}</th>` +
      `<td><input type="text" inputmode="numeric" maxlength="9" data-row="${i}" data-side="0" aria-label="Step ${i} Dep. G"></td>` +
      `<td><input type="text" inputmode="numeric" maxlength="9" data-row="${i}" data-side="1" aria-label="Step ${i} Dep. D"></td>` +
      `<td><button type="button" aria-label="End the program after step ${i}" aria-pressed="false"><img src="pictures/marker.png" width="14" height="14" alt="" hidden></button></td>`;
    body.append(row);
  }
}

function connect() {
  const table = $('table');
  table.addEventListener('input', (e) => { if (e.target.dataset.row) typed(e.target); });
  table.addEventListener('focusout', (e) => { if (e.target.dataset.row) show(W.store_typed()); });
  table.addEventListener('keydown', (e) => {
    const cell = e.target;
    if (!cell.dataset.row) return;
    if (e.key === 'Enter') {
      show(W.store_typed());
      cell.select();
    } else if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
      const row = Number(cell.dataset.row) + (e.key === 'ArrowUp' ? -1 : 1);
      const next = table.querySelector(`input[data-row="${row}"][data-side="${cell.dataset.side}"]`);
      if (next) {
        e.preventDefault();
        next.focus();
        next.select();
      }
    }
  });
  table.querySelectorAll('button').forEach((button, row) => {
    // A marker leaves a value being typed as it is.
    button.addEventListener('mousedown', (e) => e.preventDefault());
    button.addEventListener('click', () => show(W.marker_click(row)));
  });
  // A click, also on the program already chosen, as the window has it.
  $('chooser').addEventListener('click', (e) => {
    if (e.target.name === 'program') show(W.program_click(Number(e.target.value)));
  });

  document.addEventListener('keydown', (e) => {
    if (e.key === 'F5') {
      e.preventDefault();  // F5 runs the program instead of reloading the page
      show(W.start_command());
    }
  });
  $('start').addEventListener('click', () => show(W.start_command()));
  $('stop').addEventListener('click', pause);
  $('step').addEventListener('click', step);
  $('speed').addEventListener('change', (e) => setSpeed(Number(e.target.value)));
  $('reset').addEventListener('click', () => show(W.reset_command()));
  $('zoom').addEventListener('click', () => show(W.zoom_command()));
  $('delete').addEventListener('click', () => show(W.delete_traces_command()));
  window.addEventListener('resize', fitArena);

  const arena = $('arena');
  // A click in the arena leaves the focus, and so a value being typed, where
  // it is: the click itself stores the value first.
  arena.addEventListener('mousedown', (e) => e.preventDefault());
  // A long press on a touch screen zooms as a right click does, once, and
  // the tap that ends it is no click.
  let press = 0, pressed = false, touching = false;
  const longPress = (e) => {
    clearTimeout(press);
    if (!pressed) zoomAt(e);
    pressed = true;
  };
  arena.addEventListener('click', () => {
    if (pressed) {
      pressed = false;
      return;
    }
    startOrPause();
  });
  arena.addEventListener('keydown', arenaKey);
  arena.addEventListener('focus', showZoom);
  arena.addEventListener('blur', showZoom);
  arena.addEventListener('contextmenu', (e) => {
    e.preventDefault();
    if (touching) longPress(e);
    else zoomAt(e);
  });
  arena.addEventListener('pointerdown', (e) => {
    pressed = false;
    touching = e.pointerType === 'touch';
    if (touching) press = setTimeout(() => longPress(e), 500);
  });
  for (const end of ['pointerup', 'pointercancel', 'pointerleave'])
    arena.addEventListener(end, () => {
      clearTimeout(press);
      touching = false;
    });

  $('open').addEventListener('change', (e) => {
    if (e.target.files.length === 1) openFile(e.target.files[0]);
    e.target.value = '';
  });
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    const files = e.dataTransfer.files;
    if (!files.length) return;
    const changes = W.files_given(files.length);
    show(changes);
    if (changes & C.message) message(cString(W.message()));
    else openFile(files[0]);
  });
  $('save').addEventListener('click', save);
  $('samples').addEventListener('click', () => openBytes(bytes(SAMPLES), 'samples.pps'));
  $('filename').addEventListener('change', store);
  window.addEventListener('beforeunload', (e) => {
    show(W.file_command());
    if (W.programs_changed()) {
      e.preventDefault();
      e.returnValue = '';
    }
  });
}

// What share.js takes a link from, and gives an opened link to.
const linkSide = {
  work() {
    show(W.file_command());
    return { table: tableBytes().slice(), markers: Array.from(markerValues()), name: fileName() };
  },
  held() {
    W.keep_file_image();
    store();
  },
  open(link) {
    if (link.refusal) message(`Wegu could not open the link: ${link.refusal}.\nYour programs are as they were.`);
    else openBytes(link.table, link.name, link.markers);
  },
};

async function main() {
  // The model prints nothing: its few system calls are never made.
  const none = () => 52;
  const { instance } = await WebAssembly.instantiate(bytes(WASM), {
    wasi_snapshot_preview1: { fd_close: none, fd_seek: none, fd_write: none },
  });
  W = instance.exports;
  memory = W.memory;
  W._initialize();
  W.init();
  const bits = new Uint32Array(memory.buffer, W.change_bits(), 11);
  C = {};
  ['table', 'row', 'step', 'marker', 'program', 'view', 'status', 'info', 'timer', 'message', 'cell']
    .forEach((name, i) => { C[name] = bits[i]; });
  buildTable();
  connect();
  W.move_zoom_center(160, 160);  // the zoom point starts in the middle
  restore();
  showTable();
  fitArena();
  repaint();
  showKept();
  await Share.connect(linkSide);
  // For the page's tests and its benchmark.
  window.wegu = { exports: W, show, paint };
}

main();
