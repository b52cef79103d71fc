// A stand-in for file_packager's loader, to try the page without the real build: reports a
// made-up download on Module.setStatus the way the packager does, as a run dependency.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var total = 9 * 1048576;
  var loaded = 0;
  // ?stub=stall stops the download at a third, to look at the bar.
  var stall = /stub=stall/.test(location.search);
  var speed = 600;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('stub-data');
    var step = setInterval(function () {
      loaded = Math.min(stall ? total / 3 : total, loaded + total / (speed / 50));
      Module.setStatus('Downloading data... (' + Math.round(loaded) + '/' + total + ')');
      if (loaded >= total) {
        clearInterval(step);
        Module.setStatus('');
        removeRunDependency('stub-data');
      }
    }, 50);
  });
})();
