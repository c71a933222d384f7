// The game's data folder (its save, log and analytics) in the browser's IndexedDB: IDBFS mounted on
// /data before main runs, loaded from the browser first, written back after each save (the game calls
// Module.rrPersist) and when the tab goes out of sight. Without IndexedDB (some private windows) the
// game runs on a folder in memory and says so once.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  ENV["XDG_DATA_HOME"] = "/data";
  FS.mkdir("/data");
  try {
    FS.mount(IDBFS, {}, "/data");
  } catch (e) {
    console.warn("rigrumble: no browser storage, progress lasts until the page closes (" + e + ")");
    return;
  }
  addRunDependency("rr-storage");
  FS.syncfs(true, function (err) {
    if (err) {
      console.warn("rigrumble: the saved progress could not be read from the browser (" + err + ")");
    }
    Module["rrStorageReady"] = true;
    removeRunDependency("rr-storage");
  });
});

(function () {
  var writing = false;
  var again = false;
  Module["rrPersisted"] = 0;
  Module["rrPersist"] = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) {
        console.warn("rigrumble: the progress could not be stored in the browser (" + err + ")");
      } else {
        Module["rrPersisted"]++;
      }
      if (again) {
        again = false;
        Module["rrPersist"]();
      }
    });
  };
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden" && Module["rrStorageReady"]) {
      Module["rrPersist"]();
    }
  });
})();
