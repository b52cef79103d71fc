// A stand-in for the game's linked program: instantiates an empty wasm through the page's
// instantiateWasm, then on callMain draws a frame that shows the canvas's box (a 16:9 frame,
// the safe edges) at devicePixelRatio, and answers the page's calls as the game would.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var deps = 0;
  var paused = false;
  var frame = 0;
  window.addRunDependency = function () { deps++; };
  window.removeRunDependency = function () { if (--deps === 0) setTimeout(run, 0); };
  function run() {
    if (deps > 0 || Module.calledRun) return;
    Module.calledRun = true;
    if (Module.onRuntimeInitialized) Module.onRuntimeInitialized();
  }
  (Module.preRun || []).forEach(function (f) { f(); });
  addRunDependency('wasm-instantiate');
  Module.instantiateWasm({}, function () { removeRunDependency('wasm-instantiate'); });
  function draw() {
    var c = Module.canvas;
    var r = c.getBoundingClientRect();
    var dpr = window.devicePixelRatio || 1;
    c.width = Math.round(r.width * dpr);
    c.height = Math.round(r.height * dpr);
    var g = c.getContext('2d');
    g.fillStyle = '#2b3350';
    g.fillRect(0, 0, c.width, c.height);
    g.strokeStyle = '#34d6c9';
    g.lineWidth = 4 * dpr;
    g.strokeRect(2 * dpr, 2 * dpr, c.width - 4 * dpr, c.height - 4 * dpr);
    g.fillStyle = '#f0a23b';
    g.beginPath();
    g.arc(c.width * (0.1 + 0.8 * ((frame % 240) / 240)), c.height * 0.6, 24 * dpr, 0, 7);
    g.fill();
    g.fillStyle = '#eef1f7';
    g.font = 'bold ' + 22 * dpr + 'px Gatebreaker';
    g.fillText('stub ' + Math.round(r.width) + 'x' + Math.round(r.height) + ' css px, dpr ' + dpr +
               (paused ? ', paused' : ''), 20 * dpr, 40 * dpr);
    if (!paused) frame++;
    requestAnimationFrame(draw);
  }
  Module.callMain = function (args) {
    Module.print('stub main ' + JSON.stringify(args));
    requestAnimationFrame(draw);
  };
  Module._gb_web_pause = function () { paused = true; };
  Module._gb_web_back = function () { paused = !paused; return 1; };
  Module._gb_web_sync = function () {};
  Module._gb_web_query = function () { return 0; };
  Module.ccall = function () { return JSON.stringify({ scene: 'Stub', paused: paused, frame: frame }); };
})();
