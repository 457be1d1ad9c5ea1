/*
 * Turns named SVG art into textures on demand and keeps them for reuse by name and rounded pixel
 * size. A lookup that misses rasterizes the art, evicts the least recently used textures until the
 * new one fits, then stores it. Eviction can destroy a texture handed out earlier, so a returned
 * pointer is only good until a later lookup misses.
 */
#include "render/SpriteCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "render/SpriteArt.h"

namespace trilane {
namespace {

// Rounds up to a multiple of 8, so 33 to 40 pixels all give 40; a zero or negative size gives 4,
// never an empty texture.
int Bucket(float pixels) { return std::max(4, (static_cast<int>(std::ceil(pixels)) + 7) / 8 * 8); }

}  // namespace

// The renderer must still exist here, since SDL frees a renderer's textures along with it.
SpriteCache::~SpriteCache() {
  for (auto& [key, kept] : textures_) SDL_DestroyTexture(kept.texture);
}

SDL_Texture* SpriteCache::Get(const std::string& name, float width, float height, float pixelsPerUnit) {
  const bool icon = SpriteArt::IsIcon(name);
  int pw = Bucket(width * pixelsPerUnit), ph = Bucket(height * pixelsPerUnit);
  // Squared before the key is built, so a 40 x 24 and a 24 x 40 request share one 40 x 40 icon.
  if (icon) pw = ph = std::max(pw, ph);
  const Key key{name, pw, ph};
  if (const auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUse = ++uses_;
    return it->second.texture;
  }
  // Failures are kept by name alone: one failed size rules out every size not already cached.
  if (failed_.contains(name)) return nullptr;
  SDL_Texture* texture = Draw(name, icon, pw, ph, pixelsPerUnit);
  if (!texture) return nullptr;
  const size_t bytes = static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4;
  // Runs before the insertion, so the new texture cannot be the one evicted.
  MakeRoom(bytes);
  textures_[key] = {texture, bytes, ++uses_};
  bytes_ += bytes;
  return texture;
}

SDL_Texture* SpriteCache::Draw(const std::string& name, bool icon, int pw, int ph, float pixelsPerUnit) {
  // The art is laid out in canvas units; its pixel size is what it is drawn at.
  const auto svg = SpriteArt::Svg(name, icon ? 128 : static_cast<float>(pw) / pixelsPerUnit,
                                  icon ? 128 : static_cast<float>(ph) / pixelsPerUnit);
  if (!svg) {
    failed_.insert(name);
    Log::Warning("renderer: no sprite named \"" + name + "\"");
    return nullptr;
  }
  SDL_RWops* source = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, pw, ph);
  SDL_RWclose(source);
  if (!surface) {
    failed_.insert(name);
    Log::Warning("renderer: sprite \"" + name + "\" could not be drawn: " + IMG_GetError());
    return nullptr;
  }
  // A failure here is not remembered, so the next request tries again.
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void SpriteCache::MakeRoom(size_t more) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Four bytes a pixel: a 1080 x 1920 output allows 33,177,600 bytes. A texture larger than the
  // budget empties the cache and is still kept.
  const size_t budget = static_cast<size_t>(kScreensKept) * static_cast<size_t>(std::max(w, 1)) *
                        static_cast<size_t>(std::max(h, 1)) * 4;
  while (!textures_.empty() && bytes_ + more > budget) {
    const auto oldest = std::min_element(textures_.begin(), textures_.end(),
                                         [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    SDL_DestroyTexture(oldest->second.texture);
    bytes_ -= oldest->second.bytes;
    textures_.erase(oldest);
  }
}

}  // namespace trilane
