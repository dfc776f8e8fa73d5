// SDL's audio for the browser calls this, which Debian's emscripten (3.1.6) does not define yet:
// the audio context starts suspended, and resumes at the page's first gesture.
function autoResumeAudioContext(ctx) {
  const events = ["keydown", "mousedown", "touchstart", "pointerdown"];
  const resume = () => {
    if (ctx.state !== "running") ctx.resume();
    events.forEach((e) => document.removeEventListener(e, resume, true));
  };
  events.forEach((e) => document.addEventListener(e, resume, true));
}

// SDL's audio callback calls into the module through this, which this runtime leaves out unless
// asked; the table holds the module's functions.
function dynCall(sig, ptr, args) {
  return getWasmTableEntry(ptr).apply(null, args || []);
}
