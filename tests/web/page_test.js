// SPDX-License-Identifier: MIT
// The browser page's tests, in real Chromium with real input events sent
// through the DevTools protocol, against the built site:
//   node page_test.js SITE_FOLDER [CASE...]
"use strict";

const assert = require("assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const h = require("./harness");

const site = path.resolve(process.argv[2] || "");
const only = process.argv.slice(3);
if (!fs.existsSync(path.join(site, "index.html"))) {
  console.error(`page_test: no site at ${site}`);
  process.exit(2);
}
const bundledBasic = fs.readFileSync(path.join(site, "kuvela31.DAT"));
// The table of the bundled sets, easiest first: name, bundle folder, play
// folder, Japanese and English titles.
const SET_ROWS = fs.readFileSync(path.join(__dirname, "../../assets/bundled-sets.tsv"), "utf8")
  .split("\n").filter((l) => l && !l.startsWith("#")).map((l) => l.split("\t"));

// Problem 1 of the first set and Black's four stones that win it against the
// program's White (kuvela-tool solve assets/kuvela31.PZL 1).
const WIN = [[10, 11], [10, 15], [8, 15], [11, 15]];
const NEXT = "次はどこかな？";
const SOLVED = "正解です";
const ALREADY = "Kuvelaはすでに起動されています";
const WAITING = "この問題集は別のタブで開かれています。\nそのタブを閉じると、このタブで始まります。";

// The page on a screen of its own: a phone's (touch, its pixel ratio) or a
// desktop window's, the layout the page picks for it (play/page_layout.hpp).
const SCREENS = [
  { width: 390, height: 844, scale: 3, touch: true, layout: "below" },
  { width: 844, height: 390, scale: 2, touch: true, layout: "beside" },
  { width: 320, height: 480, scale: 2, touch: true, layout: "below" },
  { width: 960, height: 950, scale: 1, touch: false, layout: "window" },
  { width: 1920, height: 1080, scale: 1, touch: false, layout: "window" },
];

function openOn(browser, url, screen) {
  return h.openGame(browser, url, screen.scale, screen);
}

// Where point (x, y) of the board is on the page: its centre in the
// window's image, ((x + 1) c, (y + 1) c), through the board's piece.
function boardPoint(page, x, y) {
  return page.evaluate((x, y) => {
    const canvas = document.getElementById("board");
    const c = Number(canvas.dataset.cell);
    const s = Number(canvas.dataset.scale);
    const [fromX, fromY, , , toX, toY] = canvas.dataset.pieces.split(",").map(Number);
    const r = canvas.getBoundingClientRect();
    return { x: r.left + (toX + (x + 1) * c * s - fromX) / s, y: r.top + (toY + (y + 1) * c * s - fromY) / s };
  }, x, y);
}

// A finger on the screen, through the DevTools protocol's touch events,
// held `ms` before it is lifted.
async function touchAt(cdp, p, ms) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y }] });
  if (ms) await new Promise((r) => setTimeout(r, ms));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function centreOf(page, id) {
  const box = await (await page.$("#" + id)).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// Everything the page shows inside the screen, nothing scrolled, every
// text whole, a finger's targets on a touch screen.
function screenCheck(page) {
  return page.evaluate(() => {
    const W = innerWidth;
    const H = innerHeight;
    const doc = document.scrollingElement;
    const out = { scroll: [scrollX, scrollY, doc.scrollLeft, doc.scrollTop], zoom: visualViewport.scale,
                  outside: [], cut: [], small: [], focus: document.activeElement.id,
                  layout: document.body.dataset.layout,
                  // The board and the controls take no gesture of the browser's.
                  gestures: getComputedStyle(document.getElementById("client")).touchAction };
    const touch = document.body.classList.contains("touch");
    const describe = (el, r) => `${el.id || el.textContent} ${Math.round(r.left)},${Math.round(r.top)} ` +
                                `${Math.round(r.width)}x${Math.round(r.height)}`;
    const shown = [...document.querySelectorAll(
      "#client > .label, #client > .button, #client > .picture, .menu > .top, #tools button, #tools select")]
      .filter((el) => !el.hidden && el.offsetParent !== null);
    for (const el of shown) {
      const r = el.getBoundingClientRect();
      if (r.left < 0 || r.top < 0 || r.right > W + 0.01 || r.bottom > H + 0.01) out.outside.push(describe(el, r));
      if (el.matches(".label, .button")) {
        const range = document.createRange();
        range.selectNodeContents(el);
        const text = range.getBoundingClientRect().width;
        if (el.scrollWidth > el.clientWidth || text > el.clientWidth + 0.5)
          out.cut.push(`${describe(el, r)}: text ${text} in ${el.clientWidth}`);
      }
      if (touch && !el.matches(".label, .picture") && (r.width < 44 || r.height < 44)) out.small.push(describe(el, r));
    }
    // The board's piece of the window's image (the whole image in the
    // window's own layout), in page pixels.
    const canvas = document.getElementById("board");
    const s = Number(canvas.dataset.scale);
    const [, , w, h, toX, toY] = canvas.dataset.pieces.split(",").map(Number);
    const c = canvas.getBoundingClientRect();
    const board = { left: c.left + toX / s, top: c.top + toY / s, right: c.left + (toX + w) / s,
                    bottom: c.top + (toY + h) / s };
    if (board.left < 0 || board.top < 0 || board.right > W + 0.01 || board.bottom > H + 0.01)
      out.outside.push("board " + JSON.stringify(board));
    return out;
  });
}

// A stone played by a click, and its reveal waited for to its end.
async function play(page, x, y, verdict) {
  const mark = await page.evaluate(() => window.kuvelaLog.length);
  await h.clickPoint(page, x, y);
  await page.waitForFunction(
    (m) => window.kuvelaLog.slice(m).some((e) => e.what === "board") &&
           document.body.dataset.timer === "off" && !document.body.dataset.busy,
    { timeout: 15000 }, mark);
  await h.waitLabel(page, "Label2", verdict);
}

async function solveFirst(page) {
  for (let k = 0; k < WIN.length; ++k)
    await play(page, WIN[k][0], WIN[k][1], k + 1 < WIN.length ? NEXT : SOLVED);
}

async function waitSaved(page, expected) {
  await page.waitForFunction(
    (want) => new Promise((resolve) => {
      const req = indexedDB.open("kuvela");
      req.onsuccess = () => {
        const get = req.result.transaction("progress").objectStore("progress").get("basic");
        get.onsuccess = () => {
          const got = get.result ? Array.from(get.result) : [];
          resolve(got.length === want.length && got.every((b, k) => b === want[k]));
        };
        get.onerror = () => resolve(false);
      };
      req.onerror = () => resolve(false);
    }), { timeout: 15000, polling: 200 }, Array.from(expected));
}

// The sound switched from the game's menu, as a player does it.
async function setSound(page, on) {
  await h.clickControl(page, "menu-game");
  await page.hover("#menu-oto");
  await page.waitForSelector(on ? "#menu-son" : "#menu-soff", { visible: true, timeout: 5000 });
  const mark = await page.evaluate(() => window.kuvelaLog.length);
  await h.clickControl(page, on ? "menu-son" : "menu-soff");
  await page.waitForFunction((m) => window.kuvelaLog.slice(m).some((e) => e.what === "saved"),
                             { timeout: 10000 }, mark);
}

// A progress file with its sound line set.
function withSound(bytes, on) {
  const out = Buffer.from(bytes);
  out.write(on ? "--------" : "00000000", 0, "latin1");
  return out;
}

// The open box's text, once there is one.
async function boxText(page) {
  await page.waitForSelector("dialog.box[open]", { timeout: 15000 });
  return page.$eval("dialog.box[open] .text", (e) => e.textContent);
}

// The open box answered by a click on its button of that label.
async function answer(page, label) {
  const buttons = await page.$$("dialog.box[open] button");
  for (const b of buttons) {
    if ((await b.evaluate((e) => e.textContent)) === label) {
      const box = await b.boundingBox();
      await b.evaluate((e) => e.closest("dialog").setAttribute("data-answered", ""));
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      // That box closes (the next may open at once, or the page reload).
      await page.waitForFunction(() => !document.querySelector("dialog[data-answered]"), { timeout: 10000 });
      return;
    }
  }
  throw new Error(`no button ${label} in the box`);
}

// Records of the store "progress" put by another connection, as bytes.
function putRecords(page, records) {
  return page.evaluate((rs) => new Promise((resolve, reject) => {
    const req = indexedDB.open("kuvela");
    req.onsuccess = () => {
      const tx = req.result.transaction("progress", "readwrite");
      for (const [key, bytes] of Object.entries(rs)) tx.objectStore("progress").put(new Uint8Array(bytes), key);
      tx.oncomplete = () => {
        req.result.close();
        resolve();
      };
      tx.onabort = () => reject(new Error(String(tx.error)));
    };
    req.onerror = () => reject(new Error("no store"));
  }), Object.fromEntries(Object.entries(records).map(([k, v]) => [k, Array.from(v)])));
}

// A file picked through the page's own button and Chromium's file chooser.
async function pickFile(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }),
                                       h.clickControl(page, "upload")]);
  await chooser.accept([file]);
}

