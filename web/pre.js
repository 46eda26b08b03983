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
  ENV["XDG_DATA_HOME"] = "/save";
  // A page without storage (the playable ad) keeps the data folder in memory only.
  if (Module["noStorage"]) return;
  addRunDependency("saved data");
  // Every tab of the game shares one IndexedDB: one game at a time reads and writes it, or
  // the tab saved last would write its own older level over the other's. The saved data is
  // read once this tab holds the folder, so it starts from what the other tab saved.
  takeDataFolder(function () {
    FS.mount(IDBFS, {}, "/save");
    FS.syncfs(true, function (error) {
      if (error) console.warn("monoride: saved data could not be read: " + error);
      removeRunDependency("saved data");
    });
  });
});

// The one-game lock of the browser: a Web Lock held for as long as the game runs in this tab
// (the browser lets go of it when the tab closes or crashes). Where another tab holds it,
// the page says so (Module.onDataFolderInUse) and the game starts here once that tab has let
// go. Module.dataFolderLock tells the game: "held", or "none" where the browser has no locks.
function takeDataFolder(start) {
  const NAME = "monoride-saved-data";
  if (typeof navigator == "undefined" || !navigator.locks) {
    Module["dataFolderLock"] = "none";
    start();
    return;
  }
  let started = false;
  function hold() {
    Module["dataFolderLock"] = "held";
    return new Promise(function (release) {
      Module["releaseDataFolder"] = release;
      started = true;
      start();
    });
  }
  // A page the browser gives no locks (some sandboxed frames) plays without one.
  function without() {
    if (started) return;
    started = true;
    Module["dataFolderLock"] = "none";
    start();
  }
  navigator.locks.request(NAME, { ifAvailable: true }, function (lock) {
    if (lock) return hold();
    if (Module["onDataFolderInUse"]) Module["onDataFolderInUse"]();
    navigator.locks.request(NAME, function () {
      if (Module["onDataFolderFree"]) Module["onDataFolderFree"]();
      return hold();
    }).catch(without);
    return null;
  }).catch(without);
}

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
    if (Module["noStorage"]) return;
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
// Once its last writes are in IndexedDB the folder is free for a game in another tab.
Module["onExit"] = (function (previous) {
  return function (code) {
    Module["exited"] = true;
    Module["exitCode"] = code;
    if (previous) previous(code);
    const release = Module["releaseDataFolder"];
    if (release) Module["dataFolderSynced"]().then(function () { release(); });
  };
})(Module["onExit"]);

// Browsers ignore (and complain about) cancelling an event that cannot be cancelled, such as
// touchcancel: the libraries' handlers cancel only what can be.
(function () {
  if (typeof Event == "undefined" || Event.prototype.monorideCancelable) return;
  const preventDefault = Event.prototype.preventDefault;
  Event.prototype.preventDefault = function () {
    if (this.cancelable) preventDefault.call(this);
  };
  Event.prototype.monorideCancelable = true;
})();

// The sound library asks for a ScriptProcessorNode, which browsers have deprecated (and warn
// about). Where the page may use an AudioWorklet (a secure page), it gets a node of the same
// shape that plays through one: the library's mixing callback fills buffers on the page's
// thread a few ahead, and the worklet plays them out in order.
(function () {
  if (typeof AudioContext == "undefined" || typeof AudioWorkletNode == "undefined") return;
  const PLAYER = "class MonoridePlayer extends AudioWorkletProcessor {" +
    "constructor() { super(); this.queue = []; this.at = 0;" +
    "  this.port.onmessage = (e) => { this.queue.push(e.data); }; }" +
    "process(inputs, outputs) { const out = outputs[0]; let done = 0;" +
    "  for (let i = 0; i < out[0].length; ++i) {" +
    "    const chunk = this.queue[0]; if (!chunk) break;" +
    "    for (let c = 0; c < out.length; ++c) out[c][i] = chunk[Math.min(c, chunk.length - 1)][this.at];" +
    "    if (++this.at == chunk[0].length) { this.queue.shift(); this.at = 0; ++done; } }" +
    "  if (done) this.port.postMessage(done); return true; } }" +
    "registerProcessor('monoride-player', MonoridePlayer);";
  const original = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (size, inputs, channels) {
    const context = this;
    if (!context.audioWorklet || inputs) return original.apply(context, arguments);
    const ahead = 3;
    let queued = 0;
    let worklet = null;
    let destination = null;
    let timer = 0;
    const node = {
      onaudioprocess: null,
      connect: function (target) {
        destination = target;
        if (worklet) worklet.connect(target);
      },
      disconnect: function () {
        destination = null;
        clearInterval(timer);
        if (worklet) worklet.disconnect();
      },
    };
    function pump() {
      while (worklet && node.onaudioprocess && queued < ahead && context.state === "running") {
        const data = [];
        for (let c = 0; c < channels; ++c) data.push(new Float32Array(size));
        node.onaudioprocess({ outputBuffer: { numberOfChannels: channels, getChannelData: function (c) { return data[c]; } } });
        worklet.port.postMessage(data, data.map(function (d) { return d.buffer; }));
        ++queued;
      }
    }
    // Where the worklet cannot load (some pages opened from a file), the library's own node.
    function fallBack() {
      const processor = original.call(context, size, 0, channels);
      processor.onaudioprocess = function (e) { if (node.onaudioprocess) node.onaudioprocess(e); };
      node.connect = function (target) { processor.connect(target); };
      node.disconnect = function () { processor.disconnect(); };
      if (destination) processor.connect(destination);
    }
    context.audioWorklet.addModule("data:text/javascript," + encodeURIComponent(PLAYER)).then(function () {
      worklet = new AudioWorkletNode(context, "monoride-player", { numberOfInputs: 0, outputChannelCount: [channels] });
      worklet.port.onmessage = function (e) { queued -= e.data; pump(); };
      if (destination) worklet.connect(destination);
      timer = setInterval(pump, Math.max(4, 250 * size / context.sampleRate));
      pump();
    }, fallBack);
    return node;
  };
})();
