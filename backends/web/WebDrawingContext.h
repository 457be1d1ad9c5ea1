#pragma once

namespace trilane {

// The WebGL context SDL made for the canvas, known to the game's thread. SDL makes it
// through EGL, which runs on the page's thread, so the game's thread never hears which
// context its GL calls go to: the calls that carry data (vertices, colours, matrices) are
// then sent to no thread at all, and the canvas shows nothing but the sky's clear.
class WebDrawingContext {
 public:
  // Makes the canvas's context the game thread's own current one; nothing without a canvas
  // context (a headless run). Call on the game's thread once the renderer is made.
  static void Adopt();
};

}  // namespace trilane