// Bytes that are no progress file: a fixed seed, so every run has the same.
function randomBytes(n, seed) {
  const out = Buffer.alloc(n);
  let x = seed >>> 0;
  for (let k = 0; k < n; ++k) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    out[k] = x >>> 24;
  }
  return out;
}

const cases = {
  // A problem of the bundled set solved by clicks; the stone sound in the
  // desktop's order, never holding the game; the progress saved at once,
  // byte for byte as the desktop writes it, and kept across a reload. (The
  // play scenarios every front end shares, the reset's question among
  // them, are scenarios.js's.)
  async play(server) {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url);
      await h.waitPlaying(page);
      assert.strictEqual(await page.title(), "KuvelaVer3.1");
      assert.match(await h.label(page, "Label1"), /^第1問:-------- /);
      assert.strictEqual(await h.label(page, "Label2"), "黒二手で四三勝ちは？");
      assert.strictEqual(await h.label(page, "Button2"), "次へ＞");
      const mark = await page.evaluate(() => window.kuvelaLog.length);
      await solveFirst(page);
      assert.match(await h.label(page, "Label1"), /^第1問:-------- /);  // until the next setup
      assert.ok(!(await page.$eval("#Image5", (e) => e.hidden)), "the success picture shows");

      // Black's stone on screen, then its sound, then White's reply on
      // screen, then its sound: every sound ended (no audio device here)
      // before the next board.
      const log = (await page.evaluate(() => window.kuvelaLog)).slice(mark);
      const kinds = log.map((e) => e.what).filter((w) => w !== "saved");
      const starts = kinds.filter((w) => w === "sound-start").length;
      assert.strictEqual(starts, 2 * 3 + 1, `sounds: ${kinds.join(" ")}`);
      kinds.forEach((w, k) => {
        if (w === "sound-start") {
          assert.strictEqual(kinds[k - 1], "board", `a board before every sound: ${kinds.join(" ")}`);
          assert.strictEqual(kinds[k + 1], "sound-end", `each sound ends first: ${kinds.join(" ")}`);
        }
      });

      // The clip itself, decoded by Web Audio, was what played.
      const ready = (await page.evaluate(() => window.kuvelaLog)).find((e) => e.what === "sound-ready");
      assert.ok(ready && ready.seconds > 0, "the stone sound decoded");
      assert.ok(log.filter((e) => e.what === "sound-start").every((e) => e.file === "kuvela31.wav"));

      const expected = h.progressWith(bundledBasic, [1]);
      await waitSaved(page, expected);

      await page.reload({ waitUntil: "load", timeout: 20000 });
      await h.waitPlaying(page);
      // Problem 1 solved: the game opens on the first unsolved one.
      assert.match(await h.label(page, "Label1"), /^第2問:-------- /);
      // A left press would go to the nearest unsolved one going back, 109;
      // the right button steps to 1 itself.
      await h.clickControl(page, "Button1", "right");
      await page.waitForFunction(() => document.getElementById("Label1").textContent.startsWith("第1問"),
                                 { timeout: 10000 });
      assert.match(await h.label(page, "Label1"), /^第1問:正解済み /);
      assert.deepStrictEqual(await h.storedProgress(page, "basic"), Array.from(expected));
      assert.deepStrictEqual(page.kuvelaErrors, []);
    } finally {
      await browser.kuvelaEnd();
    }
  },

  // Phones either way up and at their smallest, a half-screen and a full
  // desktop window: the whole board and every control on the screen, no
  // text cut, nothing scrolled by the first focus on 次へ, no zoom by a
  // double tap; on a phone problem 1 solved by taps alone and a long press
  // on ＜前へ stepping back to it once solved, as the right button does.
  async screens(server) {
    // Each screen in a browser of its own: a fresh store, problem 1 unsolved.
    for (const screen of SCREENS) {
      const browser = await h.launch();
      try {
        const what = `${screen.width} x ${screen.height}`;
        const page = await openOn(browser, server.url, screen);
        await h.waitPlaying(page);
        const cdp = await page.target().createCDPSession();
        let found = await screenCheck(page);
        assert.deepStrictEqual(found, { scroll: [0, 0, 0, 0], zoom: 1, outside: [], cut: [], small: [],
                                        focus: "Button2", layout: screen.layout, gestures: "none" }, what);
        // The screen reader's grid of points lies over the board's points
        // wherever the layout puts the board.
        for (const [x, y] of [[1, 1], [15, 15], [8, 3]]) {
          const want = await boardPoint(page, x, y);
          const got = await centreOf(page, `pt-${x}-${y}`);
          assert.ok(Math.abs(got.x - want.x) <= 1 && Math.abs(got.y - want.y) <= 1,
                    `${what}: point ${x},${y} of the grid at ${got.x},${got.y}, of the board at ${want.x},${want.y}`);
        }
        if (!screen.touch) {
          // A click on the board's point is the stone there.
          const mark = await page.evaluate(() => window.kuvelaLog.length);
          const p = await boardPoint(page, WIN[0][0], WIN[0][1]);
          await page.mouse.click(p.x, p.y);
          await page.waitForFunction((m) => document.body.dataset.timer === "off" &&
                                            window.kuvelaLog.slice(m).some((e) => e.what === "board"),
                                     { timeout: 15000 }, mark);
          await h.waitLabel(page, "Label2", NEXT);
          assert.deepStrictEqual(page.kuvelaErrors, [], what);
          continue;
        }
        // A double tap on the labels zooms nothing.
        const label = await centreOf(page, "Label2");
        await touchAt(cdp, label);
        await touchAt(cdp, label);
        for (let k = 0; k < WIN.length; ++k) {
          const mark = await page.evaluate(() => window.kuvelaLog.length);
          // A little off the point's centre: the nearest point counts.
          const p = await boardPoint(page, WIN[k][0], WIN[k][1]);
          await touchAt(cdp, { x: p.x + 3, y: p.y - 3 });
          await page.waitForFunction(
            (m) => window.kuvelaLog.slice(m).some((e) => e.what === "board") &&
                   document.body.dataset.timer === "off" && !document.body.dataset.busy,
            { timeout: 15000 }, mark);
          await h.waitLabel(page, "Label2", k + 1 < WIN.length ? NEXT : SOLVED);
        }
        // 次へ by a tap goes on to problem 2; a tap on ＜前へ would go back
        // to the nearest unsolved problem, 109, and a long press steps to 1.
        await touchAt(cdp, await centreOf(page, "Button2"));
        await page.waitForFunction(() => document.getElementById("Label1").textContent.startsWith("第2問"),
                                   { timeout: 10000 });
        await touchAt(cdp, await centreOf(page, "Button1"), 900);
        await page.waitForFunction(() => document.getElementById("Label1").textContent.startsWith("第1問"),
                                   { timeout: 10000 });
        assert.match(await h.label(page, "Label1"), /^第1問:正解済み /, what);
        // The problem list by taps on the menu, over the board, its entries
        // a finger high; a tap on one picks it.
        await touchAt(cdp, await centreOf(page, "menu-game"));
        await page.waitForFunction(() => document.getElementById("menu-sentaku").offsetParent !== null,
                                   { timeout: 10000 });
        await touchAt(cdp, await centreOf(page, "menu-sentaku"));
        await page.waitForFunction(() => !document.getElementById("ListBox1").hidden, { timeout: 10000 });
        const list = await page.$eval("#ListBox1", (l) => {
          const r = l.getBoundingClientRect();
          return { inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight,
                   entry: l.children[1].getBoundingClientRect().height };
        });
        assert.deepStrictEqual(list, { inside: true, entry: 44 }, what);
        const second = await page.$eval("#ListBox1", (l) => {
          const r = l.children[1].getBoundingClientRect();
          return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        });
        await touchAt(cdp, second);
        await page.waitForFunction(() => document.getElementById("Label1").textContent.startsWith("第2問") &&
                                         document.getElementById("ListBox1").hidden, { timeout: 10000 });
        found = await screenCheck(page);
        assert.deepStrictEqual([found.scroll, found.zoom, found.outside, found.cut],
                               [[0, 0, 0, 0], 1, [], []], what);
        assert.deepStrictEqual(page.kuvelaErrors, [], what);
      } finally {
        await browser.kuvelaEnd();
      }
    }
  },

  // A sound that never ends (audio that never runs: no device, or a
  // browser that has not allowed it) holds the game only for the wait's
  // limit: the problem is still solved.
  async soundWithoutEnd(server) {
    const browser = await h.launch();
    try {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        for (const node of [AudioBufferSourceNode, OscillatorNode]) node.prototype.start = function () {};
      });
      await page.setViewport({ width: h.CLIENT.width, height: h.CLIENT.height + h.MENU });
      await page.goto(server.url, { waitUntil: "load", timeout: 20000 });
      await h.waitPlaying(page);
      await page.waitForFunction(() => window.kuvelaLog.some((e) => e.what === "sound-ready"),
                                 { timeout: 10000 });
      await solveFirst(page);
      const ends = (await page.evaluate(() => window.kuvelaLog)).filter((e) => e.what === "sound-end");
      assert.strictEqual(ends.length, 7);
      assert.ok(ends.every((e) => e.how === "limit"), JSON.stringify(ends));
    } finally {
      await browser.kuvelaEnd();
    }
  },

  // The bundled set's problem list picks a problem by a click and by a key.
  // (The keys' walk and the hint button by Enter are scenarios.)
  async list(server) {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url);
      await h.waitPlaying(page);
      await h.clickControl(page, "menu-game");
      await h.clickControl(page, "menu-sentaku");
      await page.waitForFunction(() => !document.getElementById("ListBox1").hidden, { timeout: 10000 });
      const entries = await page.$$eval("#ListBox1 .entry", (es) => es.map((e) => e.textContent));
      assert.strictEqual(entries.length, 109);
      assert.match(entries[0], /^第001問:--------自動生成 作$/);
      const entry = await page.$("#ListBox1 .entry[data-index='4']");
      await entry.scrollIntoView();
      const box = await entry.boundingBox();
      await page.mouse.click(box.x + 5, box.y + box.height / 2);
      await page.waitForFunction(() => document.getElementById("ListBox1").hidden, { timeout: 10000 });
      assert.match(await h.label(page, "Label1"), /^第5問:/);

      await h.clickControl(page, "menu-game");
      await h.clickControl(page, "menu-sentaku");
      await page.waitForFunction(() => !document.getElementById("ListBox1").hidden, { timeout: 10000 });
      await page.focus("#ListBox1");
      await page.keyboard.press("ArrowDown");
      await page.waitForFunction(() => document.getElementById("ListBox1").hidden, { timeout: 10000 });
      assert.match(await h.label(page, "Label1"), /^第6問:/);
      assert.deepStrictEqual(page.kuvelaErrors, []);
    } finally {
      await browser.kuvelaEnd();
    }
  },

  // Problem 1 solved by keys alone: Tab walks the game's buttons, then the
  // board, then the page's own controls (the menus, the set picker, saving
  // and loading) and round; on the board the arrows move the cursor from the
  // centre and Space or Enter places. A screen reader finds the 225 points
  // named, the cursor's point as the grid's active one, the panels' counts,
  // and the verdict in the live region.
  async keyboardPlay(server) {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url);
      await h.waitPlaying(page);
      const focused = () => page.evaluate(() => document.activeElement.id);
      const tab = async (back) => {
        if (back) await page.keyboard.down("Shift");
        await page.keyboard.press("Tab");
        if (back) await page.keyboard.up("Shift");
        return focused();
      };
      assert.strictEqual(await focused(), "Button2");
      const walk = [];
      for (let k = 0; k < 11; ++k) walk.push(await tab(false));
      assert.deepStrictEqual(walk, ["Button1", "Button3", "Button4", "Button5", "grid",
                                    "menu-game", "menu-herupu", "set", "download", "upload",
                                    "Button2"]);
      assert.strictEqual(await tab(true), "upload");
      assert.strictEqual(await tab(false), "Button2");
      assert.strictEqual(await tab(true), "upload");
      for (let k = 0; k < 4; ++k) await tab(true);
      assert.strictEqual(await tab(true), "grid");

      // The menu reached by Tab opens with Enter and runs an item by its key.
      await tab(false);
      assert.strictEqual(await focused(), "menu-game");
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => !document.querySelector("#menu-game + .drop").hidden,
                                 { timeout: 10000 });
      await page.keyboard.press("Escape");
      assert.strictEqual(await focused(), "menu-game");
      await tab(true);
      assert.strictEqual(await focused(), "grid");

      const cdp = await page.target().createCDPSession();
      await cdp.send("Accessibility.enable");
      const tree = async () => (await cdp.send("Accessibility.getFullAXTree")).nodes;
      const named = (nodes, role) => nodes.filter((n) => n.role && n.role.value === role)
        .map((n) => (n.name && n.name.value) || "");
      const points = named(await tree(), "gridcell");
      assert.strictEqual(points.length, 225);
      assert.ok(points.every((n) => /^\d+列\d+行 (黒|白|空き)$/.test(n)), points.join(" / "));
      assert.strictEqual(points.filter((n) => /黒$/.test(n)).length >= 1, true);
      const grids = named(await tree(), "grid");
      assert.deepStrictEqual(grids, ["盤面"]);
      const active = () => page.evaluate(() => {
        const g = document.getElementById("grid");
        return document.getElementById(g.getAttribute("aria-activedescendant")).getAttribute("aria-label");
      });
      assert.strictEqual(await active(), "8列8行 空き");
      assert.strictEqual(await page.$eval("#panel-black", (e) => e.textContent), "黒 残り4個");

      // Black's four winning stones, from the centre: (10, 11), (10, 15),
      // (8, 15), (11, 15).
      const moves = [["ArrowRight", "ArrowRight", "ArrowDown", "ArrowDown", "ArrowDown"],
                     ["ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown"],
                     ["ArrowLeft", "ArrowLeft"],
                     ["ArrowRight", "ArrowRight", "ArrowRight"]];
      for (let k = 0; k < moves.length; ++k) {
        for (const key of moves[k]) await page.keyboard.press(key);
        assert.strictEqual(await active(), `${WIN[k][0]}列${WIN[k][1]}行 空き`);
        const mark = await page.evaluate(() => window.kuvelaLog.length);
        await page.keyboard.press(k % 2 ? "Enter" : " ");
        await page.waitForFunction(
          (m) => window.kuvelaLog.slice(m).some((e) => e.what === "board") &&
                 document.body.dataset.timer === "off" && !document.body.dataset.busy,
          { timeout: 15000 }, mark);
        await h.waitLabel(page, "Label2", k + 1 < WIN.length ? NEXT : SOLVED);
      }
      assert.strictEqual(await active(), "11列15行 黒");
      assert.strictEqual(await page.$eval("#panel-black", (e) => e.textContent), "黒 残り0個");
      assert.strictEqual(await page.$eval("#live", (e) => e.textContent), SOLVED);
      const live = (await tree()).find((n) => (n.properties || []).some(
        (p) => p.name === "live" && p.value.value === "polite"));
      assert.ok(live, "a polite live region");
      const heard = (await page.evaluate(() => window.kuvelaLog)).filter((e) => e.what === "live")
        .map((e) => e.text);
      assert.strictEqual(heard.length, 1 + 3 + 1, heard.join(" / "));
      assert.strictEqual(heard[0], "黒二手で四三勝ちは？");
      heard.slice(1, 4).forEach((t) => assert.match(t, /^\d+列\d+行 白 次はどこかな？$/));
      assert.strictEqual(heard[4], SOLVED);
      assert.match(await h.label(page, "Label1"), /^第1問:/);
      assert.deepStrictEqual(page.kuvelaErrors, []);
    } finally {
      await browser.kuvelaEnd();
    }
  },

  // A box opened during a reveal: the reveal's ticks go on beneath it, as
  // a modal box's own loop delivers them, White's stone and its sound
  // included; the box's answer then comes back to the game.
  async boxDuringReveal(server) {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url);
      await h.waitPlaying(page);
      const mark = await page.evaluate(() => window.kuvelaLog.length);
      // The menu's command waits for the stone's sound, and comes before
      // the reveal's first tick.
      await h.clickPoint(page, WIN[0][0], WIN[0][1]);
      await h.clickControl(page, "menu-game");
      await h.clickControl(page, "menu-R1");
      await page.waitForSelector("dialog.box[open]", { timeout: 10000 });
      await h.waitLabel(page, "Label2", NEXT);
      assert.ok(await page.$("dialog.box[open]"), "the box is still open");
      const kinds = (await page.evaluate(() => window.kuvelaLog)).slice(mark).map((e) => e.what);
      const box = kinds.indexOf("box");
      assert.ok(box > 0 && kinds.slice(box).includes("sound-start"),
                `White's stone and sound beneath the box: ${kinds.join(" ")}`);
      await page.keyboard.press("Escape");
      await page.waitForFunction(() => !document.querySelector("dialog.box[open]"), { timeout: 10000 });
      await play(page, WIN[1][0], WIN[1][1], NEXT);
      assert.deepStrictEqual(page.kuvelaErrors, []);
    } finally {
      await browser.kuvelaEnd();
    }
  },

  // A second page of the same set is refused with the program's text, and
  // gets the game once the first page has gone; another set runs beside.
  async secondCopy(server) {
    const browser = await h.launch();
    try {
      const first = await h.openGame(browser, server.url);
      await h.waitPlaying(first);
      const second = await h.openGame(browser, server.url);
      await second.waitForSelector("dialog.box[open]", { timeout: 15000 });
      assert.strictEqual(await second.$eval("dialog.box[open] .text", (e) => e.textContent), ALREADY);
      assert.strictEqual(await second.evaluate(() => document.body.dataset.state), "refused");
      // Its OK closes the box; the waiting page takes no press as a move.
      await second.keyboard.press("Enter");
      await second.waitForFunction(() => !document.querySelector("dialog.box[open]"), { timeout: 10000 });
      await h.clickPoint(second, WIN[0][0], WIN[0][1]);
      // Once its box is gone the page says why it waits, and what for.
      assert.strictEqual(await second.$eval("#waiting", (e) => e.textContent), WAITING);
      const other = await h.openGame(browser, server.url + "?set=mid");
      await h.waitPlaying(other);
      assert.strictEqual(await other.evaluate(() => document.body.dataset.set), "mid");
      // The quit button ends the first page's game (nothing unsaved, so no
      // question): the waiting page gets the game.
      await h.clickControl(first, "Button4");
      await first.waitForFunction(() => window.kuvelaLog.some((e) => e.what === "ended"), { timeout: 10000 });
      assert.strictEqual(await first.$eval(".ended", (e) => e.firstChild.textContent), "Kuvelaを終了しました");
      await h.waitPlaying(second);
      assert.strictEqual(await second.$("dialog.box[open]"), null);
      assert.strictEqual(await h.label(second, "Label2"), "黒二手で四三勝ちは？");
      assert.strictEqual(await second.$("#waiting"), null);
      assert.deepStrictEqual(second.kuvelaErrors, []);
      // A third page waits in turn, and gets the game when the second page
      // is closed.
      const third = await h.openGame(browser, server.url);
      await third.waitForSelector("dialog.box[open]", { timeout: 15000 });
      assert.strictEqual(await third.$eval("dialog.box[open] .text", (e) => e.textContent), ALREADY);
      await second.close();
      await h.waitPlaying(third);
      assert.deepStrictEqual([...first.kuvelaErrors, ...third.kuvelaErrors], []);
    } finally {
      await browser.kuvelaEnd();
    }
  },

  // The set played last opens; each set keeps its own progress; the picker
  // changes the set.
  async sets(server) {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url);
      await h.waitPlaying(page);
      assert.strictEqual(await page.evaluate(() => document.body.dataset.set), "basic");
      const options = await page.$$eval("#set option", (os) => os.map((o) => o.value + ":" + o.textContent));
      assert.deepStrictEqual(options,
        ["intro:入門", "basic:初級", "mid:中級", "hard:上級", "expert:有段", "master:名人"]);
      assert.deepStrictEqual(options, SET_ROWS.map((r) => r[0] + ":" + r[3]));
      await Promise.all([page.waitForNavigation({ timeout: 20000 }), page.select("#set", "master")]);
      await h.waitPlaying(page);
      assert.strictEqual(await page.evaluate(() => document.body.dataset.set), "master");
      assert.ok(page.url().endsWith("?set=master"));
      // Every set but the basic one says its name in the title.
      assert.strictEqual(await page.title(), "KuvelaVer3.1 名人");
      await page.goto(server.url, { waitUntil: "load", timeout: 20000 });
      await h.waitPlaying(page);
      assert.strictEqual(await page.evaluate(() => document.body.dataset.set), "master");
      // The page's store alone still knows the set played last, when the
      // quick copy of it is gone.
      await page.evaluate(() => localStorage.clear());
      await page.goto(server.url, { waitUntil: "load", timeout: 20000 });
      await h.waitPlaying(page);
      assert.strictEqual(await page.evaluate(() => document.body.dataset.set), "master");
      // The master set's first problem differs from the basic one's title.
      await page.goto(server.url + "?set=basic", { waitUntil: "load", timeout: 20000 });
      await h.waitPlaying(page);
      await solveFirst(page);
      await waitSaved(page, h.progressWith(bundledBasic, [1]));
      assert.strictEqual(await page.title(), "KuvelaVer3.1");
      await page.goto(server.url + "?set=mid", { waitUntil: "load", timeout: 20000 });
      await h.waitPlaying(page);
      assert.strictEqual(await page.title(), "KuvelaVer3.1 中級");
      assert.match(await h.label(page, "Label1"), /^第1問:-------- /);
      assert.strictEqual(await h.storedProgress(page, "mid"), null);
    } finally {
      await browser.kuvelaEnd();
    }
  },

  // After one visit the page starts with the server gone.
  async offline(server) {
    const own = await new h.Server(site).start();
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, own.url);
      await h.waitPlaying(page);
      await page.waitForFunction(async () => {
        const r = await navigator.serviceWorker.ready;
        const keys = await caches.keys();
        return r.active && r.active.state === "activated" && keys.length > 0;
      }, { timeout: 20000, polling: 200 });
      const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
      assert.strictEqual(manifest.name, "KuvelaVer3.1");
      assert.ok(manifest.icons.some((i) => i.sizes === "256x256"));
      // Chromium's own verdict on whether it would offer to install the page.
      const cdp = await page.target().createCDPSession();
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      assert.deepStrictEqual(installabilityErrors, []);
      own.stop();
      await page.reload({ waitUntil: "load", timeout: 20000 });
      await h.waitPlaying(page);
      assert.match(await h.label(page, "Label1"), /^第1問:/);
      await play(page, WIN[0][0], WIN[0][1], NEXT);
    } finally {
      own.stop();
      await browser.kuvelaEnd();
    }
    void server;
  },

  // The board at ratio 1, 2 and 1.5: the canvas's backing store at device
  // pixels, and no colour in it but those the board is drawn with, on the
  // canvas and on the screen.
  async pixels(server) {
    const browser = await h.launch();
    try {
      for (const scale of [1, 2, 1.5]) {
        const page = await h.openGame(browser, server.url, scale);
        await h.waitPlaying(page);
        await play(page, WIN[0][0], WIN[0][1], NEXT);
        const found = await page.evaluate(() => {
          const c = document.getElementById("board");
          const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
          const colours = new Set();
          for (let k = 0; k < data.length; k += 4)
            colours.add(((data[k] << 16) | (data[k + 1] << 8) | data[k + 2]) >>> 0);
          return { width: c.width, height: c.height, css: c.getBoundingClientRect().width,
                   ratio: devicePixelRatio, colours: [...colours].map((v) => v.toString(16)).sort() };
        });
        assert.strictEqual(found.ratio, scale);
        assert.strictEqual(found.width, Math.ceil(h.CLIENT.width * scale));
        assert.strictEqual(found.height, Math.ceil(h.CLIENT.height * scale));
        assert.strictEqual(found.css, h.CLIENT.width);
        assert.deepStrictEqual(found.colours, ["0", "ffff00", "ffffff"].sort());
        // The screen: the board's square, between the pictures and labels.
        const c = Math.floor(h.CLIENT.height / 17);
        const shot = await page.screenshot({ type: "png", clip: { x: c, y: h.MENU + c, width: 16 * c, height: 16 * c } });
        const png = require("./png").decode(shot);
        assert.strictEqual(png.width, Math.round(16 * c * scale));
        const screen = new Set();
        for (let k = 0; k < png.pixels.length; k += 4)
          screen.add(((png.pixels[k] << 16) | (png.pixels[k + 1] << 8) | png.pixels[k + 2]) >>> 0);
        assert.deepStrictEqual([...screen].map((v) => v.toString(16)).sort(), ["0", "ffff00", "ffffff"].sort());
        await page.close();
      }
    } finally {
      await browser.kuvelaEnd();
    }
  },

  // Every note and hint of the bundled sets, set in the page's own font at
  // the hint label's place, ends inside the window at its opening size, as
  // kuvela-tool check holds them to on the desktop: the page's font stack
  // keeps the widths the collections were written for.
  async hintWidths(server) {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url);
      await h.waitPlaying(page);
      const dirs = SET_ROWS.map((r) => (r[1] === "." ? "" : r[1] + "/"));
      const found = await page.evaluate(async (width, dirs) => {
        const label = document.getElementById("Label3");
        const probe = label.cloneNode(false);
        probe.id = "";
        probe.hidden = false;
        probe.style.width = "auto";
        probe.style.whiteSpace = "nowrap";
        label.parentNode.appendChild(probe);
        const sjis = new TextDecoder("shift_jis");
        const out = { texts: 0, widest: 0, over: [], font: getComputedStyle(probe).fontFamily };
        for (const dir of dirs) {
          const bytes = new Uint8Array(await (await fetch(dir + "kuvela31.PZL")).arrayBuffer());
          const tokens = sjis.decode(bytes).split(/[\x00-\x20]+/).filter((t) => t);
          for (let k = 0; k + 18 <= tokens.length; k += 18) {
            for (const text of [tokens[k + 1], tokens[k + 2]]) {
              probe.textContent = text;
              const right = probe.getBoundingClientRect().right;
              out.texts++;
              out.widest = Math.max(out.widest, right);
              if (right > width) out.over.push(dir + (k / 18 + 1) + ": " + text + " " + right);
            }
          }
        }
        probe.remove();
        return out;
      }, h.CLIENT.width, dirs);
      assert.strictEqual(found.texts, SET_ROWS.length * 109 * 2);
      assert.deepStrictEqual(found.over, []);
      assert.ok(found.widest > h.CLIENT.width / 2, "the widest text " + found.widest);
    } finally {
      await browser.kuvelaEnd();
    }
  },

  // A larger browser window is a larger client area: the layout follows its
  // height, and the board is drawn again at the new size.
  async resize(server) {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url);
      await h.waitPlaying(page);
      await play(page, WIN[0][0], WIN[0][1], NEXT);
      const mark = await page.evaluate(() => window.kuvelaLog.length);
      await page.setViewport({ width: 900, height: 510 + h.MENU });
      await page.waitForFunction(
        (m) => window.kuvelaLog.slice(m).some((e) => e.what === "board") &&
               document.getElementById("board").width === 900,
        { timeout: 10000 }, mark);
      const c = Math.floor(510 / 17);  // 30
      const at = await page.evaluate(() => {
        const l = document.getElementById("Label1").style;
        const b = document.getElementById("Button4").style;
        return [l.left, l.top, b.left, b.top, b.width, b.height];
      });
      // The layout's own products, 17.5 c, 10.2 c, 21 c, 13.6 c, 3.5 c and
      // 1.3 c, truncated: the doubles nearest 10.2 and 13.6 lie just below
      // them, so 10.2 x 30 gives 305 and 13.6 x 30 gives 407.
      assert.deepStrictEqual(at, ["525px", "305px", "630px", "407px", "105px", "39px"]);
      // Black's stone, and White's reply, kept at the new size.
      const stone = await page.evaluate((x, y) => {
        const d = document.getElementById("board").getContext("2d").getImageData(x, y, 1, 1).data;
        return [d[0], d[1], d[2]];
      }, (WIN[0][0] + 1) * c, (WIN[0][1] + 1) * c);
      assert.deepStrictEqual(stone, [0, 0, 0]);
    } finally {
      await browser.kuvelaEnd();
    }
  },

  // The progress file downloaded as it is kept; one loaded in its place,
  // and one the game cannot read refused; the help opens.
  async files(server) {
    const browser = await h.launch();
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "kuvela-dl-"));
    try {
      const page = await h.openGame(browser, server.url);
      await h.waitPlaying(page);
      const cdp = await page.target().createCDPSession();
      await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
      await h.clickControl(page, "download");
      const file = path.join(downloads, "kuvela31.DAT");
      const until = Date.now() + 15000;
      while (!fs.existsSync(file) && Date.now() < until) await new Promise((r) => setTimeout(r, 100));
      assert.deepStrictEqual(fs.readFileSync(file), bundledBasic);

      const mine = path.join(downloads, "mine.DAT");
      fs.writeFileSync(mine, h.progressWith(bundledBasic, [1, 2]));
      await pickFile(page, mine);
      assert.match(await boxText(page), /^読み込んだ進行データ（正解済み 2 問）で、今の進行データ（正解済み 0 問）を置き換えますか？/);
      await Promise.all([page.waitForNavigation({ timeout: 20000 }), answer(page, "はい(Y)")]);
      await h.waitPlaying(page);
      assert.match(await h.label(page, "Label1"), /^第3問:/);
      assert.deepStrictEqual(await h.storedProgress(page, "basic"), Array.from(fs.readFileSync(mine)));

      const bad = path.join(downloads, "bad.DAT");
      fs.writeFileSync(bad, "--------\r\n123456789012\r\n");
      await pickFile(page, bad);
      assert.strictEqual(await boxText(page), "「bad.DAT」は、この問題集の進行データではありません：" +
                         "2 番目の語が長すぎます（11 バイトまで）。\n今の進行データはそのままです。");
      await page.keyboard.press("Enter");
      assert.deepStrictEqual(await h.storedProgress(page, "basic"), Array.from(fs.readFileSync(mine)));

      const help = browser.waitForTarget((t) => t.url().endsWith("/Kuvela31.html"), { timeout: 10000 });
      await h.clickControl(page, "menu-herupu");
      const helpPage = await (await help).page();
      await helpPage.waitForFunction(() => document.title.length > 0, { timeout: 10000 });
      assert.strictEqual(await helpPage.title(), "KuvelaVer3.1 ヘルプ");
    } finally {
      await browser.kuvelaEnd();
      fs.rmSync(downloads, { recursive: true, force: true });
    }
  },
  // A page that waited for the set's lock reads the stored progress once
  // it has the lock: the first page's solve, made while it waited, is
  // there, and the second page's own save (the sound off) keeps it. While
  // it waits, a file loaded there is refused with the reason.
  async takeOverReadsStore(server) {
    const browser = await h.launch();
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "kuvela-load-"));
    try {
      const first = await h.openGame(browser, server.url);
      await h.waitPlaying(first);
      const second = await h.openGame(browser, server.url);
      assert.strictEqual(await boxText(second), ALREADY);
      // A file loaded in the waiting page: the page says why it waits.
      await answer(second, "OK");
      const file = path.join(folder, "mine.DAT");
      fs.writeFileSync(file, h.progressWith(bundledBasic, [1, 2, 3]));
      await pickFile(second, file);
      assert.strictEqual(await boxText(second), "この問題集は別のページで遊ばれているので、ここでは読み込めません。\n" +
                         "今の進行データはそのままです。");
      await answer(second, "OK");
      await first.bringToFront();
      await solveFirst(first);
      const solved = h.progressWith(bundledBasic, [1]);
      await waitSaved(first, solved);
      await h.clickControl(first, "Button4");
      await first.waitForFunction(() => window.kuvelaLog.some((e) => e.what === "ended"), { timeout: 10000 });
      await h.waitPlaying(second);
      assert.match(await h.label(second, "Label1"), /^第2問:/);
      await second.bringToFront();
      await setSound(second, false);
      await waitSaved(second, withSound(solved, false));
      await second.reload({ waitUntil: "load", timeout: 20000 });
      await h.waitPlaying(second);
      assert.match(await h.label(second, "Label1"), /^第2問:/);
      assert.deepStrictEqual([...first.kuvelaErrors, ...second.kuvelaErrors], []);
    } finally {
      await browser.kuvelaEnd();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  },

  // A save the store refuses (its quota, a write that throws, its data
  // cleared under the page) is told in a box; the progress stays with the
  // page and is saved as soon as the store takes it again.
  async saveFailures(server) {
    const ways = [
      // Chromium's own quota override does not reach so small a write:
      // the transaction ends as a full store ends it, aborted with a
      // QuotaExceededError.
      { name: "quota",
        box: /^進行データをブラウザに保存できませんでした（保存できる容量を超えました）。\n進行は失われていません。/,
        async fail(page) {
          await page.evaluate(() => (window.kuvelaTestStore = "full"));
        },
        async mend(page) {
          await page.evaluate(() => (window.kuvelaTestStore = ""));
        } },
      { name: "throwing store",
        box: /^進行データをブラウザに保存できませんでした（UnknownError）。\n進行は失われていません。/,
        async fail(page) {
          await page.evaluate(() => (window.kuvelaTestStore = "throws"));
        },
        async mend(page) {
          await page.evaluate(() => (window.kuvelaTestStore = ""));
        } },
      { name: "store cleared",
        box: /^ブラウザに保存していた進行データが消されていました。\n進行は失われていません。/,
        async fail(page, cdp) {
          await cdp.send("Storage.clearDataForOrigin",
                         { origin: server.url.replace(/\/$/, ""), storageTypes: "indexeddb" });
        },
        async mend() {} },
    ];
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "kuvela-dl-"));
    for (const way of ways) {
      const browser = await h.launch();
      try {
        const page = await browser.newPage();
        page.kuvelaErrors = [];
        page.on("pageerror", (e) => page.kuvelaErrors.push(e.message));
        await page.evaluateOnNewDocument(() => {
          const put = IDBObjectStore.prototype.put;
          IDBObjectStore.prototype.put = function (...args) {
            if (window.kuvelaTestStore === "throws") throw new DOMException("the test's store refuses", "UnknownError");
            const request = put.apply(this, args);
            if (window.kuvelaTestStore === "full" && !Object.hasOwn(this.transaction, "error")) {
              const tx = this.transaction;
              Object.defineProperty(tx, "error", { value: new DOMException("the test's store is full", "QuotaExceededError") });
              request.addEventListener("success", () => tx.abort());
            }
            return request;
          };
        });
        await page.setViewport({ width: h.CLIENT.width, height: h.CLIENT.height + h.MENU });
        await page.goto(server.url, { waitUntil: "load", timeout: 20000 });
        await h.waitPlaying(page);
        const cdp = await page.target().createCDPSession();
        await setSound(page, false);
        const before = withSound(bundledBasic, false);
        await waitSaved(page, before);
        await way.fail(page, cdp);
        await solveFirst(page);
        const text = await boxText(page).catch(async (e) => {
          throw new Error(way.name + ": " + e.message + " " + JSON.stringify(await page.evaluate(() => window.kuvelaLog.slice(-8))));
        });
        assert.match(text, way.box, way.name + ": " + text);
        const solved = withSound(h.progressWith(bundledBasic, [1]), false);
        if (way.name !== "store cleared") {
          assert.ok(await page.$eval("#save-state", (e) => !e.hidden && e.textContent === "進行データ未保存"),
                    way.name + ": the page says the progress is not saved");
          assert.deepStrictEqual(await h.storedProgress(page, "basic"), Array.from(before), way.name);
          await answer(page, "OK");
          // The progress is the page's still: the download gives it.
          await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
          await h.clickControl(page, "download");
          const file = path.join(downloads, "kuvela31.DAT");
          const until = Date.now() + 15000;
          while (!fs.existsSync(file) && Date.now() < until) await new Promise((r) => setTimeout(r, 100));
          assert.deepStrictEqual(fs.readFileSync(file), solved, way.name);
          fs.rmSync(file);
          await way.mend(page, cdp);
        } else {
          await answer(page, "OK");
        }
        // Saved again by the page's own retry, with no new save of the game.
        await waitSaved(page, solved);
        await page.waitForFunction(() => document.getElementById("save-state").hidden, { timeout: 10000 });
        const failed = (await page.evaluate(() => window.kuvelaLog)).filter((e) => e.what === "box");
        assert.strictEqual(failed.length, 1, way.name + ": one box for the failure");
        await page.reload({ waitUntil: "load", timeout: 20000 });
        await h.waitPlaying(page);
        assert.match(await h.label(page, "Label1"), /^第2問:/, way.name);
        assert.deepStrictEqual(page.kuvelaErrors, [], way.name);
      } finally {
        await browser.kuvelaEnd();
      }
    }
    fs.rmSync(downloads, { recursive: true, force: true });
  },

  // A store that will not give the set's record at the start: the box
  // says so and nothing starts, so the record is not saved over; the next
  // start reads it.
  async storeUnread(server) {
    const browser = await h.launch();
    try {
      const page = await h.openGame(browser, server.url);
      await h.waitPlaying(page);
      await solveFirst(page);
      const solved = h.progressWith(bundledBasic, [1]);
      await waitSaved(page, solved);
      const refusing = await page.evaluateOnNewDocument(() => {
        const get = IDBObjectStore.prototype.get;
        IDBObjectStore.prototype.get = function (key) {
          if (key === "basic") throw new DOMException("the test's store will not say", "UnknownError");
          return get.call(this, key);
        };
      });
      await page.reload({ waitUntil: "load", timeout: 20000 });
      assert.strictEqual(await boxText(page), "ブラウザに保存されている進行データ（IndexedDB「kuvela」の「basic」）が" +
                         "読めませんでした（UnknownError）。\n進行データはそのままです。ページを読み込み直すと、もう一度読みます。");
      await answer(page, "OK");
      await page.waitForFunction(() => window.kuvelaLog.some((e) => e.what === "ended"), { timeout: 10000 });
      await page.removeScriptToEvaluateOnNewDocument(refusing.identifier);
      await page.reload({ waitUntil: "load", timeout: 20000 });
      await h.waitPlaying(page);
      assert.match(await h.label(page, "Label1"), /^第2問:/);
      assert.deepStrictEqual(await h.storedProgress(page, "basic"), Array.from(solved));
      assert.deepStrictEqual(page.kuvelaErrors, []);
    } finally {
      await browser.kuvelaEnd();
    }
  },

  // What the file chooser gives is checked first: after 終了 the page says
  // why it does nothing; junk, a collection and a file cut short are
  // refused with what is wrong; a good file replaces the progress only
  // once the player says so, the progress it replaces kept as the backup.
  async loadChecks(server) {
    const browser = await h.launch();
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "kuvela-load-"));
    try {
      const page = await h.openGame(browser, server.url);
      await h.waitPlaying(page);
      await solveFirst(page);
      const current = h.progressWith(bundledBasic, [1]);
      await waitSaved(page, current);
      const refused = [
        ["junk%2$&.DAT", Buffer.from(Array.from({ length: 110 }, (_, k) => "w" + k).join("\r\n") + "\r\n"),
         "最初の語「w0」は音の設定（--------か00000000）ではありません"],
        ["marks.DAT", Buffer.from("--------\r\n" + Array.from({ length: 109 }, () => "ok").join("\r\n")),
         "2 番目の語「ok」は問題の印（--------か正解済み）ではありません"],
        ["kuvela31.PZL", fs.readFileSync(path.join(site, "kuvela31.PZL")), "問題集のファイル（kuvela31.PZL）です"],
        ["short.DAT", h.progressWith(bundledBasic, [1, 2, 3]).subarray(0, 500),
         "この問題集の 109 問の印に、60 個足りません"],
        ["empty.DAT", Buffer.alloc(0), "ファイルが空です"],
      ];
      for (const [name, bytes, why] of refused) {
        const file = path.join(folder, name);
        fs.writeFileSync(file, bytes);
        await pickFile(page, file);
        assert.strictEqual(await boxText(page), `「${name}」は、この問題集の進行データではありません：${why}。\n` +
                           "今の進行データはそのままです。");
        await answer(page, "OK");
        assert.deepStrictEqual(await h.storedProgress(page, "basic"), Array.from(current), name);
      }
      assert.strictEqual(await h.label(page, "Label2"), SOLVED);  // the game plays on

      const good = path.join(folder, "good.DAT");
      const three = h.progressWith(bundledBasic, [1, 2, 3]);
      fs.writeFileSync(good, three);
      await pickFile(page, good);
      assert.strictEqual(await boxText(page), "読み込んだ進行データ（正解済み 3 問）で、今の進行データ（正解済み 1 問）を" +
                         "置き換えますか？\nいいえなら今の進行データはそのままです。置き換えても、今の進行データは控え「basic.bak」に残ります。");
      await answer(page, "いいえ(N)");
      assert.deepStrictEqual(await h.storedProgress(page, "basic"), Array.from(current));
      await pickFile(page, good);
      await boxText(page);
      await Promise.all([page.waitForNavigation({ timeout: 20000 }), answer(page, "はい(Y)")]);
      await h.waitPlaying(page);
      assert.match(await h.label(page, "Label1"), /^第4問:/);
      assert.deepStrictEqual(await h.storedProgress(page, "basic"), Array.from(three));
      assert.deepStrictEqual(await h.storedProgress(page, "basic.bak"), Array.from(current));

      // After 終了 the game's reader is gone: the page says so.
      await h.clickControl(page, "Button4");
      await page.waitForFunction(() => window.kuvelaLog.some((e) => e.what === "ended"), { timeout: 10000 });
      await pickFile(page, good);
      assert.strictEqual(await boxText(page), "ゲームが終了しているので、進行データは読み込めません。\n" +
                         "「もう一度始める」を押してから読み込んでください。今の進行データはそのままです。");
      await answer(page, "OK");
      assert.deepStrictEqual(await h.storedProgress(page, "basic"), Array.from(three));
      assert.deepStrictEqual(page.kuvelaErrors, []);
    } finally {
      await browser.kuvelaEnd();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  },

  // A stored progress the game cannot read (random bytes, a record cut
  // short): beside a good backup the set goes on from it; without one (or
  // beside a damaged one) the box names the record and the set can start
  // afresh, from the box or from the ended page; every damaged record is
  // kept aside.
  async damagedStore(server) {
    const good = h.progressWith(bundledBasic, [1, 2]);
    const damages = [["random bytes", randomBytes(1100, 31)],
                     ["cut short", h.progressWith(bundledBasic, [1, 2, 3]).subarray(0, 555)]];
    const runs = [];
    for (const [what, damaged] of damages) runs.push({ what, damaged, backup: good });
    runs.push({ what: "random bytes, a damaged backup, afresh from the box", damaged: damages[0][1],
                badBackup: damages[1][1], afresh: "box" });
    runs.push({ what: "cut short, no backup, afresh from the ended page", damaged: damages[1][1], afresh: "page" });
    for (const run of runs) {
      const browser = await h.launch();
      try {
        const page = await h.openGame(browser, server.url);
        await h.waitPlaying(page);
        const records = { basic: run.damaged };
        if (run.backup || run.badBackup) records["basic.bak"] = run.backup || run.badBackup;
        await putRecords(page, records);
        await page.reload({ waitUntil: "load", timeout: 20000 });
        const text = await boxText(page);
        if (run.backup) {
          assert.match(text, /^ブラウザに保存されていた進行データ（IndexedDB「kuvela」の「basic」）が壊れていたので（.+）、控え「basic\.bak」から戻しました。\n壊れたデータは「basic\.damaged」として残してあります。$/, run.what);
          await answer(page, "OK");
          await h.waitPlaying(page);
          assert.match(await h.label(page, "Label1"), /^第3問:/, run.what);
          assert.deepStrictEqual(await h.storedProgress(page, "basic"), Array.from(good), run.what);
        } else {
          assert.match(text, /^ブラウザに保存されている進行データ（IndexedDB「kuvela」の「basic」）が壊れていて読めません（.+）。\n壊れたデータは「basic\.damaged」として残しました。\nこの問題集を最初から始めますか？$/, run.what);
          if (run.afresh === "box") {
            await answer(page, "はい(Y)");
          } else {
            await answer(page, "いいえ(N)");
            // The game's own report, then the ended page's way out.
            assert.strictEqual(await boxText(page), "データファイルが異常です");
            await answer(page, "OK");
            await page.waitForSelector("#afresh", { timeout: 10000 });
            await Promise.all([page.waitForNavigation({ timeout: 20000 }), h.clickControl(page, "afresh")]);
          }
          await h.waitPlaying(page);
          assert.match(await h.label(page, "Label1"), /^第1問:-------- /, run.what);
          assert.deepStrictEqual(await h.storedProgress(page, "basic"), Array.from(bundledBasic), run.what);
        }
        assert.deepStrictEqual(await h.storedProgress(page, "basic.damaged"), Array.from(run.damaged), run.what);
        if (run.badBackup) {
          assert.deepStrictEqual(await h.storedProgress(page, "basic.damaged.2"), Array.from(run.badBackup), run.what);
        }
        assert.strictEqual(await page.$("dialog.box[open]"), null, run.what);
        assert.deepStrictEqual(page.kuvelaErrors, [], run.what);
      } finally {
        await browser.kuvelaEnd();
      }
    }
  },
};

// The play scenarios every front end runs (tests/scenarios/play.txt).
Object.assign(cases, require("./scenarios").cases(site));

async function main() {
  const watchdog = setTimeout(() => {
    console.error("page_test: the whole run took too long");
    h.endAll();
    process.exit(1);
  }, 10 * 60 * 1000);
  const server = await new h.Server(site).start();
  let failed = 0;
  try {
    for (const [name, run] of Object.entries(cases)) {
      if (only.length && !only.includes(name)) continue;
      let limit;
      try {
        await Promise.race([run(server), new Promise((_, reject) => {
          limit = setTimeout(() => reject(new Error("took longer than 120 s")), 120000);
        })]);
        console.log(`ok   ${name}`);
      } catch (e) {
        failed++;
        console.log(`FAIL ${name}: ${e && e.stack ? e.stack : e}`);
      } finally {
        clearTimeout(limit);
      }
    }
  } finally {
    server.stop();
    h.endAll();
    clearTimeout(watchdog);
  }
  console.log(failed ? `${failed} failed` : "all passed");
  process.exit(failed ? 1 : 0);
}

process.on("SIGINT", () => {
  h.endAll();
  process.exit(130);
});
main();
