#pragma once
#include <string>
#include <vector>

#include "engine/Vector2.h"
#include "engine/ui/CanvasViewport.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIElement.h"

namespace trilane {

class GameObject;
class World;

// What a player sees of a World's scenes, looked up the way a tester names things: an
// object is NAME when it is named NAME or a label on it reads NAME, and "A/B" is an object
// B anywhere below an object A. Shown means active in the hierarchy and not faded out by
// a fade group. Points and rectangles are on the 1080 x 1920 canvas with the origin at the
// top left, as a script writes them.
class ShownObjects {
 public:
  explicit ShownObjects(const World& world);

  struct Pressable {
    GameObject* object = nullptr;  // the object that handles the press
    std::string label;             // its first shown label's text, or empty
    Rect rect;                     // canvas units, origin at the top left
  };

  // Every shown object NAME.
  [[nodiscard]] std::vector<GameObject*> Find(const std::string& name) const;
  [[nodiscard]] bool IsShown(const std::string& name) const { return !Find(name).empty(); }
  // The topmost shown object NAME that takes pointer input (itself or the handler up its
  // parents that a press on it reaches), or none.
  [[nodiscard]] const Pressable* Topmost(const std::string& name) const;
  // Every shown object that takes pointer input, back to front.
  [[nodiscard]] const std::vector<Pressable>& pressables() const { return pressables_; }
  // Whether a shown label on `object` or below it reads exactly `text`.
  [[nodiscard]] static bool HasLabel(const GameObject& object, const std::string& text);
  // The texts of the shown labels on `object` and below it, in hierarchy order.
  [[nodiscard]] static std::vector<std::string> Labels(const GameObject& object);
  // The screen pixel of a canvas point written with the origin at the top left.
  [[nodiscard]] Vector2 ScreenPoint(Vector2 canvasTopLeft) const;

 private:
  // Where the canvas column lies on the World's screen now.
  [[nodiscard]] CanvasViewport Viewport() const;
  [[nodiscard]] static bool IsNamed(const GameObject& object, const std::string& name);
  [[nodiscard]] bool Shown(const GameObject& object) const;
  void CollectPressables();

  const World& world_;
  std::vector<UIElement> elements_;
  std::vector<Pressable> pressables_;
};

}  // namespace trilane
