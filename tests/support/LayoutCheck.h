#pragma once
#include <memory>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/TextPainter.h"

namespace trilane::test_support {

// A label of the frame as the renderer lays it out: its box and where its glyphs land,
// both in canvas units (origin bottom left, y up).
struct LaidOutLabel {
  std::string name;  // the label's object
  std::string text;
  Rect box;
  Rect ink;
};

// What a player would call a broken layout in the frame the World would draw now: a label
// whose lines do not fit its box (cut or spilling), a label leaving the screen or lying
// under one of its safe-area insets, a button that does, two labels whose glyphs overlap,
// or a small picture (an arrow, an icon) drawn over a label's glyphs. Works on the UI tree
// and the game's own fonts, so any screen of any size can use it.
class LayoutCheck {
 public:
  // Overlaps and overhangs of at most this many canvas units are not faults (anti-aliased
  // edges, a glyph's side bearing).
  static constexpr float kSlack = 2;
  // Pictures at least this share of the screen are veils and backgrounds, not covers.
  static constexpr float kVeilShare = 0.25f;

  LayoutCheck() : target_(OffscreenTarget::Create(8, 8).value()), painter_(target_->renderer()) {}

  [[nodiscard]] std::vector<LaidOutLabel> Labels(const World& world) {
    std::vector<LaidOutLabel> labels;
    for (auto& [index, label] : LabelsIn(UIDrawList::Collect(world))) labels.push_back(std::move(label));
    return labels;
  }

  // One line per fault; empty when the frame is clean.
  [[nodiscard]] std::vector<std::string> Faults(const World& world) {
    return Check(UIDrawList::Collect(world), Screen(world), true);
  }
  // The faults of the screen the player has in front of them: a label that does not fit its
  // box, anything off the screen or under an inset, labels over each other; not what lies
  // dimmed under a panel's veil.
  [[nodiscard]] std::vector<std::string> TopScreenFaults(const World& world) {
    const std::vector<UIElement> all = UIDrawList::Collect(world);
    return Check({all.begin() + static_cast<std::ptrdiff_t>(TopScreenStart(all)), all.end()}, Screen(world), true);
  }

  [[nodiscard]] std::vector<std::string> Check(const std::vector<UIElement>& elements, const Rect& screen, bool boxes) {
    const auto labels = LabelsIn(elements);
    std::vector<std::string> faults;
    for (size_t a = 0; a < labels.size(); ++a) {
      const auto& [index, label] = labels[a];
      if (boxes && !Inside(label.ink, label.box)) faults.push_back(Describe(label) + " does not fit its box " + Show(label.box));
      if (!Inside(label.ink, screen)) faults.push_back(Describe(label) + " leaves the screen");
      for (size_t b = 0; b < a; ++b)
        if (Overlap(label.ink, labels[b].second.ink)) faults.push_back(Describe(label) + " overlaps " + Describe(labels[b].second));
      for (size_t later = index + 1; later < elements.size(); ++later)
        if (IsCover(elements[later]) && Overlap(label.ink, elements[later].rect))
          faults.push_back(Describe(label) + " is covered by the picture " + elements[later].graphic->gameObject().name);
    }
    for (const UIElement& element : elements) {
      const Rect shown = Shown(element);
      if (IsButton(element) && shown.width > kSlack && shown.height > kSlack && !Inside(shown, screen))
        faults.push_back("the button " + element.graphic->gameObject().name + " at " + Show(shown) +
                         " leaves the screen");
    }
    return faults;
  }

  // The part of the screen a player sees and can reach, the screen inside its safe-area
  // insets, in canvas units.
  [[nodiscard]] static Rect Screen(const World& world) {
    const trilane::Screen& screen = const_cast<World&>(world).screen();
    const CanvasViewport viewport = CanvasViewport::Of(screen, Canvas::kReferenceResolution);
    const SafeAreaInsets& inset = screen.safeArea;
    const Vector2 low{static_cast<float>(inset.left), static_cast<float>(inset.bottom)};
    const Vector2 high{static_cast<float>(screen.width - inset.right), static_cast<float>(screen.height - inset.top)};
    return Rect::MinMax(viewport.ToCanvas(low), viewport.ToCanvas(high));
  }
  [[nodiscard]] static bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
  }
  [[nodiscard]] static bool Overlap(const Rect& a, const Rect& b) {
    const Rect common = a.Intersect(b);
    return common.width > kSlack && common.height > kSlack;
  }

 private:
  // Where the topmost veil starts the screen the player sees (0 without one).
  static size_t TopScreenStart(const std::vector<UIElement>& elements) {
    for (size_t i = elements.size(); i-- > 0;)
      if (elements[i].graphic->coversScreen && elements[i].color.a > 0.01f) return i;
    return 0;
  }
  // The labels among `elements`, each with its place in the draw order.
  std::vector<std::pair<size_t, LaidOutLabel>> LabelsIn(const std::vector<UIElement>& elements) {
    std::vector<std::pair<size_t, LaidOutLabel>> labels;
    for (size_t i = 0; i < elements.size(); ++i) {
      const auto* text = dynamic_cast<const Text*>(elements[i].graphic);
      if (!text || !Visible(elements[i], *text)) continue;
      labels.emplace_back(i, LaidOutLabel{text->gameObject().name, text->plainText(), elements[i].rect,
                                          Ink(*text, elements[i].rect)});
    }
    return labels;
  }
  static bool Visible(const UIElement& element, const Text& text) {
    return element.color.a > 0.01f && element.groupAlpha > 0.01f && !text.plainText().empty();
  }
  static bool IsCover(const UIElement& element) {
    const auto* image = dynamic_cast<const Image*>(element.graphic);
    const float share = element.rect.width * element.rect.height /
                        (static_cast<float>(Renderer::kCanvasWidth) * Renderer::kCanvasHeight);
    return image && element.color.a > 0.01f && share < kVeilShare;
  }
  // Something to tap that shows: a veil or a backdrop that takes the taps is not one.
  static bool IsButton(const UIElement& element) {
    return element.raycastable && element.color.a > 0.01f && !element.graphic->coversScreen &&
           element.graphic->gameObject().GetComponent<Selectable>() != nullptr;
  }
  // The part of an element its masks leave visible.
  static Rect Shown(const UIElement& element) {
    return element.clipped ? element.rect.Intersect(element.clipRect) : element.rect;
  }

  // The canvas drawn one to one: an output pixel per canvas unit, y turned upside down.
  Rect Ink(const Text& text, const Rect& box) {
    const float height = Renderer::kCanvasHeight;
    const SDL_FRect area{box.x, height - box.y - box.height, box.width, box.height};
    const SDL_FRect ink = painter_.InkArea(text, area, 1);
    return {ink.x, height - ink.y - ink.h, ink.w, ink.h};
  }

  static std::string Show(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
  }
  static std::string Describe(const LaidOutLabel& label) {
    return label.name + " \"" + label.text + "\" at " + Show(label.ink);
  }

  std::unique_ptr<OffscreenTarget> target_;
  TextPainter painter_;
};

}  // namespace trilane::test_support
