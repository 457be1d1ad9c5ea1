#include "app/MemoryLimits.h"

#include <cstdlib>  // brings the C library's own macros, __GLIBC__ among them
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace trilane {

void HandBigBlocksBackToTheSystem() {
#ifdef __GLIBC__
  constexpr int kOwnBlockBytes = 1 << 20;
  constexpr int kKeptFreeBytes = 4 << 20;
  mallopt(M_MMAP_THRESHOLD, kOwnBlockBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace trilane
