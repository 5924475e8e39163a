// Progress in the page: SDL's pref path lies under /libsdl, which is kept in
// the browser's storage (IndexedDB). It is read back before the game starts,
// and written out after every durable write of the preference store
// (Module.bhPersist, called where a native build syncs the folder).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof IDBFS === 'undefined' || typeof indexedDB === 'undefined') return;
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('busyhouse-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('busyhouse: saved progress could not be read: ' + err);
    removeRunDependency('busyhouse-storage');
  });
});

(function () {
  var writing = false, again = false;
  function persist() {
    if (typeof IDBFS === 'undefined' || typeof indexedDB === 'undefined') return;
    // One write at a time; a write asked for meanwhile follows it.
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn('busyhouse: progress could not be saved: ' + err);
      Module['bhPersisted'] = (Module['bhPersisted'] || 0) + 1;
      if (again) { again = false; persist(); }
    });
  }
  Module['bhPersist'] = persist;
  // True when every write asked for so far has reached the storage.
  Module['bhStorageIdle'] = function () { return !writing && !again; };
})();
