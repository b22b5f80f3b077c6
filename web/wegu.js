// Wegu in a browser: the page around the WebAssembly build of Wegu's model
// and arena painter. The run, the trail and the pictures are computed there;
// this script keeps the table of inputs, the commands, the files and the
// browser's storage.
'use strict';

const WASM = '@WASM@';
const SAMPLES = '@SAMPLES@';
const STORAGE_KEY = 'wegu-browser-edition';
// Where a stored value that this page cannot use is kept, so that it is
// never lost; and the version of what the page stores, since every copy of
// the page opened from file:// shares the key, older and newer ones.
const UNREADABLE_KEY = 'wegu-browser-edition-unreadable';
const STORAGE_VERSION = 1;
const FILE_SIZE = 1600;
const STEPS = 20;
const WIDTH = 320, HEIGHT = 321;
// What a tick did, as the model tells it.
const TICK_MOVED = 0, TICK_HIT_WALL = 1, TICK_NEXT_STEP = 2, TICK_ENDED = 3;
const INFO = {
  stopped: 'Info: no run is going on',
  running: 'Info: the robot is running',
  zoom: 'Info: the robot is running, seen in the zoom view',
  collision: 'Info: the robot hit the wall',
};

const $ = (id) => document.getElementById(id);
let W;             // the model's exports
let memory;
let running = false, timer = 0;
let typing = null; // the cell whose text is being typed and not yet stored
let fileImage = new Uint8Array(FILE_SIZE);  // the table as last opened or saved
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
function tableBytes() { return new Uint8Array(memory.buffer, W.table(), FILE_SIZE); }
function tableValues() { return new Int32Array(memory.buffer, W.table(), FILE_SIZE / 4); }
function markerValues() { return new Int32Array(memory.buffer, W.markers(), 10); }
function cString(pointer) {
  const b = new Uint8Array(memory.buffer, pointer);
  return new TextDecoder().decode(b.subarray(0, b.indexOf(0)));
}
function changed() {
  const now = tableBytes();
  return now.some((b, i) => b !== fileImage[i]);
}

