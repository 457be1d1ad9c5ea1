#include "backends/web/WebGlContext.h"

#include <emscripten/em_asm.h>
#include <emscripten/html5_webgl.h>

#include "engine/Log.h"

namespace trilane {

namespace {

// The WebGL library keeps the current context of each thread in thread keys that only its own
// context creation sets up. A creation for a canvas that does not exist, kept on this thread,
// sets them up and creates nothing.
void SetUpContextKeys() {
  EmscriptenWebGLContextAttributes none;
  emscripten_webgl_init_context_attributes(&none);
  none.proxyContextToMainThread = EMSCRIPTEN_WEBGL_CONTEXT_PROXY_DISALLOW;
  (void)emscripten_webgl_create_context("#trilane-no-canvas", &none);
}

}  // namespace

void WebGlContext::AdoptOnGameThread() {
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE pageContext =
      MAIN_THREAD_EM_ASM_INT({ return GL.currentContext ? GL.currentContext.handle : 0; });
  if (!pageContext) return;
  SetUpContextKeys();
  if (emscripten_webgl_make_context_current(pageContext) != EMSCRIPTEN_RESULT_SUCCESS)
    Log::Error("The game's thread cannot take over the canvas's WebGL context");
}

}  // namespace trilane
