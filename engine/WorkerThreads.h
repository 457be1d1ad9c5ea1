#pragma once
#include <algorithm>
#include <thread>

namespace trilane {

// How many threads a job the player watches a progress bar for (an imported song's decoding
// and its analysis) may keep busy at once: every core but two, one left for the game's own
// thread and one for the window system's (in the browser, the page's thread, which draws
// every frame the game sends it); at least one.
inline int WorkerThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 2); }

}  // namespace trilane
