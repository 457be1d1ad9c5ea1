/*
 * Lays out labels with SDL_ttf and draws them as cached SDL textures. Draw and InkArea both go
 * through Place, so the reported box and the drawn glyphs follow the same layout. Place lets Fit
 * or Wrap choose the font size and the lines, then aligns the block in its area. Three caches last
 * between calls: fonts by size and weight, white text textures that are coloured on drawing, and
 * the results of fitting. Without a working TTF_Init, Place refuses and nothing is drawn.
 */
#include "render/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "render/TextFit.h"

namespace trilane {
namespace {

constexpr size_t kMaxTextures = 512;
constexpr size_t kMaxFits = 512;
constexpr int kFitStep = 2;  // canvas units between the sizes a fitted label tries

int Pixels(int fontSize, float pixelsPerUnit) {
  // Never below 6 pixels: a size of 20 at 0.2 pixels per unit would be 4 and becomes 6.
  return std::max(6, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelsPerUnit)));
}

// The added 0.5 makes the cast round to the nearest step instead of cutting off: 0.5 gives 128,
// and 1 stays 255.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Words, runs of spaces and line breaks, each kept with its colour.
std::vector<std::pair<std::string, Color>> Tokens(const std::vector<TextRun>& runs) {
  std::vector<std::pair<std::string, Color>> tokens;
  for (const TextRun& run : runs) {
    size_t i = 0;
    while (i < run.text.size()) {
      const char c = run.text[i];
      size_t j = i + 1;
      // A line break stays a token of its own, which Layout relies on: "a  b\nc" gives "a", two
      // spaces, "b", "\n" and "c". Tokens do not reach across runs, so a word in two colours comes
      // as two.
      if (c != '\n') {
        const bool space = c == ' ';
        while (j < run.text.size() && run.text[j] != '\n' && (run.text[j] == ' ') == space) ++j;
      }
      tokens.emplace_back(run.text.substr(i, j - i), run.color);
      i = j;
    }
  }
  return tokens;
}

}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer) : renderer_(renderer) {
  ready_ = TTF_Init() == 0;
  if (!ready_) Log::Error(std::string("renderer: no text: ") + TTF_GetError());
}

TextPainter::~TextPainter() {
  // Textures and fonts have to go before TTF_Quit shuts down the library that the fonts belong to.
  for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

TTF_Font* TextPainter::Font(int pixels, bool bold) {
  const auto key = std::make_pair(pixels, bold);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string path = std::string(TRILANE_FONT_DIR) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixels);
  if (!font) Log::Error("renderer: font " + path + " could not be opened: " + TTF_GetError());
  // A failed open is stored as null too, so the error is logged once for a size and weight and the
  // file is not tried again on each draw.
  fonts_[key] = font;
  return font;
}

// The cache owns the returned texture. On null, width and height are left as they were.
SDL_Texture* TextPainter::Texture(const std::string& text, int pixels, bool bold, int& width, int& height) {
  const auto key = std::make_tuple(text, pixels, bold);
  SDL_Texture* texture = nullptr;
  if (const auto it = textures_.find(key); it != textures_.end()) {
    texture = it->second;
  } else {
    TTF_Font* font = Font(pixels, bold);
    if (!font) return nullptr;
    // Rendered in white because the colour mod multiplies: the same texture then serves the face,
    // the rim and the shadow in whatever colour DrawSegment sets.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    // Emptying destroys textures handed out earlier, so a caller must be done with one before
    // asking for the next, as DrawSegment is. The new texture is added afterwards and survives.
    if (textures_.size() >= kMaxTextures) {  // texts that changed (counters): start again
      for (auto& [old, t] : textures_) SDL_DestroyTexture(t);
      textures_.clear();
    }
    textures_[key] = texture;
  }
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  return texture;
}

