// Parts of Emscripten's runtime that SDL's own browser code calls from its inline JavaScript (Emscripten's
// SDL port pulls them in the same way): waking the audio on the first tap, and calls into C callbacks.
mergeInto(LibraryManager.library, {
  rr_sdl_runtime__deps: ["$autoResumeAudioContext", "$dynCall"],
  rr_sdl_runtime: function () {},
});
