/*
 * Splits a text into lines by asking the caller's measure for widths. Lines takes the front of the
 * remaining text with LineLength, strips the blanks around the break and goes on with the rest,
 * until the line limit hands what is left to CutToWidth. Offsets count UTF-8 bytes, and breaks
 * fall at blanks or between whole characters. Nothing is kept between calls.
 */
#include "render/TextFit.h"

namespace trilane {

namespace {

std::string_view TrimLeft(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view TrimRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The end of the character that starts at `at`.
std::size_t NextCharacter(std::string_view text, std::size_t at) {
  ++at;
  while (at < text.size() && IsContinuationByte(text[at])) ++at;
  return at;
}

bool Fits(std::string_view text, float maxWidth, const TextFit::Measure& measure) {
  return measure(std::string(text)) <= maxWidth;
}

}  // namespace

std::vector<std::string> TextFit::Lines(std::string_view text, float maxWidth, int maxLines, const Measure& measure) {
  std::vector<std::string> lines;
  for (std::string_view rest = TrimLeft(text); !rest.empty();) {
    // A maxLines of 1 or less ends here on the first pass, so a text that is not blank still gives
    // one line.
    if (static_cast<int>(lines.size()) + 1 >= maxLines) {
      lines.push_back(CutToWidth(rest, maxWidth, measure));
      break;
    }
    const std::size_t length = LineLength(rest, maxWidth, measure);
    lines.emplace_back(TrimRight(rest.substr(0, length)));
    rest = TrimLeft(rest.substr(length));
  }
  return lines;
}

std::size_t TextFit::LineLength(std::string_view text, float maxWidth, const Measure& measure) {
  if (Fits(text, maxWidth, measure)) return text.size();
  std::size_t wordsEnd = 0;  // the end of the last word that still fits
  // With room for five equal letters, "aa bb cc" fits up to the blanks at 2 and 5, so 5 is
  // returned.
  for (std::size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', blank + 1)) {
    if (!Fits(TrimRight(text.substr(0, blank)), maxWidth, measure)) break;
    wordsEnd = blank;
  }
  // Lines passes text without leading blanks, so 0 here means that the first word alone is too
  // wide.
  if (wordsEnd > 0) return wordsEnd;
  std::size_t end = NextCharacter(text, 0);  // at least one character, or the text would never end
  for (std::size_t next = NextCharacter(text, end); end < text.size() && Fits(text.substr(0, next), maxWidth, measure);
       next = NextCharacter(text, next))
    end = next;
  return end;
}

std::string TextFit::CutToWidth(std::string_view text, float maxWidth, const Measure& measure) {
  if (Fits(text, maxWidth, measure)) return std::string(text);
  std::string kept;
  for (std::size_t end = NextCharacter(text, 0); end <= text.size(); end = NextCharacter(text, end)) {
    std::string candidate = std::string(TrimRight(text.substr(0, end))) + kCut;
    if (!Fits(candidate, maxWidth, measure)) break;
    kept = std::move(candidate);
    if (end == text.size()) break;
  }
  // When not even one character fits beside the dots, the dots stand alone, even if they are wider
  // than maxWidth.
  return kept.empty() ? kCut : kept;
}

}  // namespace trilane