std::vector<TextPainter::Line> TextPainter::Layout(const Text& text, TTF_Font* font, float maxWidth) {
  // Starts with one line, so the result is never empty, and DrawCaret finds a last line even for
  // an empty text.
  std::vector<Line> lines(1);
  auto measure = [font](const std::string& s) {
    int w = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, nullptr);
    return w;
  };
  // A wrapped line ends on its last word: the blanks after it go, also when they share a
  // segment with the words before them.
  auto trimTrailingBlanks = [&measure](Line& line) {
    // Segments that are only blanks are dropped whole until one with a word turns up. That one is
    // cut and measured again, and the line's width is kept equal to the sum of its segments
    // throughout.
    while (!line.segments.empty()) {
      Segment& last = line.segments.back();
      const size_t end = last.text.find_last_not_of(' ');
      line.width -= last.width;
      if (end == std::string::npos) {
        line.segments.pop_back();
        continue;
      }
      last.text.erase(end + 1);
      last.width = measure(last.text);
      line.width += last.width;
      return;
    }
  };
  for (auto& [token, color] : Tokens(text.runs())) {
    if (token == "\n") {
      lines.emplace_back();
      continue;
    }
    Line& line = lines.back();
    const bool space = token[0] == ' ';
    const int w = measure(token);
    // Breaks come only before a word, and only when the line already has some width. A word wider
    // than the area therefore gets its own line and spills out instead of causing empty lines.
    if (text.wrap && !space && line.width > 0 && static_cast<float>(line.width + w) > maxWidth) {
      trimTrailingBlanks(line);
      lines.emplace_back();
    }
    Line& target = lines.back();
    // This also drops blanks after an explicit line break; only the very first line keeps its
    // leading ones.
    if (space && target.width == 0 && lines.size() > 1) continue;  // no leading blank on a wrapped line
    // Neighbours of one colour become one segment, which takes a single texture. The joined text
    // is measured afresh because kerning can make it differ from the sum of its parts.
    if (!target.segments.empty() && target.segments.back().color == color) {
      Segment& s = target.segments.back();
      s.text += token;
      target.width -= s.width;
      s.width = measure(s.text);
      target.width += s.width;
    } else {
      target.segments.push_back({token, color, w});
      target.width += w;
    }
  }
  return lines;
}

void TextPainter::DrawSegment(const Segment& s, int pixels, bool bold, float x, float y, Color color) {
  int w = 0, h = 0;
  SDL_Texture* texture = Texture(s.text, pixels, bold, w, h);
  if (!texture) return;
  // SDL keeps the mods on the texture, and the texture is shared through the cache, so they are
  // set before every copy.
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, Channel(color.a));
  const SDL_FRect to{x, y, static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(renderer_, texture, nullptr, &to);
}

bool TextPainter::Place(const Text& text, const SDL_FRect& area, float pixelsPerUnit, Placement& placement) {
  // An empty text with a caret is still placed, since the caret needs a line to stand on.
  if (!ready_ || (text.text.empty() && !text.caret)) return false;
  const bool laidOut = text.minFontSize > 0 ? Fit(text, area, pixelsPerUnit, placement)
                                            : Wrap(text, area, pixelsPerUnit, placement);
  if (!laidOut) return false;
  const float blockHeight = placement.lineHeight * static_cast<float>(placement.lines.size());
  const int align = static_cast<int>(text.alignment);
  // The alignments count row by row, three to a row: 5 is column 2 and row 1, the right edge at
  // middle height. Reordering the enum would break this.
  const int column = align % 3, row = align / 3;  // 0 left / upper, 1 centre, 2 right / lower
  // A block taller than the area makes the difference negative, so centred text spills equally
  // above and below, and lower-aligned text spills upwards.
  placement.top = area.y + (row == 0 ? 0 : row == 1 ? (area.h - blockHeight) / 2 : area.h - blockHeight);
  placement.lineX.clear();
  for (const Line& line : placement.lines) {
    const float width = static_cast<float>(line.width);
    placement.lineX.push_back(area.x + (column == 0 ? 0 : column == 1 ? (area.w - width) / 2 : area.w - width));
  }
  return true;
}

