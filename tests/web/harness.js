// SPDX-License-Identifier: MIT
// What the page tests share: a static server (python3 -m http.server on
// 127.0.0.1, a free port) and Chromium, each started here and ended by its
// PID; every wait has a limit.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const CHROMIUM = process.env.KUVELA_CHROMIUM || "/usr/bin/chromium";
const children = new Set();

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.unref();
    s.on("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function endPid(pid) {
  if (!pid) return;
  try {
    process.kill(pid, "SIGTERM");
  } catch (e) {
    return;  // already gone
  }
  // A child that ignores the polite signal is ended for sure.
  const until = Date.now() + 3000;
  while (Date.now() < until) {
    try {
      process.kill(pid, 0);
    } catch (e) {
      return;
    }
    Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 50);
  }
  try {
    process.kill(pid, "SIGKILL");
  } catch (e) {
    // gone
  }
}

async function waitForServer(port, limitMs) {
  const until = Date.now() + limitMs;
  while (Date.now() < until) {
    const up = await new Promise((resolve) => {
      const c = net.connect(port, "127.0.0.1", () => {
        c.end();
        resolve(true);
      });
      c.on("error", () => resolve(false));
    });
    if (up) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`the static server on port ${port} did not answer`);
}

class Server {
  constructor(site) {
    this.site = site;
  }
  async start(port) {
    this.port = port || (await freePort());
    this.child = spawn("python3", ["-m", "http.server", String(this.port), "--bind", "127.0.0.1",
                                   "--directory", this.site], { stdio: "ignore" });
    children.add(this.child.pid);
    await waitForServer(this.port, 10000);
    this.url = `http://127.0.0.1:${this.port}/`;
    return this;
  }
  stop() {
    if (!this.child) return;
    endPid(this.child.pid);
    children.delete(this.child.pid);
    this.child = null;
  }
}

// Chromium with a profile of its own (its IndexedDB, service workers and
// locks), headless, no sandbox (the tests run as root in a container).
async function launch(profile) {
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), "kuvela-web-"));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir,
    protocolTimeout: 30000,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--mute-audio",
           "--autoplay-policy=no-user-gesture-required"],
  });
  const pid = browser.process() && browser.process().pid;
  if (pid) children.add(pid);
  browser.kuvelaEnd = async () => {
    await Promise.race([browser.close().catch(() => {}), new Promise((r) => setTimeout(r, 5000))]);
    endPid(pid);
    children.delete(pid);
  };
  browser.kuvelaProfile = userDataDir;
  return browser;
}

function endAll() {
  for (const pid of children) endPid(pid);
  children.clear();
}

// The client area starts below the 20-pixel menu bar; the window's first
// client area is 553 x 333.
const MENU = 20;
const CLIENT = { width: 553, height: 333 };

// The game's page in a new tab, its errors kept in page.kuvelaErrors: on
// the window's first client area at `scale` device pixels to a page
// pixel, or on `screen` ({width, height, scale, touch}).
async function openGame(browser, url, scale, screen) {
  const page = await browser.newPage();
  page.kuvelaErrors = [];
  page.on("pageerror", (e) => page.kuvelaErrors.push(e.message));
  page.on("console", (m) => {
    if (m.type() === "error") page.kuvelaErrors.push(m.text());
  });
  const on = screen || { width: CLIENT.width, height: CLIENT.height + MENU, scale: scale || 1, touch: false };
  await page.setViewport({ width: on.width, height: on.height, deviceScaleFactor: on.scale,
                           isMobile: on.touch, hasTouch: on.touch });
  await page.goto(url, { waitUntil: "load", timeout: 20000 });
  return page;
}

async function waitPlaying(page) {
  await page.waitForFunction(
    () => document.body.dataset.state === "playing" &&
          (window.kuvelaLog || []).some((e) => e.what === "board") &&
          !document.getElementById("Label1").hidden,
    { timeout: 20000 });
}

function label(page, name) {
  return page.$eval("#" + name, (e) => e.textContent);
}

async function waitLabel(page, name, text) {
  await page.waitForFunction(
    (n, t) => document.getElementById(n).textContent === t, { timeout: 15000 }, name, text);
}

// Point (x, y) of the board in page pixels: ((x + 1) c, (y + 1) c) in the
// client area.
function pointOnPage(x, y) {
  const c = Math.floor(CLIENT.height / 17);
  return { x: (x + 1) * c, y: MENU + (y + 1) * c };
}

async function clickPoint(page, x, y) {
  const p = pointOnPage(x, y);
  await page.mouse.click(p.x, p.y);
}

async function clickControl(page, name, button) {
  const box = await (await page.$("#" + name)).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: button || "left" });
}

function storedProgress(page, set) {
  return page.evaluate((name) => new Promise((resolve) => {
    const req = indexedDB.open("kuvela");
    req.onsuccess = () => {
      const get = req.result.transaction("progress").objectStore("progress").get(name);
      get.onsuccess = () => resolve(get.result ? Array.from(get.result) : null);
      get.onerror = () => resolve(null);
    };
    req.onerror = () => resolve(null);
  }), set);
}

// A bundled progress file with the marks of `solved` (1-based) set, as the
// desktop's SaveProgress writes it: one token a line, CR LF.
const SOLVED = Buffer.from([0x90, 0xb3, 0x89, 0xf0, 0x8d, 0xcf, 0x82, 0xdd]);
function progressWith(bundled, solved) {
  const lines = bundled.toString("latin1").split("\r\n");
  if (lines[lines.length - 1] === "") lines.pop();
  const out = [];
  lines.forEach((l, k) => {
    out.push(solved.includes(k) ? SOLVED : Buffer.from(l, "latin1"), Buffer.from("\r\n"));
  });
  return Buffer.concat(out);
}

module.exports = {
  Server, launch, endAll, openGame, waitPlaying, label, waitLabel, clickPoint, clickControl,
  pointOnPage, storedProgress, progressWith, MENU, CLIENT, freePort,
};
