#pragma once

namespace trilane {

// Songs are decoded whole, tens of megabytes each, and a level lets its song go when it
// ends. Left to itself the C library raises its limits for handing memory back after the
// first such block is freed, so every later song's memory, once freed, stays with the game
// as its arenas' free space. Set once at start: blocks of a megabyte or more come straight
// from the system and go back to it when freed, and free space of more than a few
// megabytes at the end of the heap is handed back. The worker threads (song decoding,
// downloads, an import's analysis) share the main thread's heap: each thread's own arena
// kept the most it ever held (tens of megabytes after a decode or an analysis), and the
// library hands back the free end of no arena but the main one.
void HandBigBlocksBackToTheSystem();

}  // namespace trilane
