/*
 * Turns UI elements into SDL draw calls and works out which pixels they can touch. Look records
 * what an element's picture depends on and its ink box; Draw paints it. The two derive clip and
 * area in the same way, and a change to one must be made in the other, or the box no longer covers
 * what is drawn. Images take their textures from sprites_, and labels go to texts_. Canvas
 * particles are first laid out as triangles in a caller's buffer and then drawn from it.
 */
#include "render/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "render/ParticleLooks.h"
#include "render/SoftwareRasterizer.h"
#include "render/SpriteArt.h"

namespace trilane {
namespace {

constexpr float kPressedScale = 0.94f;
constexpr float kCanvasUnitsPerParticleUnit = 40;

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// A pressed button (the graphic's own or one above it) shrinks about its centre.
Rect PressedRect(const UIElement& element) {
  // The button is looked for from the graphic upwards, and the shrinking is about the button's
  // centre, so a label moves along with its button. With the centre at 100, a label at 60 and 20
  // wide goes to 62.4 and is 18.8 wide.
  const Selectable* selectable = element.graphic->gameObject().GetComponentInParent<Selectable>();
  if (!selectable || selectable->state() != Selectable::State::Pressed) return element.rect;
  const RectTransform* button = selectable->GetComponent<RectTransform>();
  if (!button) return element.rect;
  const Vector2 c = button->worldRect().center();
  const Rect& r = element.rect;
  return {c.x + (r.x - c.x) * kPressedScale, c.y + (r.y - c.y) * kPressedScale, r.width * kPressedScale,
          r.height * kPressedScale};
}

// Rounds outwards so that partly covered pixels count: from 10.4 with a width of 5.2, the edges
// become 10 and 16.
SDL_Rect ToClip(const SDL_FRect& r) {
  const int x = static_cast<int>(std::floor(r.x)), y = static_cast<int>(std::floor(r.y));
  return {x, y, static_cast<int>(std::ceil(r.x + r.w)) - x, static_cast<int>(std::ceil(r.y + r.h)) - y};
}

SDL_Rect Grown(const SDL_FRect& r, float margin) {
  return ToClip({r.x - margin, r.y - margin, r.w + 2 * margin, r.h + 2 * margin});
}

// The pixels the element may touch: its rectangle (a turned image's whole turn about its
// centre), a label's laid-out lines with their shadow, rim and caret, inside its clip.
SDL_Rect Inside(const SDL_Rect& ink, const SDL_Rect& clip) {
  SDL_Rect inside{0, 0, 0, 0};
  if (!SDL_IntersectRect(&ink, &clip, &inside)) return {0, 0, 0, 0};
  return inside;
}

}  // namespace

UiLook UiPainter::Look(const UIElement& element, const OutputMapping& mapping, const SDL_Rect& canvasClip,
                       const UiLook* previous) {
  UiLook look;
  look.graphic = element.graphic;
  look.sortingOrder = element.sortingOrder;
  // Both alphas are asked because a label's runs have their own colours and are drawn with
  // groupAlpha, so a clear element colour alone does not hide them. Images are dropped on their
  // own alpha further down. The early returns leave ink empty, which makes Draws false.
  if (element.color.a <= 0.002f && element.groupAlpha <= 0.002f) return look;
  look.clip = canvasClip;
  if (element.clipped) {
    const SDL_Rect mask = ToClip(mapping.ToOutput(element.clipRect));
    if (!SDL_IntersectRect(&canvasClip, &mask, &look.clip)) return look;
  }
  look.area = mapping.ToOutput(PressedRect(element));
  look.color = element.color;
  look.own = element.graphic->color;
  look.tint = element.graphic->tint;
  look.groupAlpha = element.groupAlpha;
  if (const auto* image = dynamic_cast<const Image*>(element.graphic)) {
    if (element.color.a <= 0.002f) return look;
    look.words = image->sprite;
    look.turn = image->transform().localEulerAngles().z;
    look.fillAmount = image->fillAmount();
    look.settings[0] = static_cast<int>(image->type);
    look.settings[1] = static_cast<int>(image->fillMethod);
    look.settings[2] = static_cast<int>(image->fillOrigin);
    look.settings[3] = image->fillClockwise;
    look.settings[4] = image->preserveAspect;
    // Without a sprite the image is one flat rectangle, except when a radial fill cuts it to a
    // pie.
    look.plain = image->sprite.empty() &&
                 !(image->type == Image::Type::Filled && image->fillMethod == Image::FillMethod::Radial360);
  } else if (const auto* text = dynamic_cast<const Text*>(element.graphic)) {
    look.words = text->text;
    look.outlineColor = text->outlineColor;
    look.fillAmount = text->outline;
    // These eight values fill look.settings exactly; a ninth needs a larger array there. Whatever
    // else changes a label's layout or drawing must go into the look too, or the change passes
    // unnoticed.
    const int settings[] = {text->fontSize, static_cast<int>(text->alignment), text->bold, text->richText,
                            text->wrap, text->minFontSize, text->maxLines, text->caret};
    std::copy(std::begin(settings), std::end(settings), look.settings);
  } else {
    // Other kinds of graphic are not drawn by Draw either, so their ink stays empty.
    return look;
  }
  // Finding a label's ink means laying out its text, so the previous box is kept while the rest of
  // the look is the same.
  look.ink = previous && previous->SameLook(look) ? previous->ink : InkOf(look, element, mapping.scale);
  return look;
}

SDL_Rect UiPainter::InkOf(const UiLook& look, const UIElement& element, float scale) {
  const auto* text = dynamic_cast<const Text*>(element.graphic);
  if (!text) {
    // A turned picture sweeps the circle through its corners.
    const float reach = std::abs(look.turn) > 0.01f ? std::hypot(look.area.w, look.area.h) : 0;
    // A picture of 30 by 40 has a diagonal of 50, so when turned it gets a square of 50 about the
    // same centre, whatever the angle.
    const SDL_FRect& a = look.area;
    const SDL_FRect swept = reach > 0 ? SDL_FRect{a.x + a.w / 2 - reach / 2, a.y + a.h / 2 - reach / 2, reach, reach} : a;
    return Inside(Grown(swept, 1), look.clip);
  }
  if (text->caret) return look.clip;  // the caret stands after the text, wherever it ends
  const SDL_FRect lines = texts_.InkArea(*text, look.area, scale);
  if (lines.w <= 0 || lines.h <= 0) return {0, 0, 0, 0};
  // The same size in pixels, with the same floor of 6, as TextPainter works out for a label that
  // is not shrunk to fit.
  const float glyphs = static_cast<float>(std::max(6, static_cast<int>(std::lround(text->fontSize * scale))));
  // The first term covers the rim's lowest copy, the rest the shadow and glyphs that reach over
  // their line. A size of 20 with an outline of 1 at scale 2 gives 3.2 + 10 + 2 = 15.2 pixels on
  // each side.
  return Inside(Grown(lines, 1.6f * text->outline * scale + 0.25f * glyphs + 2), look.clip);
}

void UiPainter::Draw(const UIElement& element, const OutputMapping& mapping, const SDL_Rect& canvasClip,
                     const Damage* damage) {
  if (element.color.a <= 0.002f && element.groupAlpha <= 0.002f) return;
  SDL_Rect clip = canvasClip;
  if (element.clipped) {
    const SDL_Rect mask = ToClip(mapping.ToOutput(element.clipRect));
    if (!SDL_IntersectRect(&canvasClip, &mask, &clip)) return;
  }
  // The clip is set before either kind of drawing and put back to the canvas's at the end, so that
  // an element's mask does not cut the next one.
  SDL_RenderSetClipRect(renderer_, &clip);
  const SDL_FRect area = mapping.ToOutput(PressedRect(element));
  if (const auto* image = dynamic_cast<const Image*>(element.graphic)) {
    DrawImage(*image, element, area, mapping.scale, clip, damage);
  } else if (const auto* text = dynamic_cast<const Text*>(element.graphic)) {
    // Labels are drawn whole within the clip; damage is passed on for images only.
    texts_.Draw(*text, area, mapping.scale, text->tint, element.groupAlpha);
  }
  SDL_RenderSetClipRect(renderer_, &canvasClip);
}

void UiPainter::DrawImage(const Image& image, const UIElement& element, const SDL_FRect& area, float scale,
                          const SDL_Rect& clip, const Damage* damage) {
  if (element.color.a <= 0.002f) return;
  const SDL_Color color = ToSdl(element.color);
  SDL_Texture* texture =
      image.sprite.empty() ? nullptr : sprites_.Get(image.sprite, area.w / scale, area.h / scale, scale);
  SDL_FRect to = area;
  // These pictures keep their square shape, centred: in an area of 100 by 60 the side is 60, with
  // 20 left free on either side. Without a texture the whole area is used.
  if (texture && (image.preserveAspect || SpriteArt::IsIcon(image.sprite))) {
    const float side = std::min(area.w, area.h);
    to = {area.x + (area.w - side) / 2, area.y + (area.h - side) / 2, side, side};
  }
  // A pie cannot be expressed as a part of the rectangle, so it leaves before FilledRect is asked.
  if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360) {
    DrawRadial(texture, image, to, color);
    return;
  }
  // A horizontal or vertical fill shows the same part of the picture as of the rectangle.
  const Rect whole{0, 0, 1, 1};
  const Rect part = image.FilledRect(whole);
  if (part.width <= 0 || part.height <= 0) return;
  // The filled part has y pointing up and the screen has it pointing down. The bottom quarter, y 0
  // and height 0.25, therefore starts at 0.75 of the height. The source rectangle below is flipped
  // the same way, or picture and place would not match.
  const SDL_FRect shown{to.x + part.x * to.w, to.y + (1 - part.y - part.height) * to.h, part.width * to.w,
                        part.height * to.h};
  if (!texture) {
    FillRect(shown, color, clip, damage);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // At least one texture pixel each way: a sliver of 0.004 of 100 pixels would otherwise be cut to
  // 0 and leave nothing to copy.
  const SDL_Rect source{static_cast<int>(part.x * static_cast<float>(tw)),
                        static_cast<int>((1 - part.y - part.height) * static_cast<float>(th)),
                        std::max(1, static_cast<int>(part.width * static_cast<float>(tw))),
                        std::max(1, static_cast<int>(part.height * static_cast<float>(th)))};
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  // An image turned about z (a spinning disc) turns about its centre; y points up on the
  // canvas and down on the screen, so the sense flips.
  const float turn = image.transform().localEulerAngles().z;
  if (std::abs(turn) > 0.01f)
    SDL_RenderCopyExF(renderer_, texture, &source, &shown, -turn, nullptr, SDL_FLIP_NONE);
  else
    SDL_RenderCopyF(renderer_, texture, &source, &shown);
}

void UiPainter::FillRect(const SDL_FRect& rect, SDL_Color color, const SDL_Rect& clip, const Damage* damage) {
  if (softwarePixels_) {
    // The rasterizer writes to the pixels directly, so draws still waiting in SDL's queue would
    // otherwise land on top of this rectangle.
    SDL_RenderFlush(renderer_);  // keep the order of what SDL has queued
    SoftwareRasterizer::FillRect(softwarePixels_, clip, rect, color, damage);
    return;
  }
  // Here the renderer's clip, set in Draw, bounds the fill, and damage plays no part.
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_, &rect);
}