// One paint of the view, as the window paints it: it records the robot's
// pose as a trace point, so the page paints exactly where the window would.
function paint() {
  const count = W.paint();
  if (!canvasData || canvasData.data.buffer !== memory.buffer)
    canvasData = new ImageData(new Uint8ClampedArray(memory.buffer, W.canvas(), WIDTH * HEIGHT * 4), WIDTH);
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
function showTable() {
  const values = tableValues(), program = W.current_program(), marker = markerValues()[program];
  $('program-number').textContent = program;
  document.querySelectorAll('#table tbody tr').forEach((row, i) => {
    const cells = row.querySelectorAll('input');
    for (let side = 0; side < 2; side++) {
      if (cells[side] !== typing) cells[side].value = values[(program * 20 + i) * 2 + side];
    }
    const button = row.querySelector('button');
    button.setAttribute('aria-pressed', String(i === marker));
    button.querySelector('img').hidden = i !== marker;
  });
  document.querySelectorAll('#chooser input')[program].checked = true;
  showStep();
}

// Where the work is: in this browser, and since when no file or link holds it.
function showKept() {
  const now = changed();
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
      version: STORAGE_VERSION, programs: base64(tableBytes()), file: base64(fileImage), name: $('filename').value,
      markers: Array.from(markerValues()), program: W.current_program(), unheldSince,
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
    const step = (m) => Number.isInteger(m) && m >= -1 && m < 20;
    if (!kept || typeof kept !== 'object' || Array.isArray(kept) ||
        (kept.version !== undefined && kept.version !== STORAGE_VERSION) ||
        typeof kept.programs !== 'string' || typeof kept.file !== 'string' || typeof kept.name !== 'string' ||
        !Array.isArray(kept.markers) || kept.markers.length !== 10 || !kept.markers.every(step) ||
        !Number.isInteger(kept.program) || kept.program < 0 || kept.program > 9) return null;
    const table = bytes(kept.programs), file = bytes(kept.file);
    if (table.length !== FILE_SIZE || file.length !== FILE_SIZE) return null;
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
  fileImage = kept.file;
  $('filename').value = kept.name;
  markerValues().set(kept.markers);
  W.select_program(kept.program);
  unheldSince = kept.unheldSince;
  reset();
}

// Reset: the robot back at the start of the current program.
function reset() {
  W.reset();
  hitWall = false;
  showStatus();
  showStep();
}

// Stores the value being typed in a cell, as the cell editor stores it.
function commitTyped() {
  if (!typing) return;
  const cell = typing;
  typing = null;
  const text = new TextEncoder().encode(cell.value).subarray(0, 63);
  const buffer = new Uint8Array(memory.buffer, W.cell_text(), 64);
  buffer.fill(0);
  buffer.set(text);
  cell.value = W.commit_cell(Number(cell.dataset.row), Number(cell.dataset.side));
  showStatus();
  showStep();
  repaint();
  store();
}

function start() {
  commitTyped();
  if (!running) timer = setInterval(onTimer, period);
  running = true;
}
function halt() {
  running = false;
  clearInterval(timer);
  showInfo('stopped');
  describeArena();
}
// Stop: a run pauses where it is.
function pause() {
  const was = running;
  halt();
  if (was) say('Paused.');
}
// The speed changes how often the ticks come, never what a tick does.
function setSpeed(ms) {
  period = ms;
  if (running) {
    clearInterval(timer);
    timer = setInterval(onTimer, period);
  }
}

// One tick, from the timer or from the Step control; what it did.
function tick() {
  const result = W.tick();
  afterTick(result);
  return result;
}
function onTimer() {
  if (running) tick();
}
// Step: a run paused (or not started) goes on by one tick.
function step() {
  commitTyped();
  pause();
  const result = tick();
  if (result === TICK_MOVED || result === TICK_NEXT_STEP) {
    showInfo('stopped');
    say('One step.');
  }
  describeArena();
}
// What the window does with a tick: the status text and the Info picture
// for a motion, the highlight for a new step, the stop at the end; then one
// paint of the view.
function afterTick(result) {
  if (result === TICK_MOVED) showInfo(W.zoom_mode() ? 'zoom' : 'running');
  if (result === TICK_HIT_WALL) showInfo('collision');
  if (result === TICK_MOVED || result === TICK_HIT_WALL) showStatus();
  if (result === TICK_HIT_WALL && !hitWall) say('The robot met the wall.');
  hitWall = result === TICK_HIT_WALL;
  if (result === TICK_NEXT_STEP) showStep();
  if (result === TICK_ENDED) {
    showStatus();
    showStep();
    halt();
    say('The run has ended.');
  }
  paint();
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

// Puts the 1600 bytes of a file into the table; a link also gives the end
// markers.
function openBytes(data, name, markers) {
  commitTyped();
  const what = markers ? 'link' : 'file';
  if (changed() && !confirm(`Your programs have changes that are not saved. Open the ${what} and lose them?`)) return;
  message('');
  if (markers) markerValues().set(markers);
  tableBytes().set(data);
  fileImage = data.slice();
  $('filename').value = name;
  reset();
  showTable();
  repaint();
  store();
}
// Opens a file, or refuses it and changes nothing: a file of the wrong size
// before it is read.
async function openFile(file) {
  commitTyped();
  if (file.size !== FILE_SIZE) {
    message('Wegu could not read the file\n', isolated(file.name),
            `\n\nA Wegu program file holds exactly ${FILE_SIZE} bytes, and this one holds ${file.size}.`);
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
  commitTyped();
  const name = fileName();
  $('filename').value = name;
  const data = tableBytes().slice();
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  fileImage = data;
  message('');
  store();
}

// The arena's pixel under a pointer, whatever the canvas's size and place on
// screen: the one under the middle of the screen pixel that the event gives
// (the canvas has a border of one pixel).
function viewPixel(event) {
  const box = $('arena').getBoundingClientRect();
  return [Math.floor((event.clientX + 0.5 - box.left - 1) * WIDTH / (box.width - 2)),
          Math.floor((event.clientY + 0.5 - box.top - 1) * HEIGHT / (box.height - 2))];
}
function zoomAt(event) {
  const [x, y] = viewPixel(event);
  zoomAtPixel(x, y);
}
function zoomAtPixel(x, y) {
  if (x >= 0 && y >= 0 && x < WIDTH && y < HEIGHT && W.toggle_zoom_at(x, y)) repaint();
}
// The keys of the arena: arrows move the zoom point (by ten pixels with
// Shift), Enter zooms there (as a right click does) and back, Space starts
// and pauses (as a click does).
const POINT_KEYS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
function arenaKey(e) {
  const facts = arenaFacts();
  if (POINT_KEYS[e.key] && !W.zoom_mode()) {
    const [dx, dy] = POINT_KEYS[e.key], by = e.shiftKey ? 10 : 1;
    W.move_zoom_center(Math.min(WIDTH - 1, Math.max(0, facts.centreX + dx * by)),
                       Math.min(HEIGHT - 1, Math.max(0, facts.centreY + dy * by)));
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
  commitTyped();
  if (running) pause();
  else start();
}

// The arena at the largest whole-number scale at which all of it fits on the
// screen, beside the table or, when that gives a larger one, under it; its
// pixels stay the window's, only larger.
function fitArena() {
  const work = $('work'), programs = work.querySelector('.programs');
  const margin = parseFloat(getComputedStyle(document.body).marginLeft);
  const gap = parseFloat(getComputedStyle(work).columnGap);
  const width = document.documentElement.clientWidth - 2 * margin, height = window.innerHeight - 2 * margin;
  const fits = (w) => Math.max(0, Math.min(Math.floor((w - 2) / WIDTH), Math.floor((height - 2) / HEIGHT)));
  const beside = fits(width - programs.offsetWidth - gap), under = fits(width);
  scale = Math.max(1, beside, under);
  work.classList.toggle('under', beside < scale);
  $('arena').style.width = `${WIDTH * scale}px`;
  $('arena').style.height = `${HEIGHT * scale}px`;
  showZoom();
}

function buildTable() {
  for (let p = 0; p < 10; p++) {
    const label = document.createElement('label');
    label.innerHTML = `<input type="radio" name="program" value="${p}">${p}`;
    $('chooser').append(label);
  }
  const body = $('table').querySelector('tbody');
  for (let i = 0; i < STEPS; i++) {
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
  table.addEventListener('input', (e) => { if (e.target.dataset.row) typing = e.target; });
  table.addEventListener('focusout', (e) => { if (e.target === typing) commitTyped(); });
  table.addEventListener('keydown', (e) => {
    const cell = e.target;
    if (!cell.dataset.row) return;
    if (e.key === 'Enter') {
      commitTyped();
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
    button.addEventListener('click', () => {
      W.toggle_marker(row);
      showTable();
      repaint();
      store();
    });
  });
  $('chooser').addEventListener('change', (e) => {
    commitTyped();
    W.select_program(Number(e.target.value));
    reset();
    showTable();
    repaint();
    store();
  });

  document.addEventListener('keydown', (e) => {
    if (e.key === 'F5') {
      e.preventDefault();  // F5 runs the program instead of reloading the page
      start();
    }
  });
  $('start').addEventListener('click', start);
  $('stop').addEventListener('click', pause);
  $('step').addEventListener('click', step);
  $('speed').addEventListener('change', (e) => setSpeed(Number(e.target.value)));
  $('reset').addEventListener('click', () => { reset(); repaint(); });
  $('zoom').addEventListener('click', () => {
    W.toggle_zoom_mode();
    W.clear_traces();  // the zoom command also deletes the traces
    repaint();
  });
  $('delete').addEventListener('click', () => { W.clear_traces(); repaint(); });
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
    commitTyped();
    const files = e.dataTransfer.files;
    if (files.length === 1) openFile(files[0]);
    else if (files.length > 1) message('Wegu opens one program file at a time, and so opened none of these.');
  });
  $('save').addEventListener('click', save);
  $('samples').addEventListener('click', () => openBytes(bytes(SAMPLES), 'samples.pps'));
  $('filename').addEventListener('change', store);
  window.addEventListener('beforeunload', (e) => {
    commitTyped();
    if (changed()) {
      e.preventDefault();
      e.returnValue = '';
    }
  });
}

// What share.js takes a link from, and gives an opened link to.
const linkSide = {
  work() {
    commitTyped();
    return { table: tableBytes().slice(), markers: Array.from(markerValues()), name: fileName() };
  },
  held() {
    fileImage = tableBytes().slice();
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
  window.wegu = { exports: W, afterTick, paint };
}

main();
