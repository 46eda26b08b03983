// Runs before the game starts in the browser: the saved data folder backed by IndexedDB, and
// the command line from the page's address (index.html?args=--level%203).
Module["arguments"] = Module["arguments"] || (function () {
  if (typeof location == "undefined") return [];
  const args = new URLSearchParams(location.search).get("args");
  return args ? args.trim().split(/\s+/).filter(Boolean) : [];
})();

Module["preRun"] = [].concat(Module["preRun"] || [], function () {
  // The game's data folder is $XDG_DATA_HOME/monoride: /save/monoride.
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  ENV["XDG_DATA_HOME"] = "/save";
  addRunDependency("saved data");
  FS.syncfs(true, function (error) {
    if (error) console.warn("monoride: saved data could not be read: " + error);
    removeRunDependency("saved data");
  });
});

// Copies the folder to IndexedDB after a write. One copy runs at a time; writes made while it
// runs are copied by one more copy right after it.
(function () {
  let running = false;
  let again = false;
  let waiters = [];
  function run() {
    running = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.warn("monoride: saved data could not be written: " + error);
      if (again) {
        run();
        return;
      }
      running = false;
      const done = waiters;
      waiters = [];
      done.forEach(function (f) { f(error); });
    });
  }
  Module["syncDataFolder"] = function () {
    if (running) again = true;
    else run();
  };
  // Resolves once everything written so far is in IndexedDB (tests and the page use it).
  Module["dataFolderSynced"] = function () {
    return new Promise(function (resolve) {
      if (!running) resolve(null);
      else waiters.push(resolve);
    });
  };
})();

// The game has quit (its last frame stays on the canvas): Module.exited and Module.exitCode
// tell the page and its tests.
Module["onExit"] = (function (previous) {
  return function (code) {
    Module["exited"] = true;
    Module["exitCode"] = code;
    if (previous) previous(code);
  };
})(Module["onExit"]);
