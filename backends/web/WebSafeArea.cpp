#include "backends/web/WebSafeArea.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <atomic>

namespace {
// The four insets in one word, so the game never reads half of a change: 16 bits each.
std::atomic<unsigned long long> packedInsets{0};

constexpr int kBits = 16;
constexpr unsigned long long kMask = (1ULL << kBits) - 1;

unsigned long long Field(int pixels) { return static_cast<unsigned long long>(std::clamp(pixels, 0, int{kMask})); }
}  // namespace

namespace trilane {

SafeAreaInsets WebSafeArea::Current() {
  const unsigned long long packed = packedInsets.load();
  auto at = [packed](int field) { return static_cast<int>((packed >> (field * kBits)) & kMask); };
  return {at(0), at(1), at(2), at(3)};
}

}  // namespace trilane

// Called by the page on its own thread whenever the insets may have changed.
extern "C" EMSCRIPTEN_KEEPALIVE void trilane_page_safe_area(int top, int right, int bottom, int left) {
  packedInsets.store(Field(top) | Field(right) << kBits | Field(bottom) << (2 * kBits) | Field(left) << (3 * kBits));
}
