#include "backends/web/WebPageVisibility.h"

#include <emscripten/emscripten.h>

#include <atomic>

namespace {
std::atomic<bool> pageHidden{false};
}  // namespace

namespace trilane {

bool WebPageVisibility::Hidden() { return pageHidden.load(); }

}  // namespace trilane

// Called by the page on its own thread; it only sets a flag the game's frames read.
extern "C" EMSCRIPTEN_KEEPALIVE void trilane_page_hidden(int hidden) { pageHidden.store(hidden != 0); }
