// Wegu links: an address whose fragment holds the ten programs, their end
// markers and a file name, so that work travels as a link or a QR code. The
// fragment is "wegu1." and, in base64url without padding, the raw DEFLATE
// stream of: the 1600-byte table image, ten end markers (step 0 to 19, or 255
// for none), the file name in UTF-8 (1 to 255 bytes) and the CRC-32 of all
// that, little-endian. Both pages and wegu-trail read it alike.
'use strict';

const WeguLink = (() => {
  const PREFIX = 'wegu1.';
  const TABLE = 1600, NAME_LIMIT = 255;
  const NO_LINK = 'it is no Wegu link';
  const OTHER_VERSION = 'it is a link of another version of Wegu';
  const DAMAGED = 'the link is cut short or changed';

  const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
    for (let k = 0; k < 8; k++) n = n & 1 ? 0xEDB88320 ^ n >>> 1 : n >>> 1;
    return n >>> 0;
  });
  function crc32(data) {
    let c = 0xFFFFFFFF;
    for (const b of data) c = CRC_TABLE[(c ^ b) & 0xFF] ^ c >>> 8;
    return (c ^ 0xFFFFFFFF) >>> 0;
  }

  function toBase64Url(data) {
    let text = '';
    for (const b of data) text += String.fromCharCode(b);
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  // null for any other character, and for a text that is not exactly what
  // its bytes encode to (bits left over that are not zero).
  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
    const data = Uint8Array.from(atob(text.replace(/-/g, '+').replace(/_/g, '/')), (c) => c.charCodeAt(0));
    return toBase64Url(data) === text ? data : null;
  }

  async function deflate(data) {
    const stream = new Blob([data]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  // The stream inflated, whole and with nothing after it, into at most limit
  // bytes; null otherwise.
  async function inflate(data, limit) {
    const reader = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    const out = new Uint8Array(limit);
    let size = 0;
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) return out.slice(0, size);
        if (size + value.length > limit) {
          reader.cancel().catch(() => {});
          return null;
        }
        out.set(value, size);
        size += value.length;
      }
    } catch (e) {
      return null;  // not DEFLATE, cut short, or more after its end
    }
  }

  // The name as a link holds it: no control characters or path separators,
  // at most 255 bytes of UTF-8, cut between characters.
  function linkName(name) {
    let clean = name.replace(/[\u0000-\u001f\u007f/\\]/g, '_');
    while (new TextEncoder().encode(clean).length > NAME_LIMIT) clean = [...clean].slice(0, -1).join('');
    return clean || 'programs.pps';
  }
  function goodName(bytes) {
    if (bytes.length < 1 || bytes.length > NAME_LIMIT) return null;
    let name;
    try {
      name = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes);
    } catch (e) {
      return null;
    }
    return /[\u0000-\u001f\u007f/\\]/.test(name) ? null : name;
  }

  // The link to address (without its fragment) that holds table (1600 bytes),
  // markers (ten, -1 for none) and the file name.
  async function make(table, markers, name, address) {
    const nameBytes = new TextEncoder().encode(linkName(name));
    const body = new Uint8Array(TABLE + 10 + nameBytes.length + 4);
    body.set(table);
    markers.forEach((m, p) => { body[TABLE + p] = m < 0 ? 255 : m; });
    body.set(nameBytes, TABLE + 10);
    new DataView(body.buffer).setUint32(body.length - 4, crc32(body.subarray(0, body.length - 4)), true);
    return `${address.split('#')[0]}#${PREFIX}${toBase64Url(await deflate(body))}`;
  }

  // What a link (an address, or its fragment with its #) holds:
  // { table, markers, name }, or { refusal } saying why it holds nothing.
  async function read(text) {
    const hash = text.indexOf('#');
    const fragment = hash < 0 ? '' : text.slice(hash + 1);
    if (!fragment.startsWith(PREFIX)) return { refusal: /^wegu[0-9]/.test(fragment) ? OTHER_VERSION : NO_LINK };
    const packed = fromBase64Url(fragment.slice(PREFIX.length));
    const body = packed && await inflate(packed, TABLE + 10 + NAME_LIMIT + 4);
    if (!body || body.length < TABLE + 10 + 1 + 4) return { refusal: DAMAGED };
    const content = body.length - 4;
    const markers = Array.from(body.subarray(TABLE, TABLE + 10), (m) => (m === 255 ? -1 : m));
    const name = goodName(body.subarray(TABLE + 10, content));
    if (new DataView(body.buffer).getUint32(content, true) !== crc32(body.subarray(0, content)) ||
        markers.some((m) => m > 19) || name === null)
      return { refusal: DAMAGED };
    return { table: body.slice(0, TABLE), markers, name };
  }

  // The files of a text of links, one a line, blank lines left out: each
  // { name, table } named by its file name (with " (line N)" when two links
  // give the same name), and a line that is no link { name: "line N", refusal }.
  async function list(text) {
    const files = [];
    const lines = text.replace(/^\uFEFF/, '').split('\n');
    for (let i = 0; i < lines.length; i++) {
      const line = lines[i].replace(/^[ \t\r\f\v]+|[ \t\r\f\v]+$/g, '');
      if (!line) continue;
      const link = await read(line);
      files.push(link.refusal ? { name: `line ${i + 1}`, refusal: link.refusal }
        : { name: link.name, table: link.table, line: i + 1 });
    }
    const given = new Map();
    for (const f of files) given.set(f.name, (given.get(f.name) || 0) + 1);
    for (const f of files) if (!f.refusal && given.get(f.name) > 1) f.name += ` (line ${f.line})`;
    return files;
  }

  return { make, read, list, crc32 };
})();
