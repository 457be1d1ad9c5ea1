#include "backends/web/WebDrawingContext.h"

#include <emscripten/em_asm.h>
#include <emscripten/html5_webgl.h>

#include "engine/Log.h"

namespace trilane {

namespace {

// Emscripten keeps its record of a thread's current context in thread-local slots that it
// makes only when the thread makes a context of its own; until then every thread shares one
// unmade slot and the record reads as no context. Asking for a context on a canvas that
// does not exist fails at once, on this thread, and leaves the slots made.
void MakeTheThreadsContextRecord() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.proxyContextToMainThread = EMSCRIPTEN_WEBGL_CONTEXT_PROXY_DISALLOW;
  emscripten_webgl_create_context("#trilane-no-such-canvas", &attributes);
}

}  // namespace

void WebDrawingContext::Adopt() {
  const int context = MAIN_THREAD_EM_ASM_INT({ return typeof EGL !== 'undefined' && EGL.context ? EGL.context : 0; });
  if (context == 0) return;
  MakeTheThreadsContextRecord();
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS)
    Log::Error("The game cannot draw on the canvas's WebGL context");
}

}  // namespace trilane
