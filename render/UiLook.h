#pragma once
#include <SDL2/SDL.h>

#include <string>

#include "engine/Color.h"

namespace trilane {

class Graphic;

// Everything that decides the pixels one UI element puts on the screen, and where they
// can land (`ink`, in output pixels, inside the element's clip). Two equal looks draw the
// same pixels at the same place.
struct UiLook {
  const Graphic* graphic = nullptr;
  int sortingOrder = 0;
  SDL_FRect area{};  // the element's rectangle on the output, pressed buttons shrunk
  SDL_Rect clip{};
  Color color;  // as drawn: the graphic's own colour, tint and fade groups
  Color own;
  Color tint;
  Color outlineColor;
  float groupAlpha = 1;
  float turn = 0;        // an image's turn about its centre, in degrees
  float fillAmount = 1;  // an image's, or a label's outline width
  int settings[8]{};     // the image's fill and aspect, or the label's size, alignment and layout
  std::string words;     // the sprite's name, or the label's text
  SDL_Rect ink{};        // empty when the element draws nothing
  // A plain rectangle of one colour (a veil, a panel's backing): its pixels do not depend
  // on the rest of it, so it is drawn again only where the damage is, never whole.
  bool plain = false;

  [[nodiscard]] bool SameLook(const UiLook& other) const;
  [[nodiscard]] bool Draws() const { return ink.w > 0 && ink.h > 0; }
};

}  // namespace trilane
