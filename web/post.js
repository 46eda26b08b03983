// Runs once the game's script has defined its exports: asking the game's status is safe at
// any moment, answering "not running" until the runtime is up.
(function () {
  const status = Module["_monoride_status"];
  Module["_monoride_status"] = function () {
    return runtimeInitialized ? status() : 0;
  };
  // The status as an object (tests and the page).
  Module["monorideStatus"] = function () {
    return runtimeInitialized ? JSON.parse(UTF8ToString(status())) : { "running": false };
  };
})();
