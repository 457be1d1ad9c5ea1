#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace trilane {

// The listeners of a widget's event (a button's onClick, a field's onValueChanged).
//   button->onClick.AddListener(homePanel, &HomePanel::OnClickShowSetting);
//   button->onClick.AddListener(tapPanel, [](TapPlayPanel& p) { p.TapPos(2); });
//   button->onClick.AddListener([] { ... });
// A listener bound to a component is skipped once that component is destroyed, and when
// the widget is copied with Instantiate it calls the copy of its component if that
// component was copied along (list rows wired to their own row script keep working).
// Plain function listeners are copied as they are.
template <typename... Args>
class UIEvent {
 public:
  void AddListener(std::function<void(Args...)> listener) {
    listeners_.push_back({nullptr, [listener = std::move(listener)](Component*, Args... args) { listener(args...); }});
  }

  // `call` is a member function of C or a callable taking C& (then the event's arguments).
  template <typename C, typename F>
  requires std::is_base_of_v<Component, C>
  void AddListener(C* target, F call) {
    listeners_.push_back({WeakRef<Component>(target), [call = std::move(call)](Component* c, Args... args) {
                            std::invoke(call, *static_cast<C*>(c), args...);
                          }});
  }

  void RemoveAllListeners() { listeners_.clear(); }
  [[nodiscard]] int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Listeners added or removed by a listener take effect from the next Invoke.
  void Invoke(Args... args) const {
    const std::vector<Listener> calling = listeners_;
    for (const Listener& l : calling) {
      if (!l.bound) {
        l.call(nullptr, args...);
      } else if (Component* target = l.target.Get()) {
        l.call(target, args...);
      }
    }
  }

  // For the owning widget's OnCloned.
  void Remap(const CloneMap& map) {
    for (Listener& l : listeners_)
      if (l.bound)
        if (Component* target = l.target.Get()) l.target = WeakRef<Component>(map.Remap(target));
  }

 private:
  struct Listener {
    Listener(std::nullptr_t, std::function<void(Component*, Args...)> f) : bound(false), call(std::move(f)) {}
    Listener(WeakRef<Component> t, std::function<void(Component*, Args...)> f)
        : target(std::move(t)), bound(true), call(std::move(f)) {}
    WeakRef<Component> target;
    bool bound;
    std::function<void(Component*, Args...)> call;
  };

  std::vector<Listener> listeners_;
};

}  // namespace trilane
