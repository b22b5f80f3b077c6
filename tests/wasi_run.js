// Runs a WebAssembly program built for WASI under node, with its arguments
// and the standard streams of this process.
// Usage: node wasi_run.js PROGRAM.wasm [ARGS...]
const fs = require('fs');
const { WASI } = require('node:wasi');

const [file, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [file, ...args], env: {}, returnOnExit: true });
WebAssembly.instantiate(fs.readFileSync(file), { wasi_snapshot_preview1: wasi.wasiImport })
  .then(({ instance }) => { process.exitCode = wasi.start(instance); })
  .catch((e) => { console.error(e); process.exitCode = 1; });
