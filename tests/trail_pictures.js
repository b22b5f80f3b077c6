// The canvas of the student's page against wegu-trail's pictures of the
// same run: its BMP read back, the canvas's pixels, and how far apart they are.
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

// The 320 x 321 pixels of wegu-trail's BMP picture as 0xRRGGBB.
function readBmp(file) {
  const b = fs.readFileSync(file);
  const offset = b.readUInt32LE(10), width = b.readInt32LE(18), height = b.readInt32LE(22);
  const bytesPer = b.readUInt16LE(28) / 8, stride = Math.ceil(width * bytesPer / 4) * 4;
  const pixels = [];
  for (let y = 0; y < Math.abs(height); y++) {
    const row = height > 0 ? Math.abs(height) - 1 - y : y;
    for (let x = 0; x < width; x++) {
      const i = offset + row * stride + x * bytesPer;
      pixels.push(b[i + 2] << 16 | b[i + 1] << 8 | b[i]);
    }
  }
  return { width, height: Math.abs(height), pixels };
}
// The picture of wegu-trail for program N of a file, run for ticks ticks,
// made in a new folder under out.
function trailPicture(out, trail, pps, program, ticks, zoom) {
  const dir = fs.mkdtempSync(path.join(out, 'trail-'));
  const args = [trail, '--program', String(program), '--max-ticks', String(ticks), '--bmp', '--out', dir];
  if (zoom) args.push('--zoom', zoom);
  execFileSync('wine', [...args, pps], { stdio: ['ignore', 'ignore', 'inherit'] });
  const base = path.join(dir, path.basename(pps, '.pps') + '-' + program);
  return readBmp(base + (zoom ? '-zoom' : '') + '.bmp');
}
async function canvasPixels(tab) {
  return tab.evaluate(() => {
    const d = document.getElementById('arena').getContext('2d').getImageData(0, 0, 320, 321).data;
    const p = [];
    for (let i = 0; i < d.length; i += 4) p.push(d[i] << 16 | d[i + 1] << 8 | d[i + 2]);
    return p;
  });
}
// How many pixels differ; the first few are printed.
function apart(a, b) {
  let n = Math.abs(a.length - b.length);
  for (let i = 0; i < Math.min(a.length, b.length); i++) {
    if (a[i] === b[i]) continue;
    if (n++ < 4) console.log(`  pixel (${i % 320}, ${Math.floor(i / 320)}): page ${a[i].toString(16)}, wegu-trail ${b[i].toString(16)}`);
  }
  return n;
}
module.exports = { trailPicture, canvasPixels, apart };
