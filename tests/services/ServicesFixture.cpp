/*
 * Gives the ten sound effects one common length, so a test can play them without packaging each
 * file.
 */
#include "tests/services/ServicesFixture.h"

namespace trilane {

void ServicesFixture::PackageAllSounds(float seconds) {
  for (const char* name : {"buy", "defeat", "getcoins", "star_collect", "unlock_character", "victory", "btnclick",
                           "btnclick1", "btnclick2", "btnclick3"})
    PackageSound(name, seconds);
}

}  // namespace trilane
