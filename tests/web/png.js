// SPDX-License-Identifier: MIT
// Enough of PNG to read Chromium's screenshots: 8-bit RGB or RGBA, not
// interlaced. Gives the pixels as R, G, B, A bytes.
"use strict";

const zlib = require("zlib");

function decode(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("latin1", at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error("png: only 8-bit, not interlaced");
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error("png: only RGB or RGBA");
    } else if (type === "IDAT") {
      idat.push(data);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[x - channels] : 0;
      const b = up[x];
      const c = x >= channels ? up[x - channels] : 0;
      let v = src[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[x] = v & 0xff;
    }
  }
  const pixels = Buffer.alloc(width * height * 4);
  for (let k = 0, j = 0; k < width * height; ++k, j += channels) {
    pixels[4 * k] = rows[j];
    pixels[4 * k + 1] = rows[j + 1];
    pixels[4 * k + 2] = rows[j + 2];
    pixels[4 * k + 3] = channels === 4 ? rows[j + 3] : 255;
  }
  return { width, height, pixels };
}

module.exports = { decode };
