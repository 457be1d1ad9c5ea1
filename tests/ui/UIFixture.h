#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/HeadlessDriver.h"
#include "engine/World.h"
#include "platform/UI.h"

namespace trilane::testing {

// A World with a screen, an event system and one canvas, and helpers that lay out
// elements in canvas units (bottom-left corner and size).
struct UIScene {
  World world;
  GameObject* eventSystemObject = world.CreateObject("EventSystem");
  EventSystem* events = eventSystemObject->AddComponent<EventSystem>();
  GameObject* canvasObject = world.CreateObject("Canvas");
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
  HeadlessDriver driver{world, 1.0f / 60};

  // An element with its bottom-left corner at `corner` of its parent's rectangle.
  static RectTransform* Place(GameObject* object, Vector2 corner, Vector2 size) {
    auto* rt = object->GetComponent<RectTransform>();
    if (!rt) rt = object->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(corner);
    return rt;
  }

  GameObject* Panel(const std::string& name, Vector2 corner, Vector2 size, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent ? parent : canvasObject);
    Place(o, corner, size);
    return o;
  }

  Image* ImageAt(const std::string& name, Vector2 corner, Vector2 size, GameObject* parent = nullptr) {
    return Panel(name, corner, size, parent)->AddComponent<Image>();
  }

  Button* ButtonAt(const std::string& name, Vector2 corner, Vector2 size, GameObject* parent = nullptr) {
    return ImageAt(name, corner, size, parent)->gameObject().AddComponent<Button>();
  }

  // The screen pixel of a canvas point on the current screen.
  [[nodiscard]] Vector2 Pixel(Vector2 canvasPoint) const { return canvas->viewport().ToScreen(canvasPoint); }

  [[nodiscard]] std::string HitAt(Vector2 canvasPoint) const {
    GameObject* hit = events->RaycastAt(Pixel(canvasPoint));
    return hit ? hit->name : "(none)";
  }
};

struct UIFixture : ::testing::Test, UIScene {};

}  // namespace trilane::testing