bool TextPainter::Wrap(const Text& text, const SDL_FRect& area, float pixelsPerUnit, Placement& placement) {
  placement.pixels = Pixels(text.fontSize, pixelsPerUnit);
  TTF_Font* font = Font(placement.pixels, text.bold);
  if (!font) return false;
  placement.lines = Layout(text, font, area.w);
  placement.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
  return true;
}

bool TextPainter::Fit(const Text& text, const SDL_FRect& area, float pixelsPerUnit, Placement& placement) {
  const std::vector<TextRun>& runs = text.runs();
  // A fitted label is laid out from its plain text, so the first run's colour goes for the whole
  // of it.
  const Color color = runs.empty() ? text.color : runs.front().color;
  // The reference points into fits_, which a later FitLines may clear, so the lines are copied
  // into the placement below.
  const Fitted& fitted = FitLines(text, text.plainText(), area.w, pixelsPerUnit);
  TTF_Font* font = Font(fitted.pixels, text.bold);
  if (!font) return false;
  placement.pixels = fitted.pixels;
  placement.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
  placement.lines.clear();
  for (const auto& [line, width] : fitted.lines) placement.lines.push_back({{Segment{line, color, width}}, width});
  return true;
}

// The largest size from the label's own down to its floor that holds the text on one
// line; else the floor's size, on up to maxLines lines, the last cut where text is left.
const TextPainter::Fitted& TextPainter::FitLines(const Text& text, const std::string& plain, float width,
                                                  float pixelsPerUnit) {
  // Width is rounded to whole pixels and scale to thousandths, so tiny differences share an entry:
  // 1.0004 and 1 both give 1000. Whatever else comes to influence the fit has to join this key.
  const auto key = std::make_tuple(plain, text.fontSize, text.minFontSize, text.maxLines, text.bold, std::lround(width),
                                   std::lround(pixelsPerUnit * 1000));
  if (const auto it = fits_.find(key); it != fits_.end()) return it->second;
  if (fits_.size() >= kMaxFits) fits_.clear();
  Fitted fitted;
  // From 30 with a floor of 25 the sizes tried are 30, 28, 26 and 25. The floor does not reach the
  // continue below, so the loop ends there at the latest.
  for (int size = text.fontSize;; size = std::max(size - kFitStep, text.minFontSize)) {
    fitted.pixels = Pixels(size, pixelsPerUnit);
    TTF_Font* font = Font(fitted.pixels, text.bold);
    const auto measure = [font](const std::string& s) {
      int w = 0;
      // Without a font the width stays 0, which passes for one line and ends the search; Fit then
      // finds the same font missing and returns false.
      if (font) TTF_SizeUTF8(font, s.c_str(), &w, nullptr);
      return static_cast<float>(w);
    };
    const bool oneLine = measure(plain) <= width;
    if (!oneLine && size > text.minFontSize) continue;
    const std::vector<std::string> lines =
        oneLine ? std::vector<std::string>{plain} : TextFit::Lines(plain, width, std::max(1, text.maxLines), measure);
    for (const std::string& line : lines) fitted.lines.emplace_back(line, static_cast<int>(measure(line)));
    break;
  }
  return fits_.emplace(key, std::move(fitted)).first->second;
}

SDL_FRect TextPainter::InkArea(const Text& text, const SDL_FRect& area, float pixelsPerUnit) {
  Placement placed;
  if (!Place(text, area, pixelsPerUnit, placed)) return {area.x, area.y, 0, 0};
  // The edges start swapped, so the first line with any width sets both, and a label without one
  // ends up with an empty box. Shadow, rim and caret are not counted; UiPainter::InkOf allows for
  // them.
  float left = area.x + area.w, right = area.x;
  for (size_t i = 0; i < placed.lines.size(); ++i) {
    if (placed.lines[i].width == 0) continue;
    left = std::min(left, placed.lineX[i]);
    right = std::max(right, placed.lineX[i] + static_cast<float>(placed.lines[i].width));
  }
  if (right < left) return {area.x, area.y, 0, 0};
  return {left, placed.top, right - left, placed.lineHeight * static_cast<float>(placed.lines.size())};
}

