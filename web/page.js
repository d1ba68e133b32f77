// SPDX-License-Identifier: MIT
// The page around the game: the controls as page elements at the bounds the
// midend gives, the board's canvas, the menu, message boxes, the stone
// sound, the progress file in IndexedDB, the single-copy guard (Web Locks)
// and the choice of the set. web_window.cpp calls the functions of
// `kuvelaPage`; the page forwards its events to the kv_* exports.
"use strict";

(() => {
  const MENU_HEIGHT = 20;  // CSS pixels, whole, so the canvas lands on device pixels
  const DB_NAME = "kuvela";
  const LOCK_PREFIX = "Kuvela30:";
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
  let running = false;    // a call into the game waits for the page (a box, a sound)
  let boxesOpen = 0;
  let soundWaiting = false;
  let queue = [];
  let timerId = 0;
  let scale = 1;
  let clientWidth = 0, clientHeight = 0;
  let releaseLock = null;
  let progressBytes = null;
  const controls = [];
  const menuItems = {};
  const log = [];
  window.kuvelaLog = log;  // what reached the screen and the speakers, in order

  const $ = (id) => document.getElementById(id);
  const note = (what, extra) => log.push(Object.assign({ what, t: performance.now() }, extra || {}));

  // --- calls into the game, one at a time as the desktop's message loop
  // delivers them: an event that comes while the game waits for a sound
  // waits too; beneath an open box only the reveal's tick runs.
  function call(name, args, isTick) {
    if (ended || !started) return undefined;
    if (running) {
      if (boxesOpen > 0 && !soundWaiting) {
        // The box's own loop delivers the tick: a call of its own, which
        // never waits (the sound inside it starts and goes on).
        if (isTick) {
          try {
            mod["_" + name](...args);
          } catch (e) {
            finished(e);
          }
        }
        return undefined;
      }
      if (isTick && queue.some((q) => q.isTick)) return undefined;
      queue.push({ name, args, isTick });
      return undefined;
    }
    return invoke(name, args);
  }

  function invoke(name, args) {
    let r;
    try {
      r = mod.ccall(name, "number", args.map(() => "number"), args);
    } catch (e) {
      finished(e);
      return undefined;
    }
    if (r && typeof r.then === "function") {
      running = true;
      document.body.dataset.busy = "yes";
      r.then(() => finished(null), finished).finally(() => {
        running = false;
        document.body.dataset.busy = "";
        drain();
      });
      return undefined;
    }
    return r;
  }

  function finished(e) {
    if (!e) return;
    if (e && (e.name === "ExitStatus" || e.status === 0)) return;  // the game ended
    console.error(e);
  }

  function drain() {
    while (!running && queue.length && !ended) {
      const q = queue.shift();
      invoke(q.name, q.args);
    }
  }

  // --- what the game shows (called from web_window.cpp)
  const page = {
    caption(i, text) {
      const el = controls[i];
      if (el) el.textContent = text;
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
      grid.style.left = grid.style.top = 1.5 * cell + "px";
      grid.style.width = grid.style.height = 15 * cell + "px";
    },
    bounds(i, left, top, width, height) {
      const el = controls[i];
      if (!el) return;
      el.style.left = left + "px";
      el.style.top = top + "px";
      el.style.width = width < 0 ? "auto" : Math.max(width, 0) + "px";
      el.style.height = Math.max(height, 0) + "px";
    },
    visible(i, on) {
      const el = controls[i];
      if (el) el.hidden = !on;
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
    list(entries, selected) {
      const list = controls[T.listIndex];
      if (entries !== null) {
        list.replaceChildren();
        const lines = entries.split("\n");
        lines.pop();
        lines.forEach((text, k) => {
          const item = document.createElement("div");
          item.className = "entry";
          item.textContent = text;
          item.dataset.index = k;
          list.appendChild(item);
        });
      }
      list.querySelectorAll(".entry.selected").forEach((e) => e.classList.remove("selected"));
      const item = list.children[selected];
      if (item) {
        item.classList.add("selected");
        list.dataset.selected = selected;
        if (!list.hidden) item.scrollIntoView({ block: "nearest" });
      } else {
        list.dataset.selected = -1;
      }
    },
    board(bytes, width, height) {
      const canvas = $("board");
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      const image = new ImageData(width, height);
      const from = new Uint32Array(bytes.buffer, bytes.byteOffset, width * height);
      const to = new Uint32Array(image.data.buffer);
      // 0xAARRGGBB words as the raster keeps them; the canvas takes R, G, B, A bytes.
      for (let k = 0; k < from.length; ++k) {
        const p = from[k];
        to[k] = (p & 0xff00ff00) | ((p >>> 16) & 0xff) | ((p & 0xff) << 16);
      }
      canvas.getContext("2d").putImageData(image, 0, 0);
      note("board");
    },
    help() {
      window.open("Kuvela31.html", "kuvela-help");
    },
    progress(bytes) {
      progressBytes = bytes;
      storePut("progress", set.name, bytes);
      note("saved");
    },
    end() {
      ended = true;
      if (timerId) clearInterval(timerId);
      timerId = 0;
      if (releaseLock) releaseLock();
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
      $("client").appendChild(p);
      note("ended");
    },
    box(text, caption, labels, answers, defaultIndex, dismissed) {
      boxesOpen++;
      return showBox(text, caption, labels, answers, defaultIndex, dismissed).finally(() => {
        boxesOpen--;
      });
    },
    async wave(file, wait) {
      if (soundPlaying) return;
      if (!wait) {
        playSound(file);
        return;
      }
      soundWaiting = true;
      try {
        // The stone just drawn reaches the screen first, as the desktop's
        // repaint does before its sound; a page in the background paints
        // no frame, so the wait for one has a limit.
        await Promise.race([new Promise((r) => requestAnimationFrame(() => r())),
                            new Promise((r) => setTimeout(r, 100))]);
        await playSound(file);
      } finally {
        soundWaiting = false;
      }
    },
  };
  window.kuvelaPage = page;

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
      row.children[defaultIndex]?.focus();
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
      const req = indexedDB.open(DB_NAME, 1);
      req.onupgradeneeded = () => {
        req.result.createObjectStore("progress");
        req.result.createObjectStore("meta");
      };
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => resolve(null);
      req.onblocked = () => resolve(null);
    });
  }

  function storeGet(store, key) {
    return new Promise((resolve) => {
      if (!db) return resolve(undefined);
      try {
        const req = db.transaction(store, "readonly").objectStore(store).get(key);
        req.onsuccess = () => resolve(req.result);
        req.onerror = () => resolve(undefined);
      } catch (e) {
        resolve(undefined);
      }
    });
  }

  function storePut(store, key, value) {
    return new Promise((resolve) => {
      if (!db) return resolve(false);
      try {
        const tx = db.transaction(store, "readwrite", { durability: "strict" });
        tx.objectStore(store).put(value, key);
        tx.oncomplete = () => resolve(true);
        tx.onerror = tx.onabort = () => resolve(false);
      } catch (e) {
        resolve(false);
      }
    });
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
      } else if (c.kind === "picture") {
        el = document.createElement("img");
        el.className = "picture";
        el.alt = "";
        el.draggable = false;
        const file = { Image2: "wait_a", Image3: "wait_b", Image4: "failure", Image5: "success" }[c.name];
        if (file) {
          el.srcset = `pictures/${file}.bmp 1x, pictures/${file}@2x.bmp 2x, pictures/${file}@3x.bmp 3x`;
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
          const step = Math.max(1, Math.floor(el.clientHeight / 12) - 1);
          const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: n - 1,
                       PageDown: at + step, PageUp: at - step }[e.key];
          if (to === undefined || n === 0) return;
          e.preventDefault();
          const k = Math.max(0, Math.min(n - 1, at < 0 && e.key === "ArrowUp" ? 0 : to));
          if (k !== at) {
            page.list(null, k);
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
    client.addEventListener("contextmenu", (e) => e.preventDefault());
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
        if (open) open.focus();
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
        if (first) first.focus();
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
          items[to]?.focus();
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
    tools.append(label, down, up, file);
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

  // A progress file the user picked: kept for this set when the game can
  // read it beside this set's collection, and the game starts again on it.
  async function loadProgress(f) {
    const bytes = new Uint8Array(await f.arrayBuffer());
    // Checked by the game's own reader, which is there while the game runs
    // and is not inside an event (a sound's short wait); a page whose game
    // has ended starts again first.
    if (!mod || !started || ended || running) return;
    const path = "/loaded.DAT";
    mod.FS.writeFile(path, bytes);
    const ok = mod.ccall("kv_check_progress", "number", ["string"], [path]) === 1;
    mod.FS.unlink(path);
    if (!ok) {
      boxesOpen++;
      await showBox(T.badProgress, T.boxCaption, [T.ok], [1], 0, 1);
      boxesOpen--;
      return;
    }
    await storePut("progress", set.name, bytes);
    note("loaded");
    location.reload();
  }

  function measure() {
    const dpr = window.devicePixelRatio || 1;
    // The raster draws at the ratio itself, fractional ones too, so the canvas
    // shows its pixels one for one.
    scale = Math.max(1, Math.min(3, dpr));
    clientWidth = Math.max(1, Math.floor(window.innerWidth));
    clientHeight = Math.max(1, Math.floor(window.innerHeight) - MENU_HEIGHT);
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
        if (k < 0) $("grid").focus();
        else if (k >= stops.length) controls[mod._kv_tab_target(-1, 0)]?.focus();
        else stops[k].focus();
        return;
      }
      if (!$("client").contains(document.activeElement) && document.activeElement !== document.body) return;
      const focused = focusedControl();
      if (e.key === "Tab") {
        e.preventDefault();
        const onBoard = document.activeElement === $("grid");
        if (onBoard && !e.shiftKey && stops.length) {
          stops[0].focus();
          return;
        }
        const to = mod._kv_tab_target(focused, e.shiftKey ? 1 : 0);
        if (to >= 0) controls[to]?.focus();
        else if (e.shiftKey && !onBoard && document.activeElement !== document.body && stops.length)
          stops[stops.length - 1].focus();
        else $("grid").focus();
      } else if (e.key === "Enter" && !e.altKey && !e.ctrlKey && !e.shiftKey && !e.metaKey) {
        if (focused >= 0 && T.controls[focused].kind === "button") {
          e.preventDefault();
          call("kv_enter", [focused]);
        }
      }
    });
  }

  function chooseSet(lastSet) {
    const asked = new URLSearchParams(location.search).get("set");
    const named = (name) => SETS.list.find((s) => s.name === name);
    return named(asked) || named(lastSet) || DEFAULT_SET;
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

  // What the page asks for at once for a set: its files, its progress and
  // its lock.
  function askForSet(name, folder, dbReady) {
    const dir = folder ? folder + "/" : "";
    return {
      name,
      folder,
      files: Promise.all([
        fetchBytes(dir + "kuvela31.PZL"),
        dbReady.then(() => storeGet("progress", name)),
        fetchBytes(dir + "kuvela31.DAT"),
      ]),
      locked: takeLock(LOCK_PREFIX + name, true),
    };
  }

  async function main() {
    const modReady = createKuvela({ print: () => {}, printErr: (t) => console.warn(t) });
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
    const storedLastSet = quick ? null : dbReady.then(() => storeGet("meta", "lastSet"));
    mod = await modReady;
    note("module");
    T = JSON.parse(mod.UTF8ToString(mod._kv_texts()));
    set = chooseSet(quick ? quick.name : await storedLastSet);
    let asking = early;
    if (!early || early.name !== set.name || early.folder !== (set.folder || "")) {
      if (early && (await early.locked) && releaseLock) releaseLock();
      asking = askForSet(set.name, set.folder || "", dbReady);
    }
    const files = asking.files;
    const locked = asking.locked;
    const lockName = LOCK_PREFIX + set.name;

    document.title = T.title;
    document.documentElement.style.setProperty("--gothic", `"${T.font}"`);
    document.body.dataset.set = set.name;
    buildMenu();
    buildTools();
    buildControls();
    keyboard();
    measure();
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

    if (!(await locked)) {
      document.body.dataset.state = "refused";
      note("refused");
      const refusal = showBox(T.alreadyRunning, T.title, [T.ok], [1], 0, 1);
      await takeLock(lockName, false);
      const open = document.querySelector("dialog.box[open]");
      if (open) open.querySelector("button").click();
      await refusal;
    }
    document.body.dataset.state = "playing";
    await dbReady;
    storePut("meta", "lastSet", set.name);
    try {
      if (window.localStorage) localStorage.setItem(LAST_SET_KEY, set.name + "\n" + (set.folder || ""));
    } catch (e) {
      // the page's store alone
    }

    const [pzl, stored, bundled] = await files;
    note("files");
    const dir = "/play/" + set.name;
    mod.FS.mkdir("/play");
    mod.FS.mkdir(dir);
    if (pzl) mod.FS.writeFile(dir + "/kuvela31.PZL", pzl);
    const dat = stored instanceof Uint8Array ? stored : stored ? new Uint8Array(stored) : bundled;
    if (dat) mod.FS.writeFile(dir + "/kuvela31.DAT", dat);
    progressBytes = dat;
    mod.FS.chdir(dir);

    note("start");
    started = true;
    call("kv_start", [clientWidth, clientHeight, scale]);
    // The control that has the focus when the window opens.
    controls[T.firstFocus]?.focus();
    // The sound after the first board: making the audio context alone can
    // take much of the start-up.
    setTimeout(() => loadWave("kuvela31.wav"), 0);
    const resized = () => {
      const before = [clientWidth, clientHeight, scale].join();
      measure();
      if ([clientWidth, clientHeight, scale].join() !== before)
        call("kv_resize", [clientWidth, clientHeight, scale]);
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
