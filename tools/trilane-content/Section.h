#pragma once

namespace trilane {

enum class SectionKind { Intro, Verse, Build, Chorus, Breakdown, Outro, Ending };

// A stretch of the arrangement in bars, and where it falls in seconds.
struct Section {
  SectionKind kind = SectionKind::Verse;
  int firstBar = 0;
  int bars = 0;
  double start = 0;
  double end = 0;
  int occurrence = 0;  // how many sections of this kind came before
};

}  // namespace trilane
