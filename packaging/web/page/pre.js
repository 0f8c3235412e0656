// The page's side of the game, run before main (emscripten's --pre-js):
//   - the save folder /save lives in IndexedDB: read in before main, written back after every
//     save the game makes (strongboxFlush), one IndexedDB transaction per copy, in turn;
//   - the remote values are fetched from the page's own server (/fetched/remote-config.json);
//   - the sound starts on the first touch (browsers hold audio until a gesture);
//   - storage the browser refuses or that is full is told to the player once; play goes on.
// Tests and the benchmark read Module.strongbox: flushes, firstFrameMs, scene.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.strongbox = {flushes: 0, flushing: false, saveRefused: null, firstFrameMs: null, scene: '', remote: 'none'};

(function () {
  var state = Module.strongbox;
  var flushAgain = false;
  var told = false;

  function tellOnce(text) {
    if (told) return;
    told = true;
    if (Module.strongboxNotice) Module.strongboxNotice(text);
  }

  function refused(why) {
    state.saveRefused = String(why && why.message || why);
    console.warn('save: the browser does not keep it: ' + state.saveRefused);
    tellOnce('This browser is not keeping your progress (' + (why && why.name || 'storage refused') +
             '). You can play on; progress made now may not be there next time.');
  }

  Module.strongboxFlush = function () {
    if (state.saveRefused) return;
    if (state.flushing) { flushAgain = true; return; }
    state.flushing = true;
    FS.syncfs(false, function (err) {
      state.flushing = false;
      if (err) return refused(err);
      state.flushes++;
      if (flushAgain) { flushAgain = false; Module.strongboxFlush(); }
    });
  };

  // The browser's calls into the game run below the game's own frames, which stay where main
  // left them when the loop began (WebRunner.cpp).
  var keptStack = 0;
  Module.strongboxKeepStack = function (sp) { keptStack = sp; };
  function keepStack() { if (keptStack && stackSave() > keptStack) stackRestore(keptStack); }
  Module.postRun = [keepStack].concat(Module.postRun || []);
  Module.preMainLoop = keepStack;

  Module.strongboxFirstFrame = function () {
    state.firstFrameMs = performance.now();
    if (Module.strongboxShown) Module.strongboxShown();
  };
  Module.strongboxScene = function (name) { state.scene = name; };
  Module.strongboxStartScene = new URLSearchParams(location.search).get('scene') || '';

  function fetchRemote() {
    var dep = 'strongbox-remote';
    addRunDependency(dep);
    var done = false;
    function finish(how) { if (!done) { done = true; state.remote = how; removeRunDependency(dep); } }
    // A slow server never holds the game up for long: the last good copy serves instead.
    var timer = setTimeout(function () { finish('timeout'); }, 3000);
    fetch('remote-config.json', {cache: 'no-store'}).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.text();
    }).then(function (text) {
      if (done) return;
      FS.mkdirTree('/fetched');
      FS.writeFile('/fetched/remote-config.json', text);
      clearTimeout(timer);
      finish('server');
    }).catch(function () { clearTimeout(timer); finish('offline'); });
  }

  function mountSave() {
    FS.mkdir('/save');
    var dep = 'strongbox-save';
    addRunDependency(dep);
    try {
      FS.mount(IDBFS, {}, '/save');
      FS.syncfs(true, function (err) {
        if (err) refused(err);
        removeRunDependency(dep);
      });
    } catch (e) {
      refused(e);
      removeRunDependency(dep);
    }
  }

  // Chrome lets audio start on a touch's end (a start is not yet a gesture to it).
  function unlockAudio() {
    var sdl = Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchend', 'pointerup', 'keydown', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, unlockAudio, {capture: true, passive: true});
  });

  // A tab hidden, closed or frozen writes back what is not yet written.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && typeof FS !== 'undefined' && Module.calledRun) Module.strongboxFlush();
  });

  Module.preRun = [function () {
    // Frames draw only what changed: the drawing buffer must keep the last frame's picture.
    if (typeof EGL !== 'undefined') EGL.contextAttributes.preserveDrawingBuffer = true;
    mountSave();
    fetchRemote();
  }].concat(Module.preRun || []);
})();
