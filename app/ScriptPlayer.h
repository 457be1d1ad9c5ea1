#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/Script.h"
#include "engine/InputRecorder.h"
#include "engine/Result.h"

namespace trilane {

class AutoPlayer;
class FrameRunner;
class World;

// Plays a script against the running game as a player would: it waits, looks at what is
// shown, taps, drags, presses keys and types through the same input a person's finger and
// keyboard give, one frame at a time. Each step prints "ok LINE STEP" or "fail LINE STEP:
// why"; the first failed step ends the run. A step after which the game ended itself
// (the player chose to leave it) passes, and the run ends there as after "quit".
class ScriptPlayer {
 public:
  using ScreenshotWriter = std::function<Status(const std::string& path)>;

  ScriptPlayer(World& world, FrameRunner& frames, std::ostream& out, ScreenshotWriter screenshot);
  ~ScriptPlayer();

  // Whether every step is one the player knows, with the arguments it takes.
  [[nodiscard]] static Status Check(const Script& script);

  // Plays the steps, then closes the game as the window's close button does (also after
  // a failed step). 0 when every step passed, 1 at the first failure.
  int Play(const Script& script);

 private:
  Status Run(const Script::Step& step);
  // One frame with the input given so far; false once the game has closed or ended.
  bool Frame();
  // What a step that acts (a tap, a key, a wait) reports when the game is over after a
  // frame of it: done when the game ended itself, as the player asked it to.
  [[nodiscard]] Status OverAfterActing() const;
  // What a step that waits to see something reports when the game is over first.
  [[nodiscard]] Status OverWhileWaiting() const;
  Status RunFor(float seconds);
  Status RunUntilShown(const std::string& name, float seconds, bool shown);
  Status Tap(const std::string& name);
  Status TapAt(float x, float y);
  Status Drag(float x1, float y1, float x2, float y2, float seconds);
  Status Key(const std::string& key);
  Status Type(const std::string& text);
  Status Expect(const std::string& name, bool shown) const;
  Status ExpectText(const std::string& name, const std::string& text) const;
  void List() const;
  void Close();

  World& world_;
  FrameRunner& frames_;
  std::ostream& out_;
  ScreenshotWriter screenshot_;
  InputRecorder input_;
  std::unique_ptr<AutoPlayer> bot_;
  bool closed_ = false;
  bool left_ = false;  // the game ended itself (World::RequestQuit), not closed by the player
};

}  // namespace trilane
