#include "web/PageFrames.h"

#include "backends/web/WebDrawingContext.h"
#include "backends/web/WebSafeArea.h"
#include "engine/World.h"

namespace trilane {

PageFrames::PageFrames(World& world, std::unique_ptr<FrameRunner> frames) : world_(world), frames_(std::move(frames)) {
  WebDrawingContext::Adopt();  // the canvas's renderer is made by now
}

bool PageFrames::RunFrame(InputRecorder& input) {
  Screen& screen = world_.screen();
  const SafeAreaInsets insets = WebSafeArea::Current();
  // Insets that would leave no screen between them are a page that measured nothing yet.
  const bool leavesAScreen = insets.left + insets.right < screen.width && insets.top + insets.bottom < screen.height;
  screen.safeArea = leavesAScreen ? insets : SafeAreaInsets{};
  return frames_->RunFrame(input);
}

}  // namespace trilane
