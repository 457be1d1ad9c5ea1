#pragma once

namespace trilane {

// The canvas's WebGL context as the game's thread knows it. SDL makes the context current
// through EGL, which the page's thread carries out, so the game's thread is never told which
// context it draws with; the GL calls it hands over together with their data (buffers,
// textures, uniform arrays) are then addressed to the context's owner as that thread reads it,
// which is no thread at all, and never drawn. Adopting the page's current context on the game's
// thread addresses them to the page's thread.
class WebGlContext {
 public:
  // Call on the game's thread once its window has a renderer; without a WebGL context (a
  // headless run) nothing happens.
  static void AdoptOnGameThread();
};

}  // namespace trilane
