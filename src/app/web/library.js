// JavaScript the program links in. SDL's sound and its audio callbacks use two of emscripten's
// own helpers that only its (downloading) SDL port would otherwise pull in.
mergeInto(LibraryManager.library, {
  gb_web_link_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  gb_web_link_sdl_helpers: function () {},
});
