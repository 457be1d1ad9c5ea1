#pragma once
#include <set>
#include <string>
#include <vector>

namespace trilane {

class ItemGame;
class NoteData;

// The imported songs known to make no level, whose rows say why instead of offering PLAY:
// a song whose saved chart has too few notes, and one whose chart came out too short when
// it was made in this run. A file with no beat to find (or one that cannot be decoded)
// gets no saved chart, so after a restart it is analysed again when it is played.
class UnplayableSongs {
 public:
  // What the row says in place of PLAY.
  static constexpr char kWhy[] = "No beat to play to";

  [[nodiscard]] static bool Contains(const ItemGame& song);
  // The chart the making of `song`'s chart ended with (none: no chart at all).
  static void Remember(const ItemGame& song, const std::vector<NoteData>* chart);

 private:
  inline static std::set<std::string> madeTooShort_;  // paths
};

}  // namespace trilane
