// SPDX-License-Identifier: MIT
// The page around the game: the controls as page elements at the bounds the
// midend gives, the board's canvas, the menu, message boxes, the stone
// sound, the progress file in IndexedDB, the single-copy guard (Web Locks)
// and the choice of the set. web_window.cpp calls the functions of
// `kuvelaPage`; the page forwards its events to the kv_* exports.
"use strict";

(() => {
  const LONG_PRESS_MS = 500;  // a touch held this long is the right button
  const DB_NAME = "kuvela";
  const LOCK_PREFIX = "Kuvela30:";
  // Records of the store "progress" beside the set's own (its name): the
  // progress a save replaced, and a record the game could not read, kept
  // aside for the player.
  const BACKUP = ".bak";
  const DAMAGED = ".damaged";
  const RETRY_MS = 3000;  // a save that failed is tried again this often
  const BUTTONS = { 0: 0, 2: 1, 1: 2 };  // DOM button -> mbLeft, mbRight, mbMiddle
  // The bundled sets, easiest first ({name, folder, title}), and the name of
  // the default one, which a first visit plays: the build writes them in
  // from the table of sets (web/make_site.cmake).
  const SETS = @KUVELA_SETS@;
  const DEFAULT_SET = SETS.list.find((s) => s.name === SETS.default);

  let mod = null;         // the compiled game
  let T = null;           // its texts
  let set = null;         // the set played here
  let db = null;
  let ended = false;
  let started = false;    // the game runs: kv_start has been called
  let waits = 0;          // the game waits for the page: its boxes open, a sound it waits for
  let boxesOpen = 0;
  let soundWaiting = false;
  let queue = [];
  let timerId = 0;
  let scale = 1;
  let clientWidth = 0, clientHeight = 0;
  let touch = false;      // a touch screen: the menu's targets grow, the layout may too
  const unfitted = new Set();  // controls whose text is to be fitted to their room
  let releaseLock = null;
  let progressBytes = null;  // the game's progress file as it last saved it
  let storedBytes = null;    // what the store holds for the set, as far as the page knows
  let unsaved = null;        // progress the game has saved and the store does not hold yet
  let saving = Promise.resolve();  // the writes to the store, one after the other
  let failing = false;       // a failed save has been told and not yet mended
  let retryTimer = 0;
  let storeLost = false;     // the browser closed the store under the page
  let damagedKey = null;     // where a stored progress the game could not read was kept
  const controls = [];
  const menuItems = {};
  const log = [];
  window.kuvelaLog = log;  // what reached the screen and the speakers, in order

  const $ = (id) => document.getElementById(id);
  const note = (what, extra) => log.push(Object.assign({ what, t: performance.now() }, extra || {}));

  // --- calls into the game, one at a time as the desktop's message loop
  // delivers them: an event that comes while the game waits for a sound
  // waits too; beneath an open box only the reveal's tick runs (the box's
  // own loop delivers it, and the sound inside it starts and goes on). A
  // call never waits: the game asks for a box or a sound and returns, and
  // hears the answer as a call of its own (answered below).
  function call(name, args, isTick) {
    if (ended || !started) return undefined;
    if (waits > 0) {
      if (boxesOpen > 0 && !soundWaiting) {
        if (isTick) invoke(name, args);
        return undefined;
      }
      if (isTick && queue.some((q) => q.isTick)) return undefined;
      queue.push({ name, args, isTick });
      return undefined;
    }
    return invoke(name, args);
  }

  function invoke(name, args) {
    try {
      return mod.ccall(name, "number", args.map(() => "number"), args);
    } catch (e) {
      if (e && (e.name === "ExitStatus" || e.status === 0)) return undefined;  // the game ended
      console.error(e);
      // The module stopped (it is built without exceptions, so an
      // allocation that fails aborts it): nothing more can run in it, and a
      // page left as it was would look alive. End it as the game's own end
      // does, keeping what was saved and offering to start again.
      if (e instanceof WebAssembly.RuntimeError && !ended) page.end();
      return undefined;
    }
  }

  function waitFor() {
    waits++;
    document.body.dataset.busy = "yes";
  }

  // The answer the game waits for (a box's button, the sound's end), then
  // the events that waited for it.
  function answered(name, args) {
    waits--;
    if (waits === 0) document.body.dataset.busy = "";
    if (ended) return;
    invoke(name, args);
    while (waits === 0 && queue.length && !ended) {
      const q = queue.shift();
      invoke(q.name, q.args);
    }
  }

  // --- what the game shows (called from web_window.cpp)
  const page = {
    caption(i, text) {
      const el = controls[i];
      if (!el) return;
      el.textContent = text;
      unfitted.add(el);
    },
    // The prompt, White's answer and the verdict, read out as they come.
    announce(text) {
      const live = $("live");
      if (!live) return;
      live.textContent = text;
      note("live", { text });
    },
    // The board as a screen reader walks it: the points' names row by row,
    // the cursor the reader follows, the panels' counts, and the grid laid
    // over the board's points (a point's square is one cell about it).
    boardNames(names, cursorX, cursorY, black, white, cell) {
      const grid = $("grid");
      if (!grid) return;
      names.forEach((name, k) => {
        const point = grid.querySelector(`#pt-${(k % 15) + 1}-${Math.floor(k / 15) + 1}`);
        if (point && point.getAttribute("aria-label") !== name) point.setAttribute("aria-label", name);
      });
      grid.setAttribute("aria-activedescendant", `pt-${cursorX}-${cursorY}`);
      grid.dataset.cursor = cursorX + "," + cursorY;
      $("panel-black").textContent = black;
      $("panel-white").textContent = white;
      gridCell = cell;
      placeGrid();
    },
    bounds(i, left, top, width, height, font) {
      const el = controls[i];
      if (!el) return;
      el.style.left = left + "px";
      el.style.top = top + "px";
      el.style.width = width < 0 ? "auto" : Math.max(width, 0) + "px";
      el.style.height = Math.max(height, 0) + "px";
      el.dataset.font = font;
      el.style.fontSize = font + "px";
      // The character's picture made for the size it is shown at.
      if (el.tagName === "IMG" && el.srcset) el.sizes = Math.max(width, 1) + "px";
      unfitted.add(el);
    },
    visible(i, on) {
      const el = controls[i];
      if (!el) return;
      el.hidden = !on;
      if (on) unfitted.add(el);
    },
    // The page's arrangement of the window (play/page_layout.hpp) and the
    // board's cell, for the page's style and its tests.
    arranged(arrangement, cell) {
      document.body.dataset.layout = ["window", "below", "beside"][arrangement] || "";
      $("board").dataset.cell = cell;
    },
    // The controls are in line with the game: every text shown whole.
    presented() {
      const shown = [...unfitted].filter(fittable);
      unfitted.clear();
      // Every text at its own size first, so that one layout tells which
      // of them overflow (the controls are placed apart: one's size moves
      // no other); only those are then set smaller, step by step.
      for (const el of shown) el.style.fontSize = el.dataset.font + "px";
      for (const el of shown.filter(overflows)) fitText(el);
    },
    timer(on) {
      if (timerId) clearInterval(timerId);
      timerId = on ? setInterval(() => call("kv_tick", [], true), T.timer) : 0;
      document.body.dataset.timer = on ? "on" : "off";
    },
    checked(item, on) {
      const el = menuItems[item === 0 ? "son" : "soff"];
      if (el) el.setAttribute("aria-checked", on ? "true" : "false");
    },
    listClear() {
      controls[T.listIndex].replaceChildren();
    },
    listAdd(text) {
      const list = controls[T.listIndex];
      const item = document.createElement("div");
      item.className = "entry";
      item.textContent = text;
      item.dataset.index = list.children.length;
      list.appendChild(item);
    },
    listSelect(selected) {
      const list = controls[T.listIndex];
      list.querySelectorAll(".entry.selected").forEach((e) => e.classList.remove("selected"));
      const item = list.children[selected];
      if (item) {
        item.classList.add("selected");
        list.dataset.selected = selected;
        // Within the list only: the page itself never scrolls.
        if (!list.hidden) {
          const top = item.offsetTop;
          const bottom = top + item.offsetHeight;
          if (top < list.scrollTop) list.scrollTop = top;
          else if (bottom > list.scrollTop + list.clientHeight) list.scrollTop = bottom - list.clientHeight;
        }
      } else {
        list.dataset.selected = -1;
      }
    },
    // The window's image, shown in pieces (device pixels: from x, y,
    // width, height of the image to x, y of the canvas).
    board(bytes, width, height, canvasWidth, canvasHeight, pieces) {
      const canvas = $("board");
      if (canvas.width !== canvasWidth || canvas.height !== canvasHeight) {
        canvas.width = canvasWidth;
        canvas.height = canvasHeight;
      }
      const image = new ImageData(width, height);
      const from = new Uint32Array(bytes.buffer, bytes.byteOffset, width * height);
      const to = new Uint32Array(image.data.buffer);
      // 0xAARRGGBB words as the raster keeps them; the canvas takes R, G, B, A bytes.
      for (let k = 0; k < from.length; ++k) {
        const p = from[k];
        to[k] = (p & 0xff00ff00) | ((p >>> 16) & 0xff) | ((p & 0xff) << 16);
      }
      const ctx = canvas.getContext("2d");
      const whole = pieces.length === 6 && pieces[2] >= canvasWidth && pieces[3] >= canvasHeight;
      if (!whole) {
        ctx.fillStyle = "#fff";
        ctx.fillRect(0, 0, canvasWidth, canvasHeight);
      }
      for (let k = 0; k + 6 <= pieces.length; k += 6) {
        const [x, y, w, h, toX, toY] = pieces.subarray(k, k + 6);
        ctx.putImageData(image, toX - x, toY - y, x, y, w, h);
      }
      canvas.dataset.pieces = Array.from(pieces).join(",");
      // The first piece is the whole image or the board: where it is moved
      // to, the grid of points goes too.
      boardShift = pieces.length >= 6 ? [(pieces[4] - pieces[0]) / scale, (pieces[5] - pieces[1]) / scale] : [0, 0];
      placeGrid();
      canvas.dataset.scale = scale;
      note("board");
    },
    help() {
      window.open("Kuvela31.html", "kuvela-help");
    },
    progress(bytes) {
      progressBytes = bytes;
      unsaved = bytes;
      note("saved");
      save();
    },
    end() {
      ended = true;
      if (timerId) clearInterval(timerId);
      timerId = 0;
      const release = releaseLock;
      releaseLock = null;
      $("client").replaceChildren();
      const p = document.createElement("p");
      p.className = "ended";
      p.textContent = T.ended;
      const again = document.createElement("button");
      again.textContent = T.restart;
      again.addEventListener("click", () => location.reload());
      p.appendChild(document.createElement("br"));
      p.appendChild(again);
      if (damagedKey) {
        // The game ended on a stored progress it cannot read: the set can
        // start afresh here, the damaged record staying where it was kept.
        const afresh = document.createElement("button");
        afresh.id = "afresh";
        afresh.textContent = T.afresh;
        afresh.addEventListener("click", async () => {
          // Written only by the page that holds the set's lock.
          if (!(await takeLock(LOCK_PREFIX + set.name, true))) return void tell(T.alreadyRunning);
          await startAfresh();
          location.reload();
        });
        p.append(" ", afresh);
      }
      $("client").appendChild(p);
      // The last save reaches the store before another page of the set may
      // take the lock and read it (a store that never answers holds the
      // lock for a few seconds at most); none is tried after that.
      Promise.race([saving, new Promise((r) => setTimeout(r, 5000))]).finally(() => {
        stopRetry();
        if (release) release();
        if (unsaved) {
          const left = document.createElement("p");
          left.className = "ended";
          left.textContent = T.endedUnsaved;
          $("client").appendChild(left);
        }
        note("ended");
      });
    },
    box(text, caption, labels, answers, defaultIndex, dismissed) {
      boxesOpen++;
      waitFor();
      showBox(text, caption, labels, answers, defaultIndex, dismissed).then((a) => {
        boxesOpen--;
        answered("kv_box_answered", [a]);
      });
    },
    // True when the game is to wait for the sound's end (kv_sound_ended);
    // a sound still playing plays nothing, and the game goes on at once.
    wave(file, wait) {
      if (soundPlaying) return false;
      if (!wait) {
        playSound(file);
        return false;
      }
      soundWaiting = true;
      waitFor();
      (async () => {
        try {
          // The stone just drawn reaches the screen first, as the desktop's
          // repaint does before its sound; a page in the background paints
          // no frame, so the wait for one has a limit.
          await Promise.race([new Promise((r) => requestAnimationFrame(() => r())),
                              new Promise((r) => setTimeout(r, 100))]);
          await playSound(file);
        } finally {
          soundWaiting = false;
          answered("kv_sound_ended", []);
        }
      })();
      return true;
    },
  };
  window.kuvelaPage = page;

  // --- texts fitted to their room: a text the layout's size would cut is
  // set smaller, down to what can still be read.
  function overflows(el) {
    if (el.scrollWidth > el.clientWidth || el.scrollHeight > el.clientHeight + 1) return true;
    // A label as wide as its text ends inside the client area.
    if (el.style.width === "auto" && el.getBoundingClientRect().right > clientWidth) return true;
    const range = document.createRange();
    range.selectNodeContents(el);
    const cs = getComputedStyle(el);
    const room = el.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight);
    return range.getBoundingClientRect().width > room + 0.5;
  }

  function fittable(el) {
    return !el.hidden && Number(el.dataset.font || 0) > 0 && el.tagName !== "IMG" &&
           !el.classList.contains("list");
  }

  function fitText(el) {
    if (!fittable(el)) return;
    let px = Number(el.dataset.font);
    el.style.fontSize = px + "px";
    while (px > 6 && overflows(el)) {
      --px;
      el.style.fontSize = px + "px";
    }
  }

  // --- message boxes: a modal dialog with the box's buttons
  function mnemonic(label) {
    const frag = document.createDocumentFragment();
    const at = label.indexOf("&");
    if (at < 0 || at + 1 >= label.length) {
      frag.append(label);
      return { frag, key: null };
    }
    frag.append(label.slice(0, at));
    const u = document.createElement("u");
    u.textContent = label[at + 1];
    frag.append(u, label.slice(at + 2));
    return { frag, key: label[at + 1].toLowerCase() };
  }

  function showBox(text, caption, labels, answers, defaultIndex, dismissed) {
    return new Promise((resolve) => {
      const dialog = document.createElement("dialog");
      dialog.className = "box";
      const title = document.createElement("div");
      title.className = "caption";
      title.textContent = caption;
      const body = document.createElement("p");
      body.className = "text";
      body.textContent = text;
      const row = document.createElement("div");
      row.className = "buttons";
      const keys = {};
      let answered = false;
      const answer = (a) => {
        if (answered) return;
        answered = true;
        dialog.close();
        dialog.remove();
        resolve(a);
      };
      answers.forEach((a, k) => {
        const b = document.createElement("button");
        const { frag, key } = mnemonic(labels[k] || "");
        b.appendChild(frag);
        b.dataset.answer = a;
        b.addEventListener("click", () => answer(a));
        if (key) keys[key] = a;
        row.appendChild(b);
      });
      dialog.addEventListener("cancel", (e) => {
        e.preventDefault();
        answer(dismissed);
      });
      dialog.addEventListener("keydown", (e) => {
        const k = e.key.toLowerCase();
        if (!e.ctrlKey && !e.metaKey && keys[k] !== undefined) {
          e.preventDefault();
          answer(keys[k]);
        }
      });
      dialog.append(title, body, row);
      document.body.appendChild(dialog);
      dialog.showModal();
      row.children[defaultIndex]?.focus({ preventScroll: true });
      note("box", { text });
    });
  }

  // --- the stone sound: Web Audio, waited for with a limit so that a page
  // without a sound device, or one whose audio is not yet allowed, goes on.
  let audio = null;
  let wave = null;
  let soundPlaying = false;

  function audioContext() {
    if (!audio && window.AudioContext) {
      try {
        audio = new AudioContext();
      } catch (e) {
        audio = null;
      }
    }
    return audio;
  }

  async function loadWave(url) {
    try {
      const ctx = audioContext();
      if (!ctx) return;
      const bytes = await (await fetch(url)).arrayBuffer();
      wave = await ctx.decodeAudioData(bytes);
      note("sound-ready", { seconds: wave.duration });
    } catch (e) {
      wave = null;  // the short default sound instead
    }
  }

  function playSound(file) {
    const ctx = audioContext();
    soundPlaying = true;
    note("sound-start", { file });
    let limitMs = 300;
    return new Promise((resolve) => {
      let over = false;
      const end = (how) => {
        if (over) return;
        over = true;
        soundPlaying = false;
        note("sound-end", { how });
        resolve();
      };
      try {
        if (ctx) {
          if (ctx.state === "suspended") ctx.resume().catch(() => {});
          let node;
          if (wave) {
            node = ctx.createBufferSource();
            node.buffer = wave;
            limitMs = Math.min(3000, wave.duration * 1000 + 250);
          } else {
            node = ctx.createOscillator();
            node.frequency.value = 880;
            limitMs = 350;
          }
          node.connect(ctx.destination);
          node.onended = () => end("ended");
          node.start();
          if (!wave) node.stop(ctx.currentTime + 0.1);
        }
      } catch (e) {
        // no sound: the wait ends at its limit
      }
      setTimeout(() => end("limit"), limitMs);
    });
  }

  // A press or a key lets the page's audio start.
  const wakeAudio = () => {
    const ctx = audioContext();
    if (ctx && ctx.state === "suspended") ctx.resume().catch(() => {});
  };

  // --- IndexedDB: the progress file per set, and the set played last
  function openDb() {
    return new Promise((resolve) => {
      if (!window.indexedDB) return resolve(null);
      let req;
      try {
        req = indexedDB.open(DB_NAME, 1);
      } catch (e) {
        return resolve(null);
      }
      req.onupgradeneeded = () => {
        req.result.createObjectStore("progress");
        req.result.createObjectStore("meta");
      };
      req.onsuccess = () => {
        const opened = req.result;
        // The browser closes the store when the page's data is cleared: the
        // next save opens it again and writes the progress back.
        opened.onclose = () => {
          if (db === opened) {
            db = null;
            storeLost = true;
          }
        };
        opened.onversionchange = () => {
          opened.close();
          if (db === opened) db = null;
        };
        resolve(opened);
      };
      req.onerror = () => resolve(null);
      req.onblocked = () => resolve(null);
    });
  }

  // The record, undefined when there is none (or no store), or
  // { readFailed: the error's name } when the store would not say.
  function storeGet(store, key) {
    return new Promise((resolve) => {
      if (!db) return resolve(undefined);
      try {
        const req = db.transaction(store, "readonly").objectStore(store).get(key);
        req.onsuccess = () => resolve(req.result);
        req.onerror = () => resolve({ readFailed: (req.error && req.error.name) || "Error" });
      } catch (e) {
        resolve({ readFailed: (e && e.name) || "Error" });
      }
    });
  }

  function storePut(store, key, value) {
    return storeWrite(store, [[key, value]]).then((error) => !error);
  }

  // Puts [key, value] pairs in one transaction, all or none: null when they
  // are stored, else what failed (the error's name, "no-store" without a
  // store).
  function storeWrite(store, pairs) {
    return new Promise((resolve) => {
      if (!db) return resolve("no-store");
      let tx = null;
      try {
        tx = db.transaction(store, "readwrite", { durability: "strict" });
        tx.oncomplete = () => resolve(null);
        tx.onabort = () => resolve((tx.error && tx.error.name) || "AbortError");
        for (const [key, value] of pairs) tx.objectStore(store).put(value, key);
      } catch (e) {
        try {
          if (tx) tx.abort();
        } catch (e2) {
          // already over
        }
        resolve((e && e.name) || "Error");
      }
    });
  }

  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (let k = 0; k < a.length; ++k) if (a[k] !== b[k]) return false;
    return true;
  }

  function asBytes(v) {
    return v instanceof Uint8Array ? v : v instanceof ArrayBuffer || Array.isArray(v) ? new Uint8Array(v) : null;
  }

  // --- saving the progress: every save the game makes goes to the store,
  // the record it replaces to the backup. A save that fails is told once,
  // and the progress, kept here, is saved again at the next save or after
  // RETRY_MS, with the store opened afresh.
  function save() {
    saving = saving.then(saveOnce, saveOnce);
    return saving;
  }

  async function saveOnce() {
    const bytes = unsaved;
    if (!bytes) return;
    let lost = false;
    if (!db) {
      lost = storeLost;
      db = await openDb();
    }
    const pairs = [];
    if (storedBytes && !sameBytes(storedBytes, bytes)) pairs.push([set.name + BACKUP, storedBytes]);
    pairs.push([set.name, bytes]);
    const error = await storeWrite("progress", pairs);
    if (error) {
      saveFailed(error);
      return;
    }
    storedBytes = bytes;
    if (unsaved === bytes) unsaved = null;
    note("stored");
    if (lost) {
      storeLost = false;
      tell(T.storeCleared);
    }
    if (failing && !unsaved) {
      failing = false;
      stopRetry();
      showSaveState(false);
      note("store-mended");
    }
  }

  function saveFailed(error) {
    note("store-failed", { error });
    if (db) {
      try {
        db.close();
      } catch (e) {
        // closed already
      }
      db = null;
    }
    showSaveState(true);
    if (!retryTimer && !ended) retryTimer = setInterval(() => unsaved && save(), RETRY_MS);
    if (failing) return;
    failing = true;
    tell(fill(T.saveFailed, causeText(error)));
  }

  // A text with %1, %2, ... filled in, in one pass: a file's name may hold
  // a "%2" or a "$&" of its own.
  function fill(text, ...values) {
    return text.replace(/%([1-9])/g, (m, d) => (values[d - 1] === undefined ? m : String(values[d - 1])));
  }

  function causeText(error) {
    return error === "QuotaExceededError" ? T.causeQuota : error === "no-store" ? T.causeNoStore : error;
  }

  function stopRetry() {
    if (retryTimer) clearInterval(retryTimer);
    retryTimer = 0;
  }

  function showSaveState(on) {
    const el = $("save-state");
    if (!el) return;
    el.textContent = on ? T.unsaved : "";
    el.hidden = !on;
  }

  // A page's own box with an OK button; its answer.
  async function tell(text, labels, answers, defaultIndex, dismissed) {
    boxesOpen++;
    try {
      return await showBox(text, T.boxCaption, labels || [T.ok], answers || [1], defaultIndex || 0,
                           dismissed === undefined ? 1 : dismissed);
    } finally {
      boxesOpen--;
    }
  }

  function ask(text) {
    return tell(text, [T.yes, T.no], [6, 7], 1, 7).then((a) => a === 6);
  }

  // --- the single-copy guard: one page per set holds its lock
  function takeLock(name, ifAvailable) {
    if (!navigator.locks) return Promise.resolve(true);  // no guard to be had
    return new Promise((granted) => {
      navigator.locks
        .request(name, { ifAvailable }, (lock) => {
          if (!lock) {
            granted(false);
            return undefined;
          }
          granted(true);
          return new Promise((r) => (releaseLock = r));
        })
        .catch(() => granted(true));
    });
  }

  // What a page refused the set's lock says while it waits for it.
  function waitingNote(on) {
    $("waiting")?.remove();
    if (!on) return;
    const p = document.createElement("p");
    p.id = "waiting";
    p.className = "waiting";
    p.setAttribute("role", "status");
    p.textContent = T.openElsewhere;
    $("client").appendChild(p);
  }

  // --- building the page
  function labelText(text) {
    return mnemonic(text);
  }

  function focusedControl() {
    const i = controls.indexOf(document.activeElement);
    return i;
  }

  function buildControls() {
    const client = $("client");
    T.controls.forEach((c, i) => {
      let el;
      if (c.kind === "label") {
        el = document.createElement("div");
        el.className = "label " + c.name;
        el.textContent = c.name;
      } else if (c.kind === "button") {
        el = document.createElement("button");
        el.className = "button";
        el.textContent = c.caption;
        el.addEventListener("mousedown", (e) => {
          if (BUTTONS[e.button] === undefined) return;
          wakeAudio();
          call("kv_pressed", [i, BUTTONS[e.button]]);
        });
        el.addEventListener("click", () => call("kv_clicked", [i]));
        touchButton(el, i);
      } else if (c.kind === "picture") {
        el = document.createElement("img");
        el.className = "picture";
        el.alt = "";
        el.draggable = false;
        const file = { Image2: "wait_a", Image3: "wait_b", Image4: "failure", Image5: "success" }[c.name];
        if (file) {
          // The pictures are 100, 200 and 300 pixels square: the browser
          // takes the one made for the device pixels shown and draws it
          // down smoothly.
          el.srcset = `pictures/${file}.bmp 100w, pictures/${file}@2x.bmp 200w, pictures/${file}@3x.bmp 300w`;
          el.sizes = "114px";
          el.src = `pictures/${file}.bmp`;
        }
      } else {
        el = document.createElement("div");
        el.className = "list";
        el.tabIndex = 0;
        el.setAttribute("role", "listbox");
        T.listIndex = i;
        el.addEventListener("mouseup", (e) => {
          if (e.button !== 0) return;
          const item = e.target.closest(".entry");
          call("kv_list_clicked", [item ? Number(item.dataset.index) : -1]);
        });
        el.addEventListener("keydown", (e) => {
          const n = el.children.length;
          const at = Number(el.dataset.selected ?? -1);
          const step = Math.max(1, Math.floor(el.clientHeight / (el.firstElementChild?.offsetHeight || 12)) - 1);
          const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: n - 1,
                       PageDown: at + step, PageUp: at - step }[e.key];
          if (to === undefined || n === 0) return;
          e.preventDefault();
          const k = Math.max(0, Math.min(n - 1, at < 0 && e.key === "ArrowUp" ? 0 : to));
          if (k !== at) {
            page.listSelect(k);
            call("kv_list_key_moved", [k]);
          }
        });
      }
      el.id = c.name;
      el.dataset.control = i;
      el.hidden = true;
      if (c.kind === "label" || c.kind === "list") el.addEventListener("mousedown", (e) => e.stopPropagation());
      controls[i] = el;
      client.appendChild(el);
    });
    buildBoardGrid(client);
    const canvas = $("board");
    canvas.addEventListener("mousedown", (e) => {
      if (BUTTONS[e.button] === undefined) return;
      wakeAudio();
      const r = canvas.getBoundingClientRect();
      call("kv_mouse_down", [BUTTONS[e.button], Math.floor(e.clientX - r.left), Math.floor(e.clientY - r.top)]);
    });
    // A touch on the board is a press where it lands: any button counts
    // there, so a long one is the same. The page takes no gesture of it.
    canvas.addEventListener("touchstart", (e) => {
      e.preventDefault();
      if (e.touches.length !== 1) return;
      const t = e.changedTouches[0];
      const r = canvas.getBoundingClientRect();
      call("kv_mouse_down", [BUTTONS[0], Math.floor(t.clientX - r.left), Math.floor(t.clientY - r.top)]);
    }, { passive: false });
    canvas.addEventListener("touchend", (e) => {
      e.preventDefault();
      wakeAudio();
    }, { passive: false });
    client.addEventListener("contextmenu", (e) => e.preventDefault());
  }

  // A button under a finger: a tap is the left button's press and click; a
  // touch held LONG_PRESS_MS is the right button's press (previous and next
  // go to solved problems too) and no click. A finger that slides off
  // clicks nothing, as the mouse released off the button does.
  function touchButton(el, i) {
    let timer = 0;
    let held = false;
    let down = false;
    const stop = () => {
      if (timer) clearTimeout(timer);
      timer = 0;
      down = false;
    };
    el.addEventListener("touchstart", (e) => {
      e.preventDefault();
      if (e.touches.length !== 1) return;
      el.focus({ preventScroll: true });
      down = true;
      held = false;
      timer = setTimeout(() => {
        timer = 0;
        held = true;
        call("kv_pressed", [i, BUTTONS[2]]);
      }, LONG_PRESS_MS);
    }, { passive: false });
    el.addEventListener("touchend", (e) => {
      e.preventDefault();
      wakeAudio();
      if (!down) return;
      stop();
      if (held) return;
      const t = e.changedTouches[0];
      const r = el.getBoundingClientRect();
      if (t && (t.clientX < r.left || t.clientX > r.right || t.clientY < r.top || t.clientY > r.bottom)) return;
      call("kv_pressed", [i, BUTTONS[0]]);
      call("kv_clicked", [i]);
    }, { passive: false });
    el.addEventListener("touchcancel", stop);
  }

  // The grid of points over the board's points wherever the page shows the
  // board: a point's square is one cell about it.
  let gridCell = 0;
  let boardShift = [0, 0];
  function placeGrid() {
    const grid = $("grid");
    if (!grid || !gridCell) return;
    grid.style.left = boardShift[0] + 1.5 * gridCell + "px";
    grid.style.top = boardShift[1] + 1.5 * gridCell + "px";
    grid.style.width = grid.style.height = 15 * gridCell + "px";
  }

  // The board's stop of the Tab order: a grid of the 225 points over the
  // canvas, which the mouse passes through. While it has the focus the
  // arrows move the midend's cursor and Space or Enter places a stone; the
  // raster draws the cursor and the focus mark, so the grid draws nothing.
  function buildBoardGrid(client) {
    const grid = document.createElement("div");
    grid.id = "grid";
    grid.className = "grid";
    grid.tabIndex = 0;
    grid.setAttribute("role", "grid");
    grid.setAttribute("aria-label", T.boardName);
    grid.setAttribute("aria-describedby", "panel-black panel-white");
    for (let y = 1; y <= 15; ++y) {
      const row = document.createElement("div");
      row.setAttribute("role", "row");
      for (let x = 1; x <= 15; ++x) {
        const point = document.createElement("div");
        point.id = `pt-${x}-${y}`;
        point.setAttribute("role", "gridcell");
        row.appendChild(point);
      }
      grid.appendChild(row);
    }
    const KEYS = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3, " ": 4, Enter: 4 };
    grid.addEventListener("keydown", (e) => {
      const key = KEYS[e.key];
      if (key === undefined || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      e.stopPropagation();
      wakeAudio();
      call("kv_board_key", [key]);
    });
    grid.addEventListener("focus", () => call("kv_board_focus", [1]));
    grid.addEventListener("blur", () => call("kv_board_focus", [0]));
    const panels = ["panel-white", "panel-black"].map((id) => {
      const el = document.createElement("div");
      el.id = id;
      el.className = "reader-only";
      return el;
    });
    const live = document.createElement("div");
    live.id = "live";
    live.className = "reader-only";
    live.setAttribute("role", "status");
    live.setAttribute("aria-live", "polite");
    client.append(grid, ...panels, live);
  }

  function closeMenus() {
    document.querySelectorAll(".menu .drop").forEach((d) => (d.hidden = true));
    document.querySelectorAll(".menu .top").forEach((d) => d.classList.remove("open"));
  }

  function buildMenu() {
    const bar = $("menubar");
    const stack = [];
    T.menu.forEach((e) => {
      const { frag, key } = labelText(e.text);
      const item = document.createElement("div");
      item.className = e.depth === 0 ? "top" : "item";
      item.id = "menu-" + e.name;
      item.dataset.key = key || "";
      item.setAttribute("role", e.checkable ? "menuitemcheckbox" : "menuitem");
      // The menu bar's entries are stops of the Tab order; an open menu's
      // items are walked with the arrows.
      item.tabIndex = e.depth === 0 ? 0 : -1;
      const textSpan = document.createElement("span");
      textSpan.className = "text";
      textSpan.appendChild(frag);
      item.appendChild(textSpan);
      if (e.depth === 0) {
        const holder = document.createElement("div");
        holder.className = "menu";
        holder.appendChild(item);
        $("menus").appendChild(holder);
        stack[0] = holder;
      } else {
        stack[e.depth - 1].querySelector(":scope > .drop").appendChild(item);
      }
      if (e.opens) {
        const drop = document.createElement("div");
        drop.className = "drop";
        drop.hidden = true;
        item.classList.add("opens");
        if (e.depth === 0) {
          stack[0].appendChild(drop);
          item.addEventListener("mousedown", (ev) => {
            ev.preventDefault();
            ev.stopPropagation();
            const open = drop.hidden;
            closeMenus();
            if (open) openTop(item, drop);
          });
        } else {
          const holder = document.createElement("div");
          holder.className = "menu sub";
          item.replaceWith(holder);
          holder.appendChild(item);
          holder.appendChild(drop);
          stack[e.depth] = holder;
          holder.addEventListener("mouseenter", () => (drop.hidden = false));
          holder.addEventListener("mouseleave", () => (drop.hidden = true));
          item.addEventListener("click", () => (drop.hidden = !drop.hidden));
        }
      } else {
        if (e.checkable) menuItems[e.name] = item;
        item.addEventListener("mousedown", (ev) => ev.preventDefault());
        item.addEventListener("click", (ev) => {
          ev.stopPropagation();
          closeMenus();
          call("kv_menu", [e.command]);
        });
      }
    });
    function openTop(item, drop) {
      item.classList.add("open");
      drop.hidden = false;
      call("kv_game_menu_opening", []);
    }
    document.addEventListener("mousedown", (e) => {
      if (!e.target.closest(".menu")) closeMenus();
    });
    document.addEventListener("keydown", (e) => {
      if (document.querySelector("dialog[open]")) return;
      const openDrop = document.querySelector(".menu > .drop:not([hidden])");
      if (e.key === "Escape" && openDrop) {
        const open = document.querySelector(".menu > .top.open");
        closeMenus();
        if (open) open.focus({ preventScroll: true });
        e.preventDefault();
        return;
      }
      const k = e.key.toLowerCase();
      if (e.altKey) {
        const top = [...document.querySelectorAll(".menu > .top")].find((t) => t.dataset.key === k);
        if (top) {
          e.preventDefault();
          top.dispatchEvent(new MouseEvent("mousedown", { bubbles: true }));
          if (!top.classList.contains("opens")) top.click();
        }
        return;
      }
      const top = document.activeElement;
      if (!openDrop && top && top.classList.contains("top") &&
          (e.key === "Enter" || e.key === " " || e.key === "ArrowDown")) {
        e.preventDefault();
        top.dispatchEvent(new MouseEvent("mousedown", { bubbles: true }));
        if (!top.classList.contains("opens")) {
          top.click();
          return;
        }
        const first = top.parentElement.querySelector(":scope > .drop .item");
        if (first) first.focus({ preventScroll: true });
        return;
      }
      if (openDrop) {
        const items = [...openDrop.querySelectorAll(".item")].filter((i) => i.offsetParent !== null);
        const hit = items.find((i) => i.dataset.key === k);
        if (hit) {
          e.preventDefault();
          hit.click();
          return;
        }
        const at = items.indexOf(document.activeElement);
        if (e.key === "ArrowDown" || e.key === "ArrowUp") {
          e.preventDefault();
          const n = items.length;
          const to = at < 0 ? 0 : (at + (e.key === "ArrowDown" ? 1 : n - 1)) % n;
          items[to]?.focus({ preventScroll: true });
        } else if ((e.key === "Enter" || e.key === " ") && at >= 0) {
          e.preventDefault();
          items[at].click();
        } else if (e.key === "Tab") {
          e.preventDefault();
        }
      }
    });
  }

  function buildTools() {
    const tools = $("tools");
    const label = document.createElement("label");
    label.textContent = T.set + " ";
    const picker = document.createElement("select");
    picker.id = "set";
    SETS.list.forEach((s) => {
      const o = document.createElement("option");
      o.value = s.name;
      o.textContent = s.title;
      picker.appendChild(o);
    });
    picker.value = set.name;
    picker.addEventListener("change", () => {
      location.search = "?set=" + encodeURIComponent(picker.value);
    });
    label.appendChild(picker);
    const down = document.createElement("button");
    down.id = "download";
    down.textContent = T.download;
    down.addEventListener("click", downloadProgress);
    const up = document.createElement("button");
    up.id = "upload";
    up.textContent = T.upload;
    const file = document.createElement("input");
    file.type = "file";
    file.id = "upload-file";
    file.hidden = true;
    up.addEventListener("click", () => file.click());
    file.addEventListener("change", () => {
      if (file.files[0]) loadProgress(file.files[0]);
      file.value = "";
    });
    const state = document.createElement("span");
    state.id = "save-state";
    state.hidden = true;
    tools.append(state, label, down, up, file);
  }

  function downloadProgress() {
    if (!progressBytes) return;
    const url = URL.createObjectURL(new Blob([progressBytes], { type: "application/octet-stream" }));
    const a = document.createElement("a");
    a.href = url;
    a.download = "kuvela31.DAT";
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // What the game's reader makes of the progress file `bytes` beside the
  // set's collection (in the working folder): { good, solved, why }, why
  // the words of what is wrong. `strict` takes a file only as the game
  // writes it: the game's reader takes any short word for a solve, and a
  // file the player picks may be anything (110 words of junk would solve
  // the whole set); a record of the page's store was written by the game,
  // and is good when the game reads it.
  function checkProgress(bytes, strict) {
    const path = "/checked.DAT";
    mod.FS.writeFile(path, bytes);
    const solved = mod.ccall("kv_check_progress", "number", ["string"], [path]);
    const count = mod._kv_problem_count();
    let why = count < 0 ? T.whyNoCollection : progressFault(bytes, count, strict);
    if (why && strict && mod.ccall("kv_is_collection", "number", ["string"], [path]) === 1) why = T.whyCollection;
    mod.FS.unlink(path);
    if (solved < 0 && !why) why = T.badProgress;
    return { good: solved >= 0 && !why, solved, why };
  }

  const MAX_MARKS = 109;  // the most problems a collection holds
  const SOUND_WORDS = ["--------", "00000000"];
  const MARK_WORDS = ["--------", "\x90\xb3\x89\xf0\x8d\xcf\x82\xdd"];  // unsolved, 正解済み in CP932

  // What is wrong with a progress file's words for a collection of `count`
  // problems, "" when nothing is: the words as the game's reader splits
  // them (CR bytes dropped, the first 0x1A ends the content), each of at
  // most 11 bytes, one for the sound and one a problem; strictly, each as
  // the game writes it, and no more marks than a collection can have.
  function progressFault(bytes, count, strict) {
    const words = splitWords(bytes, MAX_MARKS + 2);
    const needed = strict ? words.length : Math.min(words.length, count + 1);
    for (let k = 0; k < needed; ++k) {
      const w = words[k];
      if (w.length > 11) return fill(T.whyTooLong, k + 1);
      if (!strict) continue;
      if (k === 0 && !SOUND_WORDS.includes(w)) return fill(T.whyNotSound, shownWord(w));
      if (k > 0 && !MARK_WORDS.includes(w)) return fill(T.whyNotMark, k + 1, shownWord(w));
      if (k > MAX_MARKS) return fill(T.whyTooMany, k + 1 + "+", MAX_MARKS + 1);
    }
    if (words.length === 0) return T.whyEmpty;
    if (words.length < count + 1) return fill(T.whyShort, count, count + 1 - words.length);
    return "";
  }

  // The first `most` words of a file (each cut at 12 bytes, as a string of
  // its bytes), or with `most` 0 only how many there are.
  function splitWords(bytes, most) {
    const words = [];
    let count = 0;
    let word = "";
    let inWord = false;
    for (let k = 0; k <= bytes.length && (!most || words.length < most); ++k) {
      const b = k < bytes.length ? bytes[k] : 0x1a;
      if (b === 0x0d) continue;
      if (b === 0x1a || b === 0x20 || (b >= 0x09 && b <= 0x0c)) {
        if (inWord) {
          ++count;
          if (most) words.push(word);
        }
        word = "";
        inWord = false;
        if (b === 0x1a) break;
      } else {
        inWord = true;
        if (most && word.length <= 11) word += String.fromCharCode(b);
      }
    }
    return most ? words : count;
  }

  // A word of a file, whatever it holds, as a message quotes it.
  function shownWord(w) {
    const bytes = Uint8Array.from(w, (c) => c.charCodeAt(0));
    const text = new TextDecoder("shift_jis").decode(bytes).replace(/[\x00-\x1f\x7f]/g, "?");
    return text.length > 12 ? text.slice(0, 12) + "…" : text;
  }

  // A progress file the user picked: kept for this set when it is one as
  // the game writes it for this set's collection and the player agrees,
  // the progress it replaces kept as the backup; the game then starts
  // again on it.
  async function loadProgress(f) {
    // No progress file comes near a megabyte: what is beyond tells nothing.
    const bytes = new Uint8Array(await f.slice(0, 1 << 20).arrayBuffer());
    // Checked by the game's own reader, which is there only while the game
    // runs; a page whose game has ended starts again first.
    if (ended) return void tell(T.loadAfterEnd);
    if (!started) return void tell(T.loadWhileWaiting);
    // Not inside an event (a sound's short wait).
    while (waits > 0) await new Promise((r) => setTimeout(r, 50));
    if (ended) return void tell(T.loadAfterEnd);
    const found = checkProgress(bytes, true);
    if (!found.good) {
      note("load-refused");
      await tell(fill(T.loadRefused, f.name, found.why));
      return;
    }
    const now = checkProgress(mod.FS.readFile("kuvela31.DAT"), false);
    const question = fill(T.loadQuestion, found.solved, now.solved, set.name + BACKUP);
    if (!(await ask(question)) || ended) return;
    // Whatever the game saved goes first, then the replace in one step.
    await saving;
    if (!db) db = await openDb();
    const pairs = progressBytes ? [[set.name + BACKUP, progressBytes]] : [];
    pairs.push([set.name, bytes]);
    const error = await storeWrite("progress", pairs);
    if (error) {
      await tell(fill(T.loadNotStored, causeText(error)));
      return;
    }
    note("loaded");
    location.reload();
  }

  function measure() {
    const dpr = window.devicePixelRatio || 1;
    // The raster draws at the ratio itself, fractional ones too, so the canvas
    // shows its pixels one for one.
    scale = Math.max(1, Math.min(3, dpr));
    touch = navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches;
    document.body.classList.toggle("touch", touch);
    clientWidth = Math.max(1, Math.floor(window.innerWidth));
    // The menu bar's rows are whole pixels high, so the canvas lands on
    // device pixels; a narrow page has its tools on a second row.
    const menuHeight = Math.ceil($("menubar").getBoundingClientRect().height);
    clientHeight = Math.max(1, Math.floor(window.innerHeight) - menuHeight);
    const canvas = $("board");
    canvas.style.width = clientWidth + "px";
    canvas.style.height = clientHeight + "px";
    $("client").style.width = clientWidth + "px";
    $("client").style.height = clientHeight + "px";
  }

  // The page's own stops, before the game's: the menu bar, the set picker,
  // saving and loading the progress.
  function pageStops() {
    return [...document.querySelectorAll(".menu > .top"), $("set"), $("download"), $("upload")]
      .filter((el) => el && !el.hidden);
  }

  // Tab walks the page's stops, then the game's in the midend's order (the
  // board last), then round to the page's again.
  function keyboard() {
    document.addEventListener("keydown", (e) => {
      wakeAudio();
      if (ended || !started || document.querySelector("dialog[open]")) return;
      if (document.querySelector(".menu > .drop:not([hidden])")) return;
      const stops = pageStops();
      const onPage = stops.indexOf(document.activeElement);
      if (e.key === "Tab" && onPage >= 0) {
        e.preventDefault();
        const k = onPage + (e.shiftKey ? -1 : 1);
        if (k < 0) $("grid").focus({ preventScroll: true });
        else if (k >= stops.length) controls[mod._kv_tab_target(-1, 0)]?.focus({ preventScroll: true });
        else stops[k].focus({ preventScroll: true });
        return;
      }
      if (!$("client").contains(document.activeElement) && document.activeElement !== document.body) return;
      const focused = focusedControl();
      if (e.key === "Tab") {
        e.preventDefault();
        const onBoard = document.activeElement === $("grid");
        if (onBoard && !e.shiftKey && stops.length) {
          stops[0].focus({ preventScroll: true });
          return;
        }
        const to = mod._kv_tab_target(focused, e.shiftKey ? 1 : 0);
        if (to >= 0) controls[to]?.focus({ preventScroll: true });
        else if (e.shiftKey && !onBoard && document.activeElement !== document.body && stops.length)
          stops[stops.length - 1].focus({ preventScroll: true });
        else $("grid").focus({ preventScroll: true });
      } else if (e.key === "Enter" && !e.altKey && !e.ctrlKey && !e.shiftKey && !e.metaKey) {
        if (focused >= 0 && T.controls[focused].kind === "button") {
          e.preventDefault();
          call("kv_enter", [focused]);
        }
      }
    });
  }

  // The game chooses the set, as every front end's start does; the page
  // knows where each set's files are.
  function chooseSet(lastSet) {
    const asked = new URLSearchParams(location.search).get("set") || "";
    const name = mod.ccall("kv_choose_set", "string", ["string", "string"], [asked, lastSet || ""]);
    return SETS.list.find((s) => s.name === name) || DEFAULT_SET;
  }

  async function fetchBytes(url) {
    const r = await fetch(url);
    if (!r.ok) return null;
    return new Uint8Array(await r.arrayBuffer());
  }

  // The set played last is kept in the page's store and, for a quick start,
  // also in localStorage (its name and folder), which answers at once.
  const LAST_SET_KEY = "kuvela.lastSet";
  function quickLastSet() {
    try {
      const v = window.localStorage ? localStorage.getItem(LAST_SET_KEY) : null;
      const [name, folder] = (v || "").split("\n");
      return name ? { name, folder: folder || "" } : null;
    } catch (e) {
      return null;
    }
  }

  // What the page asks for at once for a set: its files, its lock, and its
  // stored progress once the lock is held: a page that has to wait for the
  // lock reads the progress again when it gets it, since the page that held
  // it went on saving.
  function askForSet(name, folder, dbReady) {
    const dir = folder ? folder + "/" : "";
    const locked = takeLock(LOCK_PREFIX + name, true);
    return {
      name,
      folder,
      files: Promise.all([fetchBytes(dir + "kuvela31.PZL"), fetchBytes(dir + "kuvela31.DAT")]),
      locked,
      stored: Promise.all([locked, dbReady]).then(([held]) => (held ? storeGet("progress", name) : undefined)),
    };
  }

  // The stored progress checked before the game starts on it (in the set's
  // folder, its collection there). One the game cannot read is kept aside
  // under a key of its own; the set then goes on from the backup when the
  // game reads that, or else starts afresh if the player wants. The
  // progress file the game starts on.
  let afterStart = null;
  async function checkStored(stored, bundled) {
    // The words alone tell a good record, without reading the collection
    // before the game does: the set's first progress file has a word for
    // the sound and one a problem. The game's reader has the last word on
    // one that seems bad.
    const problems = bundled ? splitWords(bundled, 0) - 1 : -1;
    if (problems >= 0 && !progressFault(stored, problems, false)) {
      storedBytes = stored;
      return stored;
    }
    const found = checkProgress(stored, false);
    if (found.good) {
      storedBytes = stored;
      return stored;
    }
    note("stored-damaged", { why: found.why });
    damagedKey = await keepAside(stored);
    // Nothing replaces a record that could not be kept: the game says it
    // cannot read it, as it always has.
    if (!damagedKey) return stored;
    const backup = asBytes(await storeGet("progress", set.name + BACKUP));
    if (backup && checkProgress(backup, false).good) {
      if (!(await storeWrite("progress", [[set.name, backup]]))) storedBytes = backup;
      const key = damagedKey;
      damagedKey = null;
      afterStart = () => tell(fill(T.restored, set.name, found.why, set.name + BACKUP, key));
      note("restored");
      return backup;
    }
    // A backup the game cannot read either is kept aside too, before a save
    // puts another in its place.
    if (backup) await keepAside(backup);
    if (await ask(fill(T.damaged, set.name, found.why, damagedKey))) {
      await startAfresh(bundled);
      return bundled;
    }
    return stored;
  }

  // A damaged record under set.damaged (or .2, .3, ... when that holds
  // another); the key, or null when it could not be kept.
  async function keepAside(bytes) {
    for (let n = 1; n < 100; ++n) {
      const key = set.name + DAMAGED + (n > 1 ? "." + n : "");
      const got = await storeGet("progress", key);
      if (got && got.readFailed) return null;  // what is there is not known
      const there = asBytes(got);
      if (there && sameBytes(there, bytes)) return key;
      if (!there) return (await storeWrite("progress", [[key, bytes]])) ? null : key;
    }
    return null;
  }

  // The set's first progress file in the place of one the game cannot read
  // (kept aside already).
  let bundledBytes = null;
  async function startAfresh(bundled) {
    if (!db) db = await openDb();
    const error = await storeWrite("progress", [[set.name, bundled || bundledBytes]]);
    if (!error) storedBytes = bundled || bundledBytes;
    damagedKey = null;
    note("afresh", { error });
  }

  async function main() {
    // The store, the lock and the set's files are asked for before the
    // module is made: making it sets up its file system at once, while
    // the browser opens the store and fetches beside it.
    const dbReady = openDb().then((opened) => {
      db = opened;
    });
    // The set is known for sure only once the page's store has said which
    // was played last; the page asks for the one it expects (the one in the
    // address, the one played last, or at a first visit the default set)
    // while the module loads, and asks again should the guess be wrong.
    const quick = quickLastSet();
    const asked = new URLSearchParams(location.search).get("set");
    const guess = asked && asked !== (quick && quick.name) ? null : quick || DEFAULT_SET;
    const early = guess ? askForSet(guess.name, guess.folder, dbReady) : null;
    const storedLastSet = quick ? null : dbReady.then(() => storeGet("meta", "lastSet"))
                                                 .then((v) => (typeof v === "string" ? v : null));
    mod = await createKuvela({ print: () => {}, printErr: (t) => console.warn(t) });
    note("module");
    T = JSON.parse(mod.UTF8ToString(mod._kv_texts()));
    // The window's elements but the set's picker are made while the store
    // says which set was played last: a first visit's store is made as it
    // opens, which can take longer than the module.
    document.title = T.title;
    document.documentElement.style.setProperty("--gothic", `"${T.font}"`);
    buildMenu();
    buildControls();
    keyboard();
    set = chooseSet(quick ? quick.name : await storedLastSet);
    let asking = early;
    if (!early || early.name !== set.name || early.folder !== (set.folder || "")) {
      if (early && (await early.locked) && releaseLock) releaseLock();
      asking = askForSet(set.name, set.folder || "", dbReady);
    }
    const files = asking.files;
    const locked = asking.locked;
    let stored = asking.stored;
    const lockName = LOCK_PREFIX + set.name;

    const title = T.titles[set.name] || T.title;
    document.title = title;
    document.body.dataset.set = set.name;
    buildTools();
    measure();
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

    if (!(await locked)) {
      document.body.dataset.state = "refused";
      note("refused");
      const refusal = showBox(T.alreadyRunning, title, [T.ok], [1], 0, 1);
      refusal.then(() => waitingNote(document.body.dataset.state === "refused"));
      await takeLock(lockName, false);
      waitingNote(false);
      const open = document.querySelector("dialog.box[open]");
      if (open) open.querySelector("button").click();
      await refusal;
      stored = dbReady.then(() => storeGet("progress", set.name));
      note("lock-taken");
    }
    document.body.dataset.state = "playing";
    await dbReady;
    storePut("meta", "lastSet", set.name);
    try {
      if (window.localStorage) localStorage.setItem(LAST_SET_KEY, set.name + "\n" + (set.folder || ""));
    } catch (e) {
      // the page's store alone
    }

    const [pzl, bundled] = await files;
    const got = await stored;
    if (got && got.readFailed) {
      // A game on the set's first progress would save over the record the
      // store would not give: nothing starts, and a reload asks again.
      note("store-unread", { error: got.readFailed });
      await tell(fill(T.storeUnread, set.name, got.readFailed));
      page.end();
      return;
    }
    const held = asBytes(got);
    bundledBytes = bundled;
    note("files");
    const dir = "/play/" + set.name;
    mod.FS.mkdir("/play");
    mod.FS.mkdir(dir);
    mod.FS.chdir(dir);
    if (pzl) mod.FS.writeFile("kuvela31.PZL", pzl);
    const dat = held ? await checkStored(held, bundled) : bundled;
    if (dat) mod.FS.writeFile("kuvela31.DAT", dat);
    progressBytes = dat;

    note("start");
    started = true;
    call("kv_start", [clientWidth, clientHeight, scale, touch ? 1 : 0]);
    // The control that has the focus when the window opens; the page never
    // scrolls for it.
    controls[T.firstFocus]?.focus({ preventScroll: true });
    if (afterStart && !ended) afterStart();
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden" && unsaved && !ended) save();
    });
    // The sound after the first board: making the audio context alone can
    // take much of the start-up.
    setTimeout(() => loadWave("kuvela31.wav"), 0);
    const resized = () => {
      const before = [clientWidth, clientHeight, scale, touch].join();
      measure();
      if ([clientWidth, clientHeight, scale, touch].join() !== before)
        call("kv_resize", [clientWidth, clientHeight, scale, touch ? 1 : 0]);
    };
    window.addEventListener("resize", resized);
    // A window moved to a screen of another ratio need not change its size.
    const watchRatio = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener(
        "change", () => {
          resized();
          watchRatio();
        }, { once: true });
    };
    watchRatio();
    // Where the browser tells of the client area's size in device pixels,
    // that covers every change of ratio.
    if (window.ResizeObserver) {
      try {
        new ResizeObserver(resized).observe($("client"), { box: "device-pixel-content-box" });
      } catch (e) {
        // the ratio's media query alone
      }
    }
    if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});
  }

  main().catch((e) => console.error(e));
})();
