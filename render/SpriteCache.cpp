/*
 * Turns named SVG art into textures on demand and keeps them by name and pixel size. A request is
 * rounded to a size bucket, looked up, and on a miss drawn, uploaded and stored. Names whose art
 * is missing or will not draw are remembered apart.
 */
#include "render/SpriteCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "render/SpriteArt.h"

namespace trilane {
namespace {

constexpr size_t kMaxTextures = 384;

// Rounds up to a multiple of 8: 17.2 becomes 18, then 24. The floor of 4 catches zero and negative
// sizes.
int Bucket(float pixels) { return std::max(4, (static_cast<int>(std::ceil(pixels)) + 7) / 8 * 8); }

}  // namespace

SpriteCache::~SpriteCache() {
  for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
}

SDL_Texture* SpriteCache::Get(const std::string& name, float width, float height, float pixelsPerUnit) {
  const bool icon = SpriteArt::IsIcon(name);
  int pw = Bucket(width * pixelsPerUnit), ph = Bucket(height * pixelsPerUnit);
  if (icon) pw = ph = std::max(pw, ph);
  const Key key{name, pw, ph};
  if (const auto it = textures_.find(key); it != textures_.end()) return it->second;
  // Checked after the textures, so sizes already drawn are still served once a name has failed.
  if (failed_.contains(name)) return nullptr;

  // The art is laid out in canvas units; its pixel size is what it is drawn at.
  const auto svg = SpriteArt::Svg(name, icon ? 128 : static_cast<float>(pw) / pixelsPerUnit,
                                  icon ? 128 : static_cast<float>(ph) / pixelsPerUnit);
  if (!svg) {
    failed_.insert(name);
    Log::Warning("renderer: no sprite named \"" + name + "\"");
    return nullptr;
  }
  // The stream reads svg's bytes in place, so svg must outlive it.
  SDL_RWops* source = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, pw, ph);
  SDL_RWclose(source);
  if (!surface) {
    failed_.insert(name);
    Log::Warning("renderer: sprite \"" + name + "\" could not be drawn: " + IMG_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (textures_.size() >= kMaxTextures) {  // sizes that came and went: start again
    // Pointers returned earlier die here, so a texture has to be used before the next Get.
    for (auto& [old, t] : textures_) SDL_DestroyTexture(t);
    textures_.clear();
  }
  textures_[key] = texture;
  return texture;
}

}  // namespace trilane
