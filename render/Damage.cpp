/*
 * Records changed pixels as one column run per band of rows. Reset sizes the bands; until then Add
 * clips everything away. As a band holds a single run, adding two separate rectangles also marks
 * the gap between them: the damage may cover more than was added, never less.
 */
#include "render/Damage.h"

#include <algorithm>

namespace trilane {

void Damage::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Rounded up, so an odd last row gets a band: 5 rows make 3.
  bands_.assign(static_cast<size_t>((height_ + kBandRows - 1) / kBandRows), Run{});
}

// The bands and columns of `rect` inside the picture; false when it lies outside.
bool Damage::Clip(const SDL_Rect& rect, int& firstBand, int& lastBand, int& left, int& right) const {
  left = std::max(rect.x, 0);
  right = std::min(rect.x + rect.w, width_);
  const int top = std::max(rect.y, 0), bottom = std::min(rect.y + rect.h, height_);
  if (left >= right || top >= bottom) return false;
  firstBand = top / kBandRows;
  // bottom is exclusive: in a picture 4 rows high, 4 / 2 would name band 2, past the end.
  lastBand = (bottom - 1) / kBandRows;
  return true;
}

void Damage::Add(const SDL_Rect& rect) {
  int firstBand = 0, lastBand = 0, left = 0, right = 0;
  if (!Clip(rect, firstBand, lastBand, left, right)) return;
  for (int b = firstBand; b <= lastBand; ++b) {
    Run& run = bands_[static_cast<size_t>(b)];
    // An empty run is replaced, since widening its 0, 0 would pull the left edge to column 0.
    if (run.first >= run.last) {
      run = {left, right};
    } else {
      run.first = std::min(run.first, left);
      run.last = std::max(run.last, right);
    }
  }
}

bool Damage::Empty() const {
  return std::none_of(bands_.begin(), bands_.end(), [](const Run& r) { return r.first < r.last; });
}

bool Damage::Intersects(const SDL_Rect& rect) const {
  int firstBand = 0, lastBand = 0, left = 0, right = 0;
  if (!Clip(rect, firstBand, lastBand, left, right)) return false;
  for (int b = firstBand; b <= lastBand; ++b) {
    const Run& run = bands_[static_cast<size_t>(b)];
    // Runs are half-open, so rectangles that merely touch side by side do not intersect.
    if (run.first < run.last && run.first < right && left < run.last) return true;
  }
  return false;
}

std::vector<SDL_Rect> Damage::Rects() const {
  std::vector<SDL_Rect> rects;
  for (size_t b = 0; b < bands_.size(); ++b) {
    const Run& run = bands_[b];
    if (run.first >= run.last) continue;
    const int top = static_cast<int>(b) * kBandRows;
    const int rows = std::min(kBandRows, height_ - top);
    SDL_Rect* previous = rects.empty() ? nullptr : &rects.back();
    // A clean band in between leaves a gap in y, which stops the merge.
    if (previous && previous->y + previous->h == top && previous->x == run.first &&
        previous->x + previous->w == run.last) {
      previous->h += rows;
    } else {
      rects.push_back({run.first, top, run.last - run.first, rows});
    }
  }
  return rects;
}

long Damage::Pixels() const {
  long pixels = 0;
  // The rectangles never overlap, so each pixel counts once.
  for (const SDL_Rect& r : Rects()) pixels += static_cast<long>(r.w) * r.h;
  return pixels;
}

}  // namespace trilane
