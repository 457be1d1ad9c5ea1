/*
 * Turns the texts of --screen and --safe-area into numbers kept in a ScreenOptions, which ApplyTo
 * copies into the World's screen. One strict parser serves both: it gives none for a text it
 * cannot take whole, and the option's function turns that into a CLI::ValidationError. Insets and
 * size are compared in the app's callback, which CLI11 runs after the options are read, so their
 * order on the command line does not matter.
 */
#include "app/ScreenOptions.h"

#include <charconv>
#include <vector>

#include "engine/World.h"

namespace trilane {

namespace {

constexpr int kLargestSide = 16384;  // beyond what any display or picture of the game needs

// Whole numbers of pixels separated by `separator`, `count` of them, each from `lowest`.
std::optional<std::vector<int>> Numbers(const std::string& text, char separator, size_t count, int lowest) {
  std::vector<int> numbers;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (numbers.size() < count) {
    int value = 0;
    // from_chars skips no spaces and reports a number too big for an int as an error, so " 80" and
    // "99999999999" both give none.
    const auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc() || value < lowest || value > kLargestSide) return std::nullopt;
    numbers.push_back(value);
    // In "1080x1920" the first number must stop at the "x"; "1080" alone stops at the end, which
    // is tested before *next is read.
    if (numbers.size() < count && (next == end || *next != separator)) return std::nullopt;
    at = numbers.size() < count ? next + 1 : next;
  }
  if (at != end) return std::nullopt;
  return numbers;
}

}  // namespace

void ScreenOptions::ApplyTo(World& world) const {
  world.screen().width = width;
  world.screen().height = height;
  world.screen().safeArea = safeArea;
}

std::optional<std::pair<int, int>> ParseScreenSize(const std::string& text) {
  const auto numbers = Numbers(text, 'x', 2, 1);
  if (!numbers) return std::nullopt;
  return std::pair{(*numbers)[0], (*numbers)[1]};
}

std::optional<SafeAreaInsets> ParseSafeArea(const std::string& text) {
  const auto numbers = Numbers(text, ',', 4, 0);
  if (!numbers) return std::nullopt;
  return SafeAreaInsets{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

// The functions keep a reference to `options`, which has to outlive the parse. default_str changes
// the help alone: without an option, the values ScreenOptions starts with stay.
void AddScreenOptions(CLI::App& app, ScreenOptions& options) {
  app.add_option_function<std::string>(
         "--screen",
         [&options](const std::string& text) {
           const auto size = ParseScreenSize(text);
           if (!size) throw CLI::ValidationError("--screen", "takes WIDTHxHEIGHT in pixels (1 to 16384), not " + text);
           options.width = size->first;
           options.height = size->second;
           options.sizeGiven = true;
         },
         "The screen's size in pixels: of a headless run and its screenshots, and the window's first size")
      ->type_name("WxH")
      ->default_str("1080x1920");
  app.add_option_function<std::string>(
         "--safe-area",
         [&options](const std::string& text) {
           const auto insets = ParseSafeArea(text);
           if (!insets) throw CLI::ValidationError("--safe-area", "takes TOP,RIGHT,BOTTOM,LEFT in pixels, not " + text);
           options.safeArea = *insets;
         },
         "Pixels kept clear along the top, right, bottom and left edges (a notch, rounded corners)")
      ->type_name("T,R,B,L")
      ->default_str("0,0,0,0");
  app.callback([&options] {
    const SafeAreaInsets& s = options.safeArea;
    // On a width of 1080, insets of 540 and 540 are refused, while 540 and 539 leave one pixel.
    if (s.left + s.right >= options.width || s.top + s.bottom >= options.height)
      throw CLI::ValidationError("--safe-area", "leaves no screen between the insets of a " +
                                                    std::to_string(options.width) + "x" +
                                                    std::to_string(options.height) + " screen");
  });
}

}  // namespace trilane
