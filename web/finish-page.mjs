// Finishes the page once the game is linked (run by the build):
//   busyhouse.html         the page, told the size of every file it loads;
//   service-worker.js      told this build's files and a name for their cache;
//   busyhouse.webmanifest, icon.svg, icon-192.png, icon-512.png;
//   NAME.gz and NAME.br    beside each file that compresses, for a server
//                          that sends them as they are (make serve-web).
// Usage: node web/finish-page.mjs SOURCE_WEB_FOLDER BUILD_FOLDER
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync, statSync, copyFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, deflateSync, gzipSync } from 'node:zlib';

const [source, out] = process.argv.slice(2);
if (!source || !out) {
  console.error('usage: finish-page.mjs SOURCE_WEB_FOLDER BUILD_FOLDER');
  process.exit(2);
}

const loaded = ['busyhouse.js', 'busyhouse.wasm', 'busyhouse.data'];
const sizes = Object.fromEntries(loaded.map((n) => [n, statSync(join(out, n)).size]));

// --- The page ---
const marker = /var files = \{[^}]*\} \/\*files\*\/;/;
const page = readFileSync(join(source, 'busyhouse.html'), 'utf8');
if (!marker.test(page)) throw new Error('busyhouse.html: the line "var files = {...} /*files*/;" is missing');
writeFileSync(join(out, 'busyhouse.html'), page.replace(marker, `var files = ${JSON.stringify(sizes)} /*files*/;`));
for (const n of ['busyhouse.webmanifest', 'icon.svg']) copyFileSync(join(source, n), join(out, n));

// --- The icons: the house of icon.svg, drawn at 192 and 512 pixels ---
function png(width, height, rgba) {
  const table = new Int32Array(256).map((_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c;
  });
  const crc = (bytes) => {
    let c = -1;
    for (const b of bytes) c = table[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ -1) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const head = Buffer.alloc(4), tail = Buffer.alloc(4);
    head.writeUInt32BE(data.length);
    tail.writeUInt32BE(crc(body));
    return Buffer.concat([head, body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const rows = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) rgba.copy(rows, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

function icon(size) {
  const hex = (h) => [1, 3, 5].map((i) => parseInt(h.slice(i, i + 2), 16));
  // Shapes in the 64-unit square of icon.svg, later on top.
  const shapes = [
    { fill: '#f7c98a', inside: () => true },
    { fill: '#6ca953', inside: (x, y) => y >= 46 },
    { fill: '#b9372d', inside: (x, y) => y <= 30 && y >= 12 + Math.abs(x - 32) * (18 / 22) },
    { fill: '#fff6ea', inside: (x, y) => x >= 15 && x < 49 && y >= 30 && y < 52 },
    { fill: '#8a5a3b', inside: (x, y) => x >= 28 && x < 36 && y >= 38 && y < 52 },
    { fill: '#6fb3d9', inside: (x, y) => y >= 34 && y < 40 && ((x >= 19 && x < 25) || (x >= 39 && x < 45)) },
  ];
  const rgba = Buffer.alloc(size * size * 4);
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      const x = ((px + 0.5) * 64) / size, y = ((py + 0.5) * 64) / size;
      let colour = hex('#f7c98a');
      for (const s of shapes) if (s.inside(x, y)) colour = hex(s.fill);
      rgba.set([...colour, 255], (py * size + px) * 4);
    }
  }
  return png(size, size, rgba);
}
for (const size of [192, 512]) writeFileSync(join(out, `icon-${size}.png`), icon(size));

// --- The service worker: this build's files under a name of their own ---
const kept = ['busyhouse.html', ...loaded, 'busyhouse.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];
const digest = createHash('sha256');
for (const n of kept) digest.update(n).update(readFileSync(join(out, n)));
const build = digest.digest('hex').slice(0, 16);
const worker = readFileSync(join(source, 'service-worker.js'), 'utf8')
  .replace("const build = 'BUILD';", `const build = '${build}';`)
  .replace("const files = ['busyhouse.html'];", `const files = ${JSON.stringify(kept)};`);
if (!worker.includes(build)) throw new Error('service-worker.js: the build line was not found');
writeFileSync(join(out, 'service-worker.js'), worker);

// --- Pre-compressed copies ---
for (const n of ['busyhouse.html', ...loaded, 'busyhouse.webmanifest', 'icon.svg', 'service-worker.js']) {
  const data = readFileSync(join(out, n));
  writeFileSync(join(out, `${n}.gz`), gzipSync(data, { level: 9 }));
  writeFileSync(join(out, `${n}.br`), brotliCompressSync(data, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: data.length },
  }));
}
console.log(`finish-page: ${kept.length} files for build ${build} in ${out}`);
