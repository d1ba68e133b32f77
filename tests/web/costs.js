// SPDX-License-Identifier: MIT
// What the page costs, beside the smallest emscripten page with one canvas,
// measured in the same run: the time from the request to the first board
// (performance.now() at the board's first putImageData, from the
// navigation's start; a fresh profile each time), and the bytes a first
// visit transfers, as they are and compressed with gzip -9. Prints the
// figures; asserts nothing.
//   node costs.js SITE_FOLDER MINIMAL_FOLDER [RUNS]
"use strict";

const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const h = require("./harness");

const site = path.resolve(process.argv[2] || "");
const minimal = path.resolve(process.argv[3] || "");
const runs = Number(process.argv[4] || 7);

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

async function firstBoard(url) {
  const browser = await h.launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: h.CLIENT.width, height: h.CLIENT.height + h.MENU });
    const files = new Set();
    page.on("requestfinished", (r) => {
      const u = new URL(r.url());
      files.add(decodeURIComponent(u.pathname.slice(1)) || "index.html");
    });
    await page.goto(url, { waitUntil: "load", timeout: 20000 });
    await page.waitForFunction(() => (window.kuvelaLog || []).some((e) => e.what === "board"),
                               { timeout: 20000 });
    const t = await page.evaluate(() => window.kuvelaLog.find((e) => e.what === "board").t);
    // What the service worker keeps for the next visits comes with the
    // first one too.
    const cached = await page.evaluate(async () => {
      if (!("serviceWorker" in navigator) || !navigator.serviceWorker.getRegistration) return [];
      const until = Date.now() + 15000;
      while (Date.now() < until) {
        const keys = await caches.keys();
        if (keys.length) {
          const r = await navigator.serviceWorker.getRegistration();
          if (r && r.active && r.active.state === "activated") {
            const c = await caches.open(keys[0]);
            return (await c.keys()).map((q) => decodeURIComponent(new URL(q.url).pathname.slice(1)) || "index.html");
          }
        }
        await new Promise((r) => setTimeout(r, 100));
      }
      return [];
    });
    return { t, files: [...files], cached };
  } finally {
    await browser.kuvelaEnd();
  }
}

function bytes(folder, names) {
  let raw = 0, gz = 0;
  for (const n of new Set(names)) {
    const f = path.join(folder, n);
    if (!fs.existsSync(f) || fs.statSync(f).isDirectory()) continue;
    const b = fs.readFileSync(f);
    raw += b.length;
    gz += zlib.gzipSync(b, { level: 9 }).length;
  }
  return { raw, gz };
}

const kb = (n) => (n / 1024).toFixed(1) + " KB";

async function main() {
  const game = await new h.Server(site).start();
  const small = await new h.Server(minimal).start();
  try {
    const times = { game: [], minimal: [] };
    let gameFiles = [], cached = [], minimalFiles = [];
    for (let k = 0; k < runs; ++k) {
      const m = await firstBoard(small.url);
      times.minimal.push(m.t);
      minimalFiles = m.files;
      const g = await firstBoard(game.url);
      times.game.push(g.t);
      gameFiles = g.files;
      cached = g.cached;
    }
    const fmt = (xs) => `median ${median(xs).toFixed(0)} ms (min ${Math.min(...xs).toFixed(0)}, max ${Math.max(...xs).toFixed(0)}; ${xs.length} runs)`;
    console.log("Request to first board, fresh profile, headless Chromium:");
    console.log(`  game:          ${fmt(times.game)}`);
    console.log(`  minimal page:  ${fmt(times.minimal)}`);
    const before = bytes(site, gameFiles);
    const all = bytes(site, [...gameFiles, ...cached]);
    const mini = bytes(minimal, minimalFiles);
    console.log("Bytes of a first visit (as served / gzip -9):");
    console.log(`  game, the page's own requests (${gameFiles.length} files): ${kb(before.raw)} / ${kb(before.gz)}`);
    console.log(`  game, with the service worker's copy of the site (${new Set([...gameFiles, ...cached]).size} files): ${kb(all.raw)} / ${kb(all.gz)}`);
    console.log(`  minimal page (${minimalFiles.length} files): ${kb(mini.raw)} / ${kb(mini.gz)}`);
    for (const f of ["kuvela.wasm", "kuvela.js", "page.js"]) {
      const b = bytes(site, [f]);
      console.log(`  ${f}: ${kb(b.raw)} / ${kb(b.gz)}`);
    }
  } finally {
    game.stop();
    small.stop();
    h.endAll();
  }
}

main().catch((e) => {
  console.error(e);
  h.endAll();
  process.exit(1);
});
