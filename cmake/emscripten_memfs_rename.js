// SPDX-License-Identifier: MIT
// Linked into every program of the browser build (--pre-js, see
// cmake/Emscripten.cmake). emscripten 3.1.6's in-memory file system (MEMFS,
// and IDBFS, which keeps MEMFS in the browser's storage) leaves the file a
// rename replaces in its table of names: once the new file is removed, the
// name still finds the old one, so a file replaced crash-safely (written
// beside it, renamed over it) and then deleted comes back. The play
// folder's upgrade journal is such a file. Here the replaced file leaves the
// table too, as later emscripten versions do it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof MEMFS === 'undefined' || !MEMFS.ops_table) return;
  var ops = MEMFS.ops_table.dir.node;
  var rename = ops.rename;
  ops.rename = function (oldNode, newDir, newName) {
    var replaced = null;
    try {
      replaced = FS.lookupNode(newDir, newName);
    } catch (e) {
      // nothing there yet
    }
    rename(oldNode, newDir, newName);
    if (replaced && replaced !== oldNode) FS.hashRemoveNode(replaced);
  };
});
