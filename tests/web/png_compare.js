// Two screenshots compared pixel by pixel: the page's (Chromium's PNG) against the offscreen
// player's (the game's own PNG). Reads 8-bit RGB and RGBA PNGs without interlacing, which is
// what both write.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

function paeth(a, b, c) {
  const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// { width, height, rgb: Uint8Array of width * height * 3 } (alpha dropped: both draw opaque frames).
function readPng(file) {
  const data = fs.readFileSync(file);
  if (data.readUInt32BE(0) !== 0x89504e47) throw new Error(`${file}: not a PNG`);
  let width = 0, height = 0, channels = 0;
  const idat = [];
  for (let at = 8; at < data.length;) {
    const length = data.readUInt32BE(at), type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0), height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      channels = colour === 6 ? 4 : colour === 2 ? 3 : 0;
      if (depth !== 8 || !channels || interlace) throw new Error(`${file}: only 8-bit RGB or RGBA PNGs without interlacing`);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, pixels = new Uint8Array(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      if (predicted === undefined) throw new Error(`${file}: bad row filter ${filter}`);
      pixels[y * stride + x] = (row[x] + predicted) & 0xff;
    }
  }
  const rgb = new Uint8Array(width * height * 3);
  for (let i = 0; i < width * height; ++i)
    for (let k = 0; k < 3; ++k) rgb[i * 3 + k] = pixels[i * channels + k];
  return { width, height, rgb };
}

// How far two pictures of one size are apart: `mean`, the mean difference of a colour channel
// (0..255), and `far`, the share of pixels with a channel more than `near` apart.
function difference(fileA, fileB, near = 48) {
  const a = readPng(fileA), b = readPng(fileB);
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`${fileA} is ${a.width}x${a.height}, ${fileB} ${b.width}x${b.height}`);
  let sum = 0, far = 0;
  for (let i = 0; i < a.width * a.height; ++i) {
    let most = 0;
    for (let k = 0; k < 3; ++k) {
      const d = Math.abs(a.rgb[i * 3 + k] - b.rgb[i * 3 + k]);
      sum += d;
      most = Math.max(most, d);
    }
    if (most > near) ++far;
  }
  const n = a.width * a.height;
  return { mean: sum / (n * 3), far: far / n };
}

module.exports = { readPng, difference };
