// SPDX-License-Identifier: MIT
// The play scenarios of tests/scenarios/play.txt in the page: each served
// with its collection and progress file as the site's own (a copy of the
// site whose other files link to the built ones), in a browser of its own,
// the steps played with real mouse and key input through the DevTools
// protocol; what they expect read from the page, its canvas and its store.
// The language is the one tests/support/scenario.cpp reads.
"use strict";

const assert = require("assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const h = require("./harness");

const FILE = path.join(__dirname, "../scenarios/play.txt");
const SOLVED = Buffer.from([0x90, 0xb3, 0x89, 0xf0, 0x8d, 0xcf, 0x82, 0xdd]);
// The longest reveal, two ticks of 600 ms, and a little more.
const REVEAL_MS = 1600;
const REACH_MS = 15000;

// One problem record: heading, note and hint, then the fifteen rows of
// three-digit cell codes (B 1, W 2), CR LF after every line.
function record(p) {
  const rows = Array.from({ length: 15 }, () => Array(15).fill("000"));
  p.rows.forEach((row, dy) => {
    [...row.replace(/ /g, "")].forEach((ch, dx) => {
      const code = { ".": "000", B: "001", W: "002" }[ch];
      if (code === undefined) throw new Error(`no point ${ch} in ${p.heading}`);
      rows[p.y - 1 + dy][p.x - 1 + dx] = code;
    });
  });
  return [p.heading, p.note, p.hint, ...rows.map((r) => r.join(""))].map((l) => l + "\r\n").join("");
}

function progress(words) {
  return Buffer.concat(words.flatMap((w) => [w === "solved" ? SOLVED : Buffer.from(w, "latin1"),
                                             Buffer.from("\r\n")]));
}

function point(word, where) {
  const m = /^(\d+),(\d+)$/.exec(word);
  if (!m) throw new Error(`${where}: no point X,Y: ${word}`);
  return { x: Number(m[1]), y: Number(m[2]) };
}

function read() {
  const collections = {};
  const scenarios = [];
  let problems = null;
  fs.readFileSync(FILE, "utf8").split("\n").forEach((raw, k) => {
    const line = raw.replace(/\r$/, "").trim();
    const where = `play.txt:${k + 1}`;
    const w = line.split(/ +/);
    if (!line || line.startsWith("#")) return;
    if (w[0] === "collection" && !scenarios.length) {
      problems = collections[w[1]] = [];
      return;
    }
    if (w[0] === "scenario") {
      problems = null;
      scenarios.push({ name: w[1], only: [], steps: [] });
      return;
    }
    if (problems) {
      if (w[0] === "problem") {
        const [heading, note, hint, at] = line.slice("problem".length).split("|").map((s) => s.trim());
        problems.push({ heading, note, hint, ...point(at, where), rows: [] });
      } else {
        problems[problems.length - 1].rows.push(line);
      }
      return;
    }
    const s = scenarios[scenarios.length - 1];
    const rest = (n) => w.slice(n).join(" ");
    if (w[0] === "collection") s.collection = Buffer.from(collections[w[1]].map(record).join(""), "latin1");
    else if (w[0] === "progress") s.progress = progress(w.slice(1));
    else if (w[0] === "only") s.only = w.slice(1);
    else {
      const step = { where: `${where}: ${line}`, verb: w[0] === "expect" ? "expect " + w[1] : w[0] };
      const args = w[0] === "expect" ? w.slice(2) : w.slice(1);
      if (["click", "expect stone", "expect cursor"].includes(step.verb)) Object.assign(step, point(args[0], where));
      step.args = args;
      if (step.verb === "expect caption") step.text = rest(3);
      if (step.verb === "expect box") {
        const [caption, text, buttons, def] = rest(2).split("|").map((p) => p.trim());
        Object.assign(step, { caption, text, buttons: buttons.split(/ +/), def });
      }
      if (step.verb === "expect progress") step.bytes = progress(args);
      s.steps.push(step);
    }
  });
  return scenarios;
}

// The page shows no access keys: a label's "&" is not in its text.
const plain = (label) => label.replace(/&/g, "");

// A folder that serves the site with the scenario's files in place of the
// bundled set's.
function siteWith(site, scenario) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "kuvela-scenario-"));
  for (const name of fs.readdirSync(site))
    if (name !== "kuvela31.PZL" && name !== "kuvela31.DAT") fs.symlinkSync(path.join(site, name), path.join(dir, name));
  fs.writeFileSync(path.join(dir, "kuvela31.PZL"), scenario.collection);
  fs.writeFileSync(path.join(dir, "kuvela31.DAT"), scenario.progress);
  return dir;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Player {
  constructor(browser, page, server, scenario) {
    Object.assign(this, { browser, page, server, scenario, closed: false });
  }

  until(fn, ...args) {
    return this.page.waitForFunction(fn, { timeout: REACH_MS, polling: 50 }, ...args);
  }

  // The set's progress as kept now: its record in the store, or the served
  // file while it has none.
  async stored() {
    const reader = this.closed ? this.reader : this.page;
    const got = await h.storedProgress(reader, "basic");
    return got ? Buffer.from(got) : this.scenario.progress;
  }

  // The canvas's colour at a layout pixel offset from the point's centre.
  colour(x, y, dx, dy) {
    return this.page.evaluate((x, y, dx, dy) => {
      const canvas = document.getElementById("board");
      const c = Number(canvas.dataset.cell);
      const s = Number(canvas.dataset.scale);
      const [fromX, fromY, , , toX, toY] = canvas.dataset.pieces.split(",").map(Number);
      const px = Math.round(toX + ((x + 1) * c + dx) * s - fromX);
      const py = Math.round(toY + ((y + 1) * c + dy) * s - fromY);
      const d = canvas.getContext("2d").getImageData(px, py, 1, 1).data;
      return ((d[0] << 16) | (d[1] << 8) | d[2]) >>> 0;
    }, x, y, dx, dy);
  }

  // Off the grid lines, the star points, the black stone's highlight (upper
  // left) and the white stone's shadow (lower right).
  async stone(x, y) {
    const c = await this.page.$eval("#board", (e) => Number(e.dataset.cell));
    const d = Math.max(3, Math.floor(c / 4));
    const black = (await this.colour(x, y, d, d)) === 0;
    const white = (await this.colour(x, y, -d, -d)) === 0xffffff;
    return black ? "black" : white ? "white" : "none";
  }

  async step(s) {
    const page = this.page;
    switch (s.verb) {
      case "click": {
        const mark = await page.evaluate(() => window.kuvelaLog.length);
        await h.clickPoint(page, s.x, s.y);
        if (s.args[1] === "refused") return sleep(REVEAL_MS);
        await this.until((m) => window.kuvelaLog.slice(m).some((e) => e.what === "board") &&
                                document.body.dataset.timer === "off" && !document.body.dataset.busy, mark);
        return;
      }
      case "press":
        return h.clickControl(page, s.args[0], s.args[1] || "left");
      case "key": {
        const keys = { Tab: "Tab", Left: "ArrowLeft", Right: "ArrowRight", Up: "ArrowUp", Down: "ArrowDown",
                       Space: " ", Enter: "Enter" };
        if (s.args[0] === "Shift+Tab") {
          await page.keyboard.down("Shift");
          await page.keyboard.press("Tab");
          return page.keyboard.up("Shift");
        }
        assert.ok(keys[s.args[0]], "no such key");
        return page.keyboard.press(keys[s.args[0]]);
      }
      case "menu":
        await h.clickControl(page, "menu-game");
        await this.until((id) => document.getElementById(id).offsetParent !== null, "menu-" + s.args[0]);
        return h.clickControl(page, "menu-" + s.args[0]);
      case "pick": {
        const entry = await page.$(`#ListBox1 .entry[data-index='${Number(s.args[0]) - 1}']`);
        await entry.scrollIntoView();
        const box = await entry.boundingBox();
        return page.mouse.click(box.x + 5, box.y + box.height / 2);
      }
      case "answer": {
        await page.waitForSelector("dialog.box[open]", { timeout: REACH_MS });
        for (const b of await page.$$("dialog.box[open] button")) {
          if ((await b.evaluate((e) => e.textContent)) !== plain(s.args[0])) continue;
          const box = await b.boundingBox();
          await b.evaluate((e) => e.closest("dialog").setAttribute("data-answered", ""));
          await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
          return this.until(() => !document.querySelector("dialog[data-answered]"));
        }
        throw new Error("no such button in the box");
      }
      case "close":
        // The tab closed as a player closes it, once the page has done
        // what the last event asked.
        await this.until(() => !document.body.dataset.busy);
        await page.close();
        this.closed = true;
        this.reader = await this.browser.newPage();
        return this.reader.goto(this.server.url + "manifest.webmanifest", { waitUntil: "load", timeout: 20000 });
      case "expect caption":
        return this.until((n, t) => document.getElementById(n).textContent === t, s.args[0], s.text)
          .catch(async () => assert.fail(`shows ${await h.label(page, s.args[0])}`));
      case "expect stone": {
        const until = Date.now() + REACH_MS;
        let seen;
        while ((seen = await this.stone(s.x, s.y)) !== s.args[1] && Date.now() < until) await sleep(50);
        return assert.strictEqual(seen, s.args[1]);
      }
      case "expect focus": {
        const id = s.args[0] === "Board" ? "grid" : s.args[0];
        return this.until((want) => document.activeElement.id === want, id)
          .catch(async () => assert.fail(`the focus on ${await page.evaluate(() => document.activeElement.id)}`));
      }
      case "expect cursor":
        return this.until((name) => {
          const g = document.getElementById("grid");
          const at = document.getElementById(g.getAttribute("aria-activedescendant"));
          return at && at.getAttribute("aria-label").startsWith(name);
        }, `${s.x}列${s.y}行 `);
      case "expect shown":
      case "expect hidden":
        return this.until((id, shown) => document.getElementById(id).hidden !== shown, s.args[0],
                          s.verb === "expect shown");
      case "expect box": {
        await page.waitForSelector("dialog.box[open]", { timeout: REACH_MS });
        const box = await page.$eval("dialog.box[open]", (d) => ({
          caption: d.querySelector(".caption").textContent,
          text: d.querySelector(".text").textContent,
          buttons: [...d.querySelectorAll("button")].map((b) => b.textContent).sort(),
          focused: document.activeElement.textContent,
        }));
        return assert.deepStrictEqual(box, { caption: s.caption, text: s.text,
                                             buttons: s.buttons.map(plain).sort(), focused: plain(s.def) });
      }
      case "expect running":
        await sleep(300);
        assert.ok(!(await page.evaluate(() => window.kuvelaLog.some((e) => e.what === "ended"))), "the game ended");
        return assert.strictEqual(await page.$("dialog.box[open]"), null, "a box is still open");
      case "expect ended":
        if (this.closed) return;
        return this.until(() => window.kuvelaLog.some((e) => e.what === "ended"));
      case "expect progress": {
        const until = Date.now() + REACH_MS;
        let got;
        while (!(got = await this.stored()).equals(s.bytes) && Date.now() < until) await sleep(100);
        return assert.deepStrictEqual(Array.from(got), Array.from(s.bytes));
      }
      default:
        throw new Error("a step the page cannot play");
    }
  }
}

async function play(site, scenario) {
  const dir = siteWith(site, scenario);
  const server = await new h.Server(dir).start();
  const browser = await h.launch();
  try {
    const page = await h.openGame(browser, server.url);
    await h.waitPlaying(page);
    const player = new Player(browser, page, server, scenario);
    for (const s of scenario.steps) {
      try {
        await player.step(s);
      } catch (e) {
        throw new Error(`${s.where}: ${e.message}`);
      }
    }
    assert.deepStrictEqual(page.kuvelaErrors, []);
  } finally {
    await browser.kuvelaEnd();
    server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The page's cases, "scenario:NAME" for each scenario that runs on it.
function cases(site) {
  return Object.fromEntries(read().filter((s) => !s.only.length || s.only.includes("web"))
    .map((s) => [`scenario:${s.name}`, () => play(site, s)]));
}

module.exports = { cases };
