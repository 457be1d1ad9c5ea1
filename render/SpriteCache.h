#pragma once
#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_set>

namespace trilane {

// The UI's sprites as textures of one renderer, drawn from their SVG art at the pixel
// size they are shown at (sizes are rounded up a little so small changes reuse a texture).
class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The texture of `name` for a rectangle of `width` x `height` canvas units shown at
  // `pixelsPerUnit`; null for an unknown name (logged once) or a failed drawing.
  SDL_Texture* Get(const std::string& name, float width, float height, float pixelsPerUnit);

 private:
  using Key = std::tuple<std::string, int, int>;
  SDL_Renderer* renderer_;
  std::map<Key, SDL_Texture*> textures_;
  std::unordered_set<std::string> failed_;
};

}  // namespace trilane
