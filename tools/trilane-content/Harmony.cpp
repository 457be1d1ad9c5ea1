/*
 * Maps scale degrees to semitone pitches and builds chords from them. A chord is a stack of every
 * second degree above its root, and chord membership is tested modulo 7, so it holds in any
 * octave. Voicing joins both: it takes the degrees of a chord, turns candidate inversions into
 * pitches and returns the cheapest. Only Pitch and Voicing depend on the key.
 */
#include "tools/trilane-content/Harmony.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace trilane {

namespace {
// Rounds towards minus infinity for a positive b, where plain C++ division would round towards
// zero. FloorDiv(-1, 7) is -1 and Mod(-1, 7) is 6, so degree -1 is the top scale step of the
// octave below the tonic.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int Mod(int a, int b) { return a - FloorDiv(a, b) * b; }
}  // namespace

int Harmony::Pitch(int degree) const { return tonic_ + 12 * FloorDiv(degree, 7) + scale_[Mod(degree, 7)]; }

std::vector<int> Harmony::ChordDegrees(int root, bool seventh) {
  std::vector<int> degrees{root, root + 2, root + 4};
  if (seventh) degrees.push_back(root + 6);
  return degrees;
}

bool Harmony::IsChordTone(int degree, int root, bool seventh) {
  const int interval = Mod(degree - root, 7);
  return interval == 0 || interval == 2 || interval == 4 || (seventh && interval == 6);
}

int Harmony::NearestChordTone(int degree, int root, bool seventh) {
  // Gaps between chord tones are at most three steps, so a match comes at distance 0 or 1. Testing
  // downwards first settles ties.
  for (int distance = 0; distance < 7; ++distance) {
    if (IsChordTone(degree - distance, root, seventh)) return degree - distance;
    if (IsChordTone(degree + distance, root, seventh)) return degree + distance;
  }
  return degree;
}

std::vector<int> Harmony::Voicing(int root, bool seventh, int centre, const std::vector<int>& previous) const {
  // Try each inversion in the octaves around the centre; keep the one closest to the
  // previous chord (or to the centre for the first chord).
  const std::vector<int> degrees = ChordDegrees(root, seventh);
  std::vector<int> best;
  int bestCost = std::numeric_limits<int>::max();
  for (int inversion = 0; inversion < static_cast<int>(degrees.size()); ++inversion) {
    for (int octave = -2; octave <= 2; ++octave) {
      std::vector<int> pitches;
      for (std::size_t i = 0; i < degrees.size(); ++i) {
        const int d = degrees[(i + static_cast<std::size_t>(inversion)) % degrees.size()];
        // Tones that wrapped past the end of the list move up an octave, keeping the voicing
        // ascending: the first inversion of 0, 2, 4 becomes 2, 4, 7.
        const int wrap = (i + static_cast<std::size_t>(inversion)) >= degrees.size() ? 7 : 0;
        pitches.push_back(Pitch(d + wrap + 7 * octave));
      }
      int cost = 0;
      // A change between triad and seventh chord also lands in the else branch, since the voices
      // cannot be paired.
      if (previous.size() == pitches.size()) {
        for (std::size_t i = 0; i < pitches.size(); ++i) cost += std::abs(pitches[i] - previous[i]);
        cost += std::abs(pitches.front() - centre) / 3;  // keep drifting in check
      } else {
        cost = std::abs((pitches.front() + pitches.back()) / 2 - centre);
      }
      // The strict comparison keeps the earliest candidate on a tie, so the result is repeatable.
      if (cost < bestCost) {
        bestCost = cost;
        best = pitches;
      }
    }
  }
  return best;
}

}  // namespace trilane
