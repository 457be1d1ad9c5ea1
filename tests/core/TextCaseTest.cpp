/*
 * Searches and folds UTF-8 text to show that upper and lower case match beyond ASCII, while
 * accents still count and broken bytes survive.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TextCase.h"

namespace trilane {
namespace {

TEST(TextCaseTest, EveryLetterWithTwoFormsComparesAsOne) {
  struct Search {
    std::string text;
    std::string term;
    bool found;
  };
  // Literals are split after a hex escape, which would otherwise swallow a following c or A as one
  // more digit. Σ, σ and the final ς count as one letter, and ß matches ẞ though they take two and
  // three bytes.
  const Search searches[] = {
      {"My_ABC-song.mp3", "abc", true},
      {"\xC3\xA9" "clair.mp3", "\xC3\x89" "CLAIR", true},                     // éclair, ÉCLAIR
      {"\xC3\x89" "CLAIR.mp3", "\xC3\xA9" "clair", true},
      {"\xCE\x9F\xCE\x94\xCE\xA5\xCE\xA3\xCE\xA3\xCE\x95\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xb5\xCE\xb1\xCF\x82", true},  // ΟΔΥΣΣΕΑΣ, σεας
      {"\xD0\x96\xD1\x83\xD0\xBA", "\xD0\xB6\xD0\xA3\xD0\x9A", true},        // Жук, жУК
      {"\xC3\x9F" "e", "\xE1\xBA\x9E" "E", true},                            // ße, ẞE
      {"\xC3\xA9" "clair.mp3", "eclair", false},                              // an accent is not a case
      {"\xFF" "abc", "ABC", true},                                            // a stray byte stays, the rest folds
      {"abc", "", true},
      {"abc", "abcd", false},
  };
  for (const Search& s : searches)
    EXPECT_EQ(TextCase::Contains(s.text, s.term), s.found) << "\"" << s.term << "\" in \"" << s.text << "\"";
  // 0xC3 opens a two-byte character whose second byte is absent; only the A changes.
  EXPECT_EQ(TextCase::Fold("\xFF" "A\xC3"), "\xFF" "a\xC3") << "bytes that are not a character are kept as they are";
}

}  // namespace
}  // namespace trilane
