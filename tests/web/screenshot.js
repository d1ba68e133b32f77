// SPDX-License-Identifier: MIT
// The page on a phone held upright, for the README:
//   node screenshot.js SITE_FOLDER OUT.png [WIDTH HEIGHT RATIO]
// A touch screen of WIDTH x HEIGHT page pixels (390 x 844) at RATIO device
// pixels to one (2), the basic set's first problem; the static server and
// the browser are started and ended by their PIDs.
"use strict";

const h = require("./harness");

(async () => {
  const [site, out, width, height, ratio] = process.argv.slice(2);
  const server = await new h.Server(site).start();
  const browser = await h.launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: Number(width || 390), height: Number(height || 844),
                             deviceScaleFactor: Number(ratio || 2), isMobile: true, hasTouch: true });
    await page.goto(server.url, { waitUntil: "load", timeout: 20000 });
    await h.waitPlaying(page);
    // The character's picture decoded, the first focus drawn.
    await page.waitForFunction(() => [...document.querySelectorAll(".picture")].every(
      (p) => p.hidden || p.complete), { timeout: 10000 });
    await page.screenshot({ path: out });
  } finally {
    await browser.kuvelaEnd();
    server.stop();
    h.endAll();
  }
})().catch((e) => {
  console.error(e);
  h.endAll();
  process.exit(1);
});
