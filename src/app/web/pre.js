// The game's part of the page's Module (the page sets the rest): the data folder kept in the
// browser's storage and read from it before main runs, its copy synced after every save, and
// the page's focus handed to the game the moment it changes.
Module['preRun'] = Module['preRun'] || [];
if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('gb-data');
  FS.syncfs(true, function (err) {
    if (err) Module['gbStorageError'] = String(err);
    removeRunDependency('gb-data');
  });
});

// One sync at a time; writes made while one runs go in the next.
(function () {
  var syncing = false;
  var again = false;
  Module['gbSyncStorage'] = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) Module['ccall']('gb_web_storage_failed', null, ['string'], [String(err)]);
      if (again) {
        again = false;
        Module['gbSyncStorage']();
      }
    });
  };
})();

// A hidden page gets no animation frames, so the pause is applied in the event itself.
Module['gbListenToPage'] = function () {
  if (Module['gbStorageError'])
    Module['ccall']('gb_web_storage_failed', null, ['string'], [Module['gbStorageError']]);
  document.addEventListener('visibilitychange', function () {
    Module['_gb_web_focus'](document.hidden ? 0 : 1);
  });
  window.addEventListener('blur', function () { Module['_gb_web_focus'](0); });
  window.addEventListener('focus', function () { Module['_gb_web_focus'](1); });
};
