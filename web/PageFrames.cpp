/*
 * Wraps another frame runner with work for the page on either side of each frame. Before it, the
 * screen gets the current safe-area insets; after it, the buttons that are shown and reachable
 * become page rectangles for the tap targets. These are rebuilt from the world each time the run
 * goes on, so they follow what the frame just did.
 */
#include "web/PageFrames.h"

#include <algorithm>
#include <cmath>

#include "app/ShownObjects.h"
#include "backends/web/WebDrawingContext.h"
#include "backends/web/WebSafeArea.h"
#include "core/Facilities.h"
#include "platform/ApplicationFacts.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"

namespace trilane {

namespace {

// Whether a tap at the middle of the pressable reaches it (no panel lies over it).
bool ReachedByATap(const World& world, const ShownObjects& shown, const ShownObjects::Pressable& pressable) {
  const EventSystem* events = EventSystem::Current(world);
  if (!events) return false;
  const Rect& r = pressable.rect;
  // The object hit may be a child of the button, so the walk climbs the parents until it meets the
  // button or runs out.
  for (const GameObject* hit = events->RaycastAt(shown.ScreenPoint({r.x + r.width / 2, r.y + r.height / 2})); hit;
       hit = hit->parent())
    if (hit == pressable.object) return true;
  return false;
}

}  // namespace

PageFrames::PageFrames(World& world, std::unique_ptr<FrameRunner> frames) : world_(world), frames_(std::move(frames)) {
  WebDrawingContext::Adopt();  // the canvas's renderer is made by now
}

bool PageFrames::RunFrame(InputRecorder& input) {
  Screen& screen = world_.screen();
  const SafeAreaInsets insets = WebSafeArea::Current();
  // Insets that would leave no screen between them are a page that measured nothing yet.
  const bool leavesAScreen = insets.left + insets.right < screen.width && insets.top + insets.bottom < screen.height;
  // On a screen 800 wide, insets of 400 and 400 fail the strict comparison, and all four become
  // zero.
  screen.safeArea = leavesAScreen ? insets : SafeAreaInsets{};
  const bool goesOn = frames_->RunFrame(input);
  if (goesOn) tapTargets_.Show(TapTargets());
  return goesOn;
}

std::vector<PageTapTarget> PageFrames::TapTargets() const {
  const ShownObjects shown(world_);
  const auto screenHeight = static_cast<float>(world_.screen().height);
  std::vector<PageTapTarget> targets;
  auto add = [&](const char* name, const char* action, std::string url) {
    const ShownObjects::Pressable* pressable = shown.Topmost(name);
    if (!pressable || !ReachedByATap(world_, shown, *pressable)) return;
    const Rect& r = pressable->rect;
    const Vector2 a = shown.ScreenPoint({r.x, r.y}), b = shown.ScreenPoint({r.x + r.width, r.y + r.height});
    // Turns y over: on a screen 600 high, corners at y 100 and 180 give a top of 600 - 180 = 420
    // and a height of 80.
    targets.push_back({action, std::move(url), std::min(a.x, b.x), screenHeight - std::max(a.y, b.y),
                       std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
  };
  add("OnBtnUpLoad", "pick-songs", "");
  add("RateUs", "open-url", App().storeUrl() + App().identifier());
  return targets;
}

}  // namespace trilane
