#include "content/NoteAccents.h"

#include <charconv>
#include <cstdio>

#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "platform/PreferenceStore.h"

namespace trilane {

namespace {
std::string Key(const std::string& songPath) { return StringUtility::PlayerPerfabsNoteAccents + songPath; }
}  // namespace

// Two decimals tell accents apart well enough; a 4-minute song keeps a few kilobytes.
void NoteAccents::Save(const std::string& songPath, const std::vector<float>& strengths) {
  std::string text;
  char number[32];
  for (float strength : strengths) {
    std::snprintf(number, sizeof number, "%.2f ", strength);
    text += number;
  }
  (void)Prefs().SetString(Key(songPath), text);  // the store logs a failed write
}

std::vector<float> NoteAccents::Load(const std::string& songPath) {
  const std::optional<std::string> text = Prefs().GetString(Key(songPath));
  std::vector<float> strengths;
  if (!text) return strengths;
  const char* at = text->data();
  const char* end = at + text->size();
  while (at < end) {
    float strength = 0;
    const auto [next, error] = std::from_chars(at, end, strength);
    if (error != std::errc()) return {};  // not ours: no strengths rather than wrong ones
    strengths.push_back(strength);
    at = next;
    while (at < end && *at == ' ') ++at;
  }
  return strengths;
}

}  // namespace trilane
