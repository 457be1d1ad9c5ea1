#pragma once
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_set>

namespace trilane {

// The UI's sprites as textures of one renderer, drawn from their SVG art at the pixel
// size they are shown at (sizes are rounded up a little so small changes reuse a texture).
// A card that grows in passes through many sizes: the textures used longest ago go once
// their pixels would pass a few screens' worth, so the cache stays that size however long
// the game runs.
class SpriteCache {
 public:
  // The screens' worth of pixels kept.
  static constexpr int kScreensKept = 4;

  explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The texture of `name` for a rectangle of `width` x `height` canvas units shown at
  // `pixelsPerUnit`; null for an unknown name (logged once) or a failed drawing.
  SDL_Texture* Get(const std::string& name, float width, float height, float pixelsPerUnit);
  // The bytes of the textures kept.
  [[nodiscard]] size_t bytes() const { return bytes_; }

 private:
  using Key = std::tuple<std::string, int, int>;
  struct Kept {
    SDL_Texture* texture;
    size_t bytes;
    uint64_t lastUse;
  };
  [[nodiscard]] SDL_Texture* Draw(const std::string& name, bool icon, int pw, int ph, float pixelsPerUnit);
  // Lets go of the textures used longest ago until `more` bytes fit in the budget.
  void MakeRoom(size_t more);

  SDL_Renderer* renderer_;
  std::map<Key, Kept> textures_;
  std::unordered_set<std::string> failed_;
  size_t bytes_ = 0;
  uint64_t uses_ = 0;
};

}  // namespace trilane
