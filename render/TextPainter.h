#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/ui/Text.h"

namespace trilane {

// Draws labels with the DejaVu fonts: colour runs, wrapping to the rectangle's width,
// the nine alignments, a soft shadow under light text so it reads over the world, a
// dark rim around the glyphs of labels that ask for one (Text::outline), labels fitted
// to their rectangle (Text::minFontSize) and an input field's text cursor (Text::caret).
class TextPainter {
 public:
  explicit TextPainter(SDL_Renderer* renderer);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // `area` is the label's rectangle in output pixels; `tint` and `alpha` are what the
  // runs' own colours are multiplied by (button tint, fade groups).
  void Draw(const Text& text, const SDL_FRect& area, float pixelsPerUnit, Color tint, float alpha);
  // Where Draw puts the glyphs of `text` for `area`: the box around its laid-out lines in
  // output pixels (empty for an empty text). It spills out of `area` when the text does
  // not fit.
  [[nodiscard]] SDL_FRect InkArea(const Text& text, const SDL_FRect& area, float pixelsPerUnit);
  [[nodiscard]] bool ready() const { return ready_; }

 private:
  struct Segment {
    std::string text;
    Color color;
    int width = 0;
  };
  struct Line {
    std::vector<Segment> segments;
    int width = 0;
  };
  // The lines of a label as they land in its area.
  struct Placement {
    std::vector<Line> lines;
    std::vector<float> lineX;  // left edge of each line
    float top = 0;
    float lineHeight = 0;
    int pixels = 0;
  };

  // A fitted label's lines with their widths, at the size chosen for them.
  struct Fitted {
    int pixels = 0;
    std::vector<std::pair<std::string, int>> lines;
  };

  TTF_Font* Font(int pixels, bool bold);
  SDL_Texture* Texture(const std::string& text, int pixels, bool bold, int& width, int& height);
  std::vector<Line> Layout(const Text& text, TTF_Font* font, float maxWidth);
  [[nodiscard]] bool Place(const Text& text, const SDL_FRect& area, float pixelsPerUnit, Placement& placement);
  [[nodiscard]] bool Wrap(const Text& text, const SDL_FRect& area, float pixelsPerUnit, Placement& placement);
  [[nodiscard]] bool Fit(const Text& text, const SDL_FRect& area, float pixelsPerUnit, Placement& placement);
  const Fitted& FitLines(const Text& text, const std::string& plain, float width, float pixelsPerUnit);
  void DrawCaret(const Placement& placed, Color color);
  void DrawSegment(const Segment& s, int pixels, bool bold, float x, float y, Color color);
  void DrawRim(const Segment& s, int pixels, bool bold, float x, float y, float rim, Color color);

  SDL_Renderer* renderer_;
  bool ready_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, bool>, SDL_Texture*> textures_;
  // By text, size, floor, lines, bold, width and scale: fitting measures the text many times.
  std::map<std::tuple<std::string, int, int, int, bool, long, long>, Fitted> fits_;
};

}  // namespace trilane