void UiPainter::DrawRadial(SDL_Texture* texture, const Image& image, const SDL_FRect& area, SDL_Color color) {
  const Image::Arc arc = image.RadialArc();
  if (arc.sweepDegrees == 0) return;
  // One triangle for 6 degrees and never fewer than 3: a sweep of 90 gives 15, one of 10 still
  // gives 3. The sweep may be negative, hence the abs.
  const int steps = std::max(3, static_cast<int>(std::abs(arc.sweepDegrees) / 6));
  std::vector<SDL_Vertex> fan;
  fan.reserve(static_cast<size_t>(steps) * 3);
  // Position and texture coordinate come from the same u and v, so the pie uncovers the picture
  // without stretching it.
  auto vertex = [&](float u, float v) {
    return SDL_Vertex{{area.x + u * area.w, area.y + v * area.h}, color, {u, v}};
  };
  // The rim point at an angle lies on the rectangle's edge, so the pie covers it all.
  auto rim = [&](float a) {
    // At 0 degrees the reach is 0.5, the middle of the right edge; at 45 it is about 0.707, the
    // upper right corner. Sine and cosine are never both 0, so the division holds.
    const float reach = 0.5f / std::max(std::abs(std::cos(a)), std::abs(std::sin(a)));
    return vertex(0.5f + reach * std::cos(a), 0.5f - reach * std::sin(a));
  };
  for (int i = 0; i < steps; ++i) {
    const float a0 = (arc.startDegrees + arc.sweepDegrees * static_cast<float>(i) / steps) * 3.14159265f / 180;
    // A step ends at the angle where the next one starts, by the same formula, so no gap opens
    // between triangles.
    const float a1 = (arc.startDegrees + arc.sweepDegrees * static_cast<float>(i + 1) / steps) * 3.14159265f / 180;
    fan.push_back(vertex(0.5f, 0.5f));
    fan.push_back(rim(a0));
    fan.push_back(rim(a1));
  }
  // A null texture is allowed and gives a pie of plain colour.
  SDL_RenderGeometry(renderer_, texture, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
}

// Each particle is a soft disc: six triangles from its opaque centre to a clear rim.
void UiPainter::LayOutCanvasParticles(const World& world, const OutputMapping& mapping, std::vector<SDL_Vertex>& out) {
  // The buffer belongs to the caller; clearing it drops the last layout but keeps its memory for
  // this one.
  out.clear();
  for (const ParticleSystem* particles : world.FindObjectsOfType<ParticleSystem>()) {
    // Only playing systems with a Canvas above them are laid out here.
    if (!particles->isPlaying() || !particles->gameObject().GetComponentInParent<Canvas>()) continue;
    const Vector3 at = particles->transform().position();
    EmitterState state{particles->kind, particles->color, particles->duration, particles->loop, particles->time(),
                       static_cast<uint32_t>(particles->gameObject().GetSiblingIndex() + 1), at,
                       kCanvasUnitsPerParticleUnit};
    for (const Particle& p : ParticleLooks::Emit(state)) {
      const SDL_FPoint c = mapping.ToOutput(p.position.x, p.position.y);
      const float r = p.size * 0.5f * mapping.scale;
      const SDL_Color core = ToSdl(p.color);
      // The rim keeps the core's colour and loses only its alpha, so the disc fades out without
      // darkening towards its edge.
      const SDL_Color rim{core.r, core.g, core.b, 0};
      // Six triangles of three corners make 18 vertices for a particle, the count
      // DrawCanvasParticles steps by. The two have to change together.
      for (int i = 0; i < 6; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / 6, a1 = 6.2831853f * static_cast<float>(i + 1) / 6;
        out.push_back({c, core, {0, 0}});
        out.push_back({{c.x + std::cos(a0) * r, c.y + std::sin(a0) * r}, rim, {0, 0}});
        out.push_back({{c.x + std::cos(a1) * r, c.y + std::sin(a1) * r}, rim, {0, 0}});
      }
    }
  }
}

// One particle's triangles at a time, as SDL blends them.
void UiPainter::DrawCanvasParticles(const std::vector<SDL_Vertex>& triangles) {
  constexpr size_t kPerParticle = 18;
  // An empty list draws nothing, and the bound keeps the last call from reading beyond the end.
  for (size_t at = 0; at + kPerParticle <= triangles.size(); at += kPerParticle)
    SDL_RenderGeometry(renderer_, nullptr, &triangles[at], static_cast<int>(kPerParticle), nullptr, 0);
}

}  // namespace trilane
