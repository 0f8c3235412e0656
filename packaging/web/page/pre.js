// The page's side of the game, run before main (emscripten's --pre-js):
//   - the save folder /save lives in IndexedDB: read in before main, written back after every
//     save the game makes (strongboxFlush), one IndexedDB transaction per copy, in turn;
//   - the game's code is compiled as it streams in, from a fetch the page began (index.html);
//   - the remote values are fetched from the page's own server (/fetched/remote-config.json),
//     holding the start only while no last good copy of them would serve instead;
//   - the sound starts on the first touch (browsers hold audio until a gesture);
//   - storage the browser refuses or that is full is told to the player once; play goes on.
// Tests and the benchmark read Module.strongbox: flushes (and each one's milliseconds), the first
// frame's time, the scene shown, where the remote values came from ('server', 'last good',
// 'timeout', 'offline') and whether a late copy of them was kept (lateRemote).
var Module = typeof Module !== 'undefined' ? Module : {};
Module.strongbox = {flushes: 0, flushMs: [], flushing: false, saveRefused: null, firstFrameMs: null, scene: '', remote: 'none',
                    lateRemote: false};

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

  // A save made while a copy is on its way follows it in the next copy. A copy that fails (the
  // storage is full, or refused) is told once; later saves still try, in case room was made.
  Module.strongboxFlush = function () {
    if (state.flushing) { flushAgain = true; return; }
    state.flushing = true;
    var began = performance.now();
    FS.syncfs(false, function (err) {
      state.flushing = false;
      if (err) refused(err);
      else { state.flushes++; state.flushMs.push(performance.now() - began); }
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
  var link = new URLSearchParams(location.search);
  var linkArgs = [];
  if (link.get('scene')) linkArgs.push('--scene', link.get('scene'));
  if (link.has('autoplay')) linkArgs.push('--autoplay');
  Module.strongboxLinkArgs = linkArgs.join('\n');

  // Asked for as soon as the page has the game's script, while the game itself downloads. The
  // start waits for the server only while nothing better serves: on a first visit for up to
  // RemoteWaitMs, but once a last good copy was kept by an earlier visit, not beyond the moment
  // everything else is ready. A copy that comes after the start is kept for the next one.
  var RemoteWaitMs = 3000;
  var LastGoodRemote = '/save/remote-config.last-good.json';
  var remoteText = typeof fetch === 'function' ? fetch('remote-config.json', {cache: 'no-store'}).then(function (r) {
    if (!r.ok) throw new Error('HTTP ' + r.status);
    return r.text();
  }) : Promise.reject(new Error('no fetch'));
  remoteText.catch(function () {});
  var waiting = 0;  // run dependencies not yet met, as emscripten counts them
  var startWithout = null;  // set once the remote values are all the start waits for
  var previousMonitor = Module.monitorRunDependencies;
  Module.monitorRunDependencies = function (left) {
    waiting = left;
    if (left === 1 && startWithout) startWithout();
    if (previousMonitor) previousMonitor(left);
  };

  function writeRemote(text) {
    FS.mkdirTree('/fetched');
    FS.writeFile('/fetched/remote-config.json', text);
  }

  function fetchRemote(saveRead) {
    var dep = 'strongbox-remote';
    addRunDependency(dep);
    var done = false;
    function finish(how) { if (!done) { done = true; state.remote = how; removeRunDependency(dep); } }
    var timer = setTimeout(function () { finish('timeout'); }, RemoteWaitMs);
    remoteText.then(function (text) {
      writeRemote(text);  // read by the start if it has not yet begun
      if (!done) {
        clearTimeout(timer);
        finish('server');
      } else if (Module.calledRun) {
        Module.ccall('strongbox_keep_remote', null, [], []);
        state.lateRemote = true;
      }
    }).catch(function () { clearTimeout(timer); finish('offline'); });
    saveRead.then(function () {
      if (done || !FS.analyzePath(LastGoodRemote).exists) return;
      startWithout = function () { clearTimeout(timer); finish('last good'); };
      if (waiting === 1) startWithout();
    });
  }

  // The save folder read in from IndexedDB; the promise tells when (refused storage included).
  function mountSave() {
    FS.mkdir('/save');
    var dep = 'strongbox-save';
    addRunDependency(dep);
    return new Promise(function (read) {
      try {
        FS.mount(IDBFS, {}, '/save');
        FS.syncfs(true, function (err) {
          if (err) refused(err);
          removeRunDependency(dep);
          read();
        });
      } catch (e) {
        refused(e);
        removeRunDependency(dep);
        read();
      }
    });
  }

  // The game's code, compiled as it streams in from the fetch the page began before this script
  // (index.html), else fetched here; a host that serves it without its type is read whole.
  Module.instantiateWasm = function (imports, receive) {
    function whole() {
      return fetch('strongbox.wasm', {credentials: 'same-origin'}).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      }).then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }
    var made = Module.strongboxCode && WebAssembly.instantiateStreaming
      ? WebAssembly.instantiateStreaming(Module.strongboxCode, imports).catch(whole) : whole();
    made.then(function (result) { receive(result.instance, result.module); }).catch(function (e) {
      console.error('the game cannot start: ' + e);
      if (Module.strongboxNotice) Module.strongboxNotice('The game could not be loaded (' + e.message + '). Reload the page to try again.');
    });
    return {};
  };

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
    // The game's variables of the desktop's environment come from the link for measurements
    // (?STRONGBOX_PARTIAL_FRAMES=0, ?STRONGBOX_MSAA=0).
    link.forEach(function (value, key) { if (key.indexOf('STRONGBOX_') === 0) ENV[key] = value; });
    // Frames draw only what changed: the drawing buffer must keep the last frame's picture
    // (unless every frame is drawn whole).
    // The renderer uses no WebGL extension: none is switched on (each costs the start a call
    // into the GPU process).
    if (typeof EGL !== 'undefined') {
      EGL.contextAttributes.preserveDrawingBuffer = ENV.STRONGBOX_PARTIAL_FRAMES !== '0';
      EGL.contextAttributes.enableExtensionsByDefault = false;
    }
    fetchRemote(mountSave());
  }].concat(Module.preRun || []);
})();
