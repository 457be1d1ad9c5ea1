#pragma once
#include <SDL2/SDL.h>

#include <vector>

namespace trilane {

// The part of a picture that must be drawn again, kept as one run of columns per band of
// rows: cheap to grow and test, and fine enough that what moves just above the song list
// does not reach into the list.
class Damage {
 public:
  static constexpr int kBandRows = 2;

  void Reset(int width, int height);
  void Add(const SDL_Rect& rect);
  void AddAll() { Add({0, 0, width_, height_}); }
  [[nodiscard]] bool Empty() const;
  [[nodiscard]] bool Intersects(const SDL_Rect& rect) const;
  // The columns [first, last) to draw on row y; first >= last when the row is clean.
  void Columns(int y, int& first, int& last) const {  // inline: the rasterizer asks per row
    first = last = 0;
    if (y < 0 || y >= height_) return;
    const Run& run = bands_[static_cast<size_t>(y / kBandRows)];
    first = run.first;
    last = run.last;
  }
  // The dirty runs as rectangles, bands with the same columns merged.
  [[nodiscard]] std::vector<SDL_Rect> Rects() const;
  [[nodiscard]] long Pixels() const;

 private:
  struct Run {
    int first = 0, last = 0;
  };
  [[nodiscard]] bool Clip(const SDL_Rect& rect, int& firstBand, int& lastBand, int& left, int& right) const;

  int width_ = 0, height_ = 0;
  std::vector<Run> bands_;
};

}  // namespace trilane
