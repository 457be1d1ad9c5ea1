/*
 * Drains SDL's queue and forwards keys, text, mouse and touch to an InputRecorder, while window
 * events are gathered into flags for the caller. Mouse and touch share one pointer: whichever goes
 * down first holds it, and mouseDown_ and fingerDown_, kept between pumps, shut the other out
 * until it lifts. Steering keys are recorded as ordinary keys too, and the steering is fed once
 * the queue is empty.
 */
#include "backends/sdl/SdlEventPump.h"

#include <algorithm>
#include <cctype>

#include "backends/sdl/SteeringKeys.h"

namespace trilane {
namespace {

int SteeringDirection(const std::string& key) {
  if (key == "left" || key == "a") return -1;
  if (key == "right" || key == "d") return 1;
  return 0;
}

}  // namespace

std::string SdlEventPump::KeyName(SDL_Keycode key) {
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return "return";
  if (key == SDLK_AC_BACK) return "escape";  // a phone's back button steps back as Escape does
  std::string name = SDL_GetKeyName(key);
  // The unsigned char matters: std::tolower is undefined for negative values, which bytes of a
  // non-ASCII key name can be.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

void SdlEventPump::OnKey(const SDL_KeyboardEvent& key, InputRecorder& recorder, SteeringKeys* steering) {
  const std::string name = KeyName(key.keysym.sym);
  if (name.empty()) return;
  const bool down = key.type == SDL_KEYDOWN;
  // A held key repeats its down event; only the first counts as a press.
  if (down && key.repeat) return;
  if (down)
    recorder.KeyDown(name);
  else
    recorder.KeyUp(name);
  if (const int direction = SteeringDirection(name); steering && direction != 0) {
    if (down)
      steering->Press(direction);
    else
      steering->Release(direction);
  }
}

// The first finger is the pointer; the others, while it or the mouse is down, tap on their own.
void SdlEventPump::OnFingerDown(SDL_FingerID id, Vector2 position, InputRecorder& recorder) {
  // With two fingers, the first one's down and up become the pointer's press and release, the
  // second's a tap. If the first lifts early, the second stays a tap and does not take over the
  // pointer.
  if (fingerDown_ || mouseDown_) {
    otherFingers_[id] = position;
    return;
  }
  fingerDown_ = true;
  finger_ = id;
  recorder.PointerDown(position);
}

void SdlEventPump::OnFingerUp(SDL_FingerID id, Vector2 position, InputRecorder& recorder) {
  if (const auto other = otherFingers_.find(id); other != otherFingers_.end()) {
    recorder.OtherFingerTap(other->second, position);
    otherFingers_.erase(other);
    return;
  }
  if (!fingerDown_ || id != finger_) return;
  fingerDown_ = false;
  recorder.PointerUp(position);
}

WindowEvents SdlEventPump::Pump(InputRecorder& recorder, const Screen& screen, SteeringKeys* steering) {
  // Flags add up over one pump, so a minimize and a restore in the same drain set both and their
  // order is lost.
  WindowEvents events;
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  // SDL counts y down from the top, the engine up from the bottom: at height 600, a mouse y of 100
  // becomes 500.
  auto mouse = [h](int x, int y) { return Vector2(static_cast<float>(x), h - static_cast<float>(y)); };
  // Touch positions are fractions of the window: (0.25, 0.75) at 800 by 600 becomes (200, 150).
  auto finger = [w, h](float x, float y) { return Vector2(x * w, (1 - y) * h); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: events.quit = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.resized = true;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) events.minimized = true;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) events.restored = true;
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) events.exposed = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: OnKey(e.key, recorder, steering); break;
      case SDL_TEXTINPUT: recorder.Text(e.text.text); break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
        mouseDown_ = true;
        recorder.PointerDown(mouse(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
        recorder.PointerMove(mouse(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only if its press did, so a press ignored during a touch gets no
        // PointerUp.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        recorder.PointerUp(mouse(e.button.x, e.button.y));
        break;
      case SDL_MOUSEWHEEL: recorder.Scroll(static_cast<float>(e.wheel.y)); break;
      case SDL_FINGERDOWN: OnFingerDown(e.tfinger.fingerId, finger(e.tfinger.x, e.tfinger.y), recorder); break;
      case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == finger_) recorder.PointerMove(finger(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP: OnFingerUp(e.tfinger.fingerId, finger(e.tfinger.x, e.tfinger.y), recorder); break;
      default: break;
    }
  }
  if (steering) steering->Feed(recorder, screen, pointerDown());
  return events;
}

}  // namespace trilane
