#pragma once
#include <cstdint>
#include <vector>

namespace trilane {

// One beat of the calibration's click track as a WAV file (mono, 16 bit): a short bright
// click at its very start, then silence to the beat's end. Looped, it clicks on every
// beat with the sound card's own precision.
std::vector<uint8_t> ClickTrackBeatWav(float beatSeconds, int rate = 44100);

}  // namespace trilane
