/*
 * Splits a label's text into coloured runs in one pass over its '<' characters. Parse keeps a
 * stack of open colours and a mark where unwritten text starts; each accepted tag first flushes
 * that text in the colour in force, then pushes or pops. ParseColor judges a tag's value, and an
 * empty result from it leaves the tag in the text.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace trilane {

namespace {

constexpr std::string_view kOpenTag = "<color=";
constexpr std::string_view kCloseTag = "</color>";

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr std::array kNamedColors = {
    NamedColor{"black", {0, 0, 0}},
    NamedColor{"blue", {0, 0, 1}},
    NamedColor{"cyan", {0, 1, 1}},
    NamedColor{"gray", {0.5f, 0.5f, 0.5f}},
    NamedColor{"green", {0, 0.5f, 0}},
    NamedColor{"grey", {0.5f, 0.5f, 0.5f}},
    NamedColor{"magenta", {1, 0, 1}},
    NamedColor{"orange", {1, 0.65f, 0}},
    NamedColor{"red", {1, 0, 0}},
    NamedColor{"white", {1, 1, 1}},
    NamedColor{"yellow", {1, 0.92f, 0.016f}},
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter for bytes above 127, which may be negative as char: std::tolower is
           // undefined for negative values other than EOF.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  // Alpha stays 1 with six digits. Each pair fills one channel: "e8" is 14 * 16 + 8 = 232, about
  // 0.91.
  std::array<float, 4> channels{0, 0, 0, 1};
  for (size_t i = 0; i < digits.size(); i += 2) {
    const int hi = HexDigit(digits[i]);
    const int lo = HexDigit(digits[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

// Adds text to the last run when the colour is the same, so runs change colour each time.
void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color)
    runs.back().text.append(text);
  else
    runs.push_back({std::string(text), color});
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
  // A lone quote is too short to be a pair, and mismatched quotes stay in the value, which then
  // matches nothing.
  if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1));
  // The size test turns the prefix comparison into a full match; without it "redder" would pass as
  // red.
  for (const NamedColor& named : kNamedColors)
    if (value.size() == named.name.size() && StartsWithNoCase(value, named.name)) return named.color;
  return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> open;  // the colours of the tags still open, innermost last
  auto current = [&] { return open.empty() ? base : open.back(); };
  size_t plainStart = 0;
  size_t i = 0;
  while ((i = text.find('<', i)) != std::string_view::npos) {
    const std::string_view rest = text.substr(i);
    size_t tagLength = 0;
    std::optional<Color> opened;
    if (StartsWithNoCase(rest, kCloseTag) && !open.empty()) {
      tagLength = kCloseTag.size();
    } else if (StartsWithNoCase(rest, kOpenTag)) {
      const size_t end = rest.find('>');
      if (end != std::string_view::npos) opened = ParseColor(rest.substr(kOpenTag.size(), end - kOpenTag.size()));
      if (opened) tagLength = end + 1;
    }
    if (tagLength == 0) {  // not a tag: the '<' is part of the text
      // plainStart stays behind, so the rejected characters go out with the next flush, and
      // stepping by one lets a later '<' still start a tag.
      ++i;
      continue;
    }
    // Has to run before the stack changes, since this text precedes the tag.
    Append(runs, text.substr(plainStart, i - plainStart), current());
    if (opened) {
      // Only the base alpha is multiplied in, not an enclosing tag's: base 0.5 and tag alpha 0.5
      // store 0.25 at any depth.
      open.push_back({opened->r, opened->g, opened->b, opened->a * base.a});
    } else {
      open.pop_back();
    }
    i += tagLength;
    plainStart = i;
  }
  Append(runs, text.substr(plainStart), current());
  return runs;
}

}  // namespace trilane
