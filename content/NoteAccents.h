#pragma once
#include <string>
#include <vector>

namespace trilane {

// How strongly each note of an imported song's chart is an accent of the song, as the
// onset analysis weighed it, kept in the preference store beside the chart (the save
// record holds note times only). The Easy chart keeps the strongest.
class NoteAccents {
 public:
  static void Save(const std::string& songPath, const std::vector<float>& strengths);
  // Empty when none were kept for the song (a song imported before they were).
  [[nodiscard]] static std::vector<float> Load(const std::string& songPath);
};

}  // namespace trilane
