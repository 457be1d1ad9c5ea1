// What the game's thread draws reaches the canvas whole. SDL makes its WebGL context
// through EGL on the page's thread, and the game's thread sends it every GL call, each
// batch a task of the page of its own. Without a frame of its own the browser would show the
// canvas after any of them (a sky just cleared, a frame half drawn) and then wipe it. So the
// context draws into an offscreen frame, shown when the game presents it (eglSwapBuffers,
// which SDL calls at the end of each frame). See also WebDrawingContext.
mergeInto(LibraryManager.library, {
  $trilaneWholeFrames__deps: ['$GL'],
  $trilaneWholeFrames__postset:
    'var trilaneCreateContext = GL.createContext;' +
    'GL.createContext = function(canvas, attributes) {' +
    '  GL.enableOffscreenFramebufferAttributes(attributes);' +
    '  return trilaneCreateContext.call(GL, canvas, attributes);' +
    '};',
  $trilaneWholeFrames: {},

  eglSwapBuffers__deps: ['$GL', '$trilaneWholeFrames'],
  eglSwapBuffers__proxy: 'sync',
  eglSwapBuffers__sig: 'iii',
  eglSwapBuffers: function() {
    const context = GL.currentContext;
    if (!context || context.GLctx.isContextLost()) return 0;
    if (context.defaultFbo) GL.blitOffscreenFramebuffer(context);
    return 1;
  },
});