void TextPainter::Draw(const Text& text, const SDL_FRect& area, float pixelsPerUnit, Color tint, float alpha) {
  Placement placed;
  if (!Place(text, area, pixelsPerUnit, placed)) return;
  const int pixels = placed.pixels;
  const float shadow = std::max(1.0f, static_cast<float>(pixels) * 0.06f);
  const float rim = text.outline * pixelsPerUnit;
  float y = placed.top;
  for (size_t i = 0; i < placed.lines.size(); ++i) {
    float x = placed.lineX[i];
    for (const Segment& s : placed.lines[i].segments) {
      const Color c{s.color.r * tint.r, s.color.g * tint.g, s.color.b * tint.b, s.color.a * tint.a * alpha};
      // A rim takes the place of the shadow, and its alpha is multiplied by the face's so that
      // both fade together. Without a rim, brightness decides: white weighs 1 and gets a shadow,
      // middle grey weighs 0.5 and gets none.
      if (rim > 0) {
        DrawRim(s, pixels, text.bold, x, y, rim, Color(text.outlineColor.r, text.outlineColor.g, text.outlineColor.b,
                                                       text.outlineColor.a * c.a));
      } else if (0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.72f) {  // light text gets a shadow to stand on
        DrawSegment(s, pixels, text.bold, x, y + shadow, Color(0.05f, 0.05f, 0.15f, 0.45f * c.a));
      }
      // Drawn after the rim or shadow, so that the face lies on top of them.
      DrawSegment(s, pixels, text.bold, x, y, c);
      x += static_cast<float>(s.width);
    }
    y += placed.lineHeight;
  }
  // The caret takes the label's own colour, not that of the last run.
  if (text.caret)
    DrawCaret(placed, Color(text.color.r * tint.r, text.color.g * tint.g, text.color.b * tint.b,
                            text.color.a * tint.a * alpha));
}

// A bar of the line's height just after the last line's last glyph.
void TextPainter::DrawCaret(const Placement& placed, Color color) {
  if (placed.lines.empty()) return;
  const float width = std::max(2.0f, static_cast<float>(placed.pixels) * 0.07f);
  const float lastTop = placed.top + placed.lineHeight * static_cast<float>(placed.lines.size() - 1);
  // The gap before the bar is as wide as the bar: at 40 pixels both are 2.8. The bar leaves a
  // tenth of the line free above and below.
  const SDL_FRect bar{placed.lineX.back() + static_cast<float>(placed.lines.back().width) + width,
                      lastTop + placed.lineHeight * 0.1f, width, placed.lineHeight * 0.8f};
  // SDL fills without blending by default, which would ignore the alpha of a fading caret.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  SDL_RenderFillRectF(renderer_, &bar);
}

// The glyphs drawn in the rim's colour around their place, a drop below and eight
// directions about, so the face stands on a dark edge over any sky.
void TextPainter::DrawRim(const Segment& s, int pixels, bool bold, float x, float y, float rim, Color color) {
  constexpr float kDiagonal = 0.7071f;
  // The diagonals are scaled to length 1, so eight copies lie on a circle of the rim's width. The
  // ninth lies 1.6 rims down, the farthest reach, and UiPainter::InkOf uses the same 1.6 for its
  // margin.
  const float offsets[][2] = {{1, 0},  {-1, 0}, {0, 1},          {0, -1},          {kDiagonal, kDiagonal},
                              {-kDiagonal, kDiagonal}, {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}, {0, 1.6f}};
  for (const auto& o : offsets) DrawSegment(s, pixels, bold, x + o[0] * rim, y + o[1] * rim, color);
}
}  // namespace trilane
