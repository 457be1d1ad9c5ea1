/*
 * Runs the steps of a script in order against a live World. Play hands each step to Run, which
 * picks a method by the step's name; methods that need time or input fill input_ and call Frame,
 * the one caller of RunFrame here. Frame also lets the autoplay bot act, and records in closed_
 * and left_ how the game ended, which decides whether an interrupted step passes. Check has to
 * accept a script before Play gets it, because Run reads arguments and converts numbers without
 * testing them again.
 */
#include "app/ScriptPlayer.h"

#include <cctype>
#include <cmath>
#include <map>
#include <ostream>

#include "app/CloseGame.h"
#include "app/FrameRunner.h"
#include "app/ShownObjects.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputGuard.h"
#include "engine/ui/InputField.h"
#include "gameplay/AutoPlayer.h"

namespace trilane {

namespace {

constexpr float kDefaultWaitSeconds = 30;
// How long a tap waits for a panel that is opening to let its buttons take presses: far
// more than any opening lasts, so only a guard that never ends runs into it.
constexpr float kInputWaitSeconds = 5;

// The arguments each step takes: at least, at most.
struct Arity {
  std::size_t min;
  std::size_t max;
};
// The counts leave out the step's name. A new step needs an entry here and a branch in Run, where
// a name that matches no branch is carried out as "quit"; if it takes numbers, it needs a rule in
// NumbersWhereNeeded too.
const std::map<std::string, Arity, std::less<>>& Steps() {
  static const std::map<std::string, Arity, std::less<>> steps = {
      {"wait", {1, 1}},   {"until", {1, 2}},       {"gone", {1, 2}},   {"tap", {1, 2}},
      {"drag", {5, 5}},   {"key", {1, 1}},         {"type", {1, 1}},   {"expect", {1, 1}},
      {"expect-not", {1, 1}}, {"expect-text", {2, 2}}, {"autoplay", {1, 2}}, {"screenshot", {1, 1}},
      {"list", {0, 0}},   {"quit", {0, 0}},        {"restart-frame-stats", {0, 0}},
  };
  return steps;
}

// A finite number: "inf" or "nan" seconds would make a step wait for ever.
bool IsNumber(const std::string& word) {
  // strtod reads nothing from an empty word and leaves `end` at its start, which is also its end,
  // so the test below would accept it as 0.
  if (word.empty()) return false;
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  // The number must fill the word: "5s" stops at the "s" and is refused.
  return end == word.c_str() + word.size() && std::isfinite(value);
}

float Number(const std::string& word) { return static_cast<float>(std::strtod(word.c_str(), nullptr)); }

// Which of a step's arguments must be numbers.
bool NumbersWhereNeeded(const Script::Step& step) {
  const std::string& name = step.words[0];
  const std::size_t args = step.words.size() - 1;
  // Indexes count from 1, as words[0] is the name, and both ends are included. Arguments that were
  // not given are passed over.
  auto numbers = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i <= to && i <= args; ++i)
      if (!IsNumber(step.words[i])) return false;
    return true;
  };
  if (name == "wait" || name == "drag") return numbers(1, args);
  if (name == "until" || name == "gone") return args < 2 || numbers(2, 2);
  // A single argument is an object's name, even if it looks like a number; two are coordinates.
  if (name == "tap") return args == 1 || numbers(1, 2);
  if (name == "autoplay")
    return args == 1 ? step.words[1] == "on" || step.words[1] == "off" : step.words[1] == "miss" && numbers(2, 2);
  return true;
}

// The engine's name of a key as a script writes it (SDL's names: "Space", "Escape", "Left").
std::string EngineKey(const std::string& key) {
  std::string name;
  // The cast matters for bytes above 127: where char is signed they would be negative, which
  // tolower does not accept.
  for (const char c : key) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// to_string writes six decimals, so 2.5 comes as "2.500000" and is cut to "2.5", and 30 goes from
// "30.000000" over "30." to "30". The point stops the erasing before it reaches the zero of 30.
std::string Seconds(float seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

ScriptPlayer::ScriptPlayer(World& world, FrameRunner& frames, std::ostream& out, ScreenshotWriter screenshot)
    : world_(world), frames_(frames), out_(out), screenshot_(std::move(screenshot)) {}

// Defined here because the header only declares AutoPlayer, and destroying bot_ needs the full
// type.
ScriptPlayer::~ScriptPlayer() = default;

Status ScriptPlayer::Check(const Script& script) {
  for (const Script::Step& step : script.steps) {
    const auto known = Steps().find(step.words[0]);
    const std::string where = "line " + std::to_string(step.line) + ": ";
    if (known == Steps().end()) return Status::Failure(where + "no step named " + step.words[0]);
    const std::size_t args = step.words.size() - 1;
    // The count is tested first: NumbersWhereNeeded reads words[1] of "autoplay" without looking
    // whether it is there.
    if (args < known->second.min || args > known->second.max || !NumbersWhereNeeded(step))
      return Status::Failure(where + "wrong arguments for " + step.words[0]);
  }
  return Status::Ok();
}

int ScriptPlayer::Play(const Script& script) {
  int exitCode = 0;
  for (const Script::Step& step : script.steps) {
    // Set by "quit" or by a frame that ended the game. The steps left over are not played and do
    // not change the exit code.
    if (closed_) break;
    const Status result = Run(step);
    if (result) {
      // endl flushes, so the result is out before the next step starts.
      out_ << "ok " << step.line << " " << step.text << std::endl;
      continue;
    }
    out_ << "fail " << step.line << " " << step.text << ": " << result.error() << std::endl;
    exitCode = 1;
    break;
  }
  Close();
  return exitCode;
}

Status ScriptPlayer::Run(const Script::Step& step) {
  const std::vector<std::string>& w = step.words;
  const std::string& name = w[0];
  // Any third word is converted, but only "until" and "gone" use the limit. For "expect-text" the
  // word may be no number at all; strtod then gives 0, which goes unused.
  const float limit = w.size() > 2 ? Number(w[2]) : kDefaultWaitSeconds;
  if (name == "wait") return RunFor(Number(w[1]));
  if (name == "until") return RunUntilShown(w[1], limit, true);
  if (name == "gone") return RunUntilShown(w[1], limit, false);
  if (name == "tap") return w.size() == 3 ? TapAt(Number(w[1]), Number(w[2])) : Tap(w[1]);
  if (name == "drag") return Drag(Number(w[1]), Number(w[2]), Number(w[3]), Number(w[4]), Number(w[5]));
  if (name == "key") return Key(w[1]);
  if (name == "type") return Type(w[1]);
  if (name == "expect") return Expect(w[1], true);
  if (name == "expect-not") return Expect(w[1], false);
  if (name == "expect-text") return ExpectText(w[1], w[2]);
  if (name == "restart-frame-stats") {
    frames_.RestartStats();
    return Status::Ok();
  }
  // Turning it on again replaces the bot. The K of "miss K" loses its fraction: 2.5 becomes 2.
  if (name == "autoplay") {
    if (w[1] == "off")
      bot_.reset();
    else  // "on", or "miss K": every K-th monster gets through
      bot_ = std::make_unique<AutoPlayer>(
          world_, AutoPlayer::Options{.missEvery = w[1] == "miss" ? static_cast<int>(Number(w[2])) : 0});
    return Status::Ok();
  }
  if (name == "screenshot") return screenshot_ ? screenshot_(w[1]) : Status::Failure("no pictures in this run");
  if (name == "list") {
    List();
    return Status::Ok();
  }
  Close();  // quit
  return Status::Ok();
}

bool ScriptPlayer::Frame() {
  if (closed_) return false;
  // The bot adds to the same input_ as the step, before the frame runs, so both reach the game in
  // one frame.
  if (bot_) bot_->Act(input_);
  if (!frames_.RunFrame(input_)) {
    // Read before Close, so that it tells what ended the frame and nothing that closing the game
    // may change.
    left_ = world_.quitRequested();
    Close();
  }
  return !closed_;
}

Status ScriptPlayer::OverAfterActing() const { return left_ ? Status::Ok() : Status::Failure("the game was closed"); }

// Fails in both cases, since what the step waited for did not come; left_ only picks the wording.
Status ScriptPlayer::OverWhileWaiting() const {
  return Status::Failure(left_ ? "the game ended" : "the game was closed");
}

Status ScriptPlayer::RunFor(float seconds) {
  // Frame times are summed as a double, and the 1e-6 forgives rounding: a sum of 1.9999999 counts
  // as 2 and runs no extra frame. "wait 0" runs none at all.
  double passed = 0;
  while (passed + 1e-6 < seconds) {
    if (!Frame()) return OverAfterActing();
    passed += world_.time().unscaledDeltaTime;
  }
  return Status::Ok();
}

Status ScriptPlayer::RunUntilShown(const std::string& name, float seconds, bool shown) {
  double passed = 0;
  // Looks before it checks the time: a state already reached passes without a frame, a limit of 0
  // still gets one look, and the last frame's outcome is seen before the step fails.
  while (ShownObjects(world_).IsShown(name) != shown) {
    if (passed + 1e-6 >= seconds)
      return Status::Failure(name + (shown ? " not shown after " : " still shown after ") + Seconds(seconds) + " s");
    if (!Frame()) return OverWhileWaiting();
    passed += world_.time().unscaledDeltaTime;
  }
  return Status::Ok();
}

// A panel that has just opened ignores presses for a moment (InputGuard): the tap waits
// for it, as a player waits for the panel before tapping on it.
Status ScriptPlayer::Tap(const std::string& name) {
  double waited = 0;
  for (;;) {
    // Collected anew on each round, because a frame can change what is shown; no target is kept
    // across a frame.
    const ShownObjects shown(world_);
    const ShownObjects::Pressable* target = shown.Topmost(name);
    // A missing target fails at once. Only a guarded one is waited for, so a script puts "until"
    // before a tap on something yet to appear.
    if (!target) return Status::Failure("no shown " + name + " takes pointer input");
    if (!InputGuard::Guards(*target->object)) {
      const Vector2 centre = target->rect.center();
      return TapAt(centre.x, centre.y);
    }
    if (waited + 1e-6 >= kInputWaitSeconds)
      return Status::Failure(name + " still ignores presses after " + Seconds(kInputWaitSeconds) +
                             " s (its panel has not finished opening)");
    if (!Frame()) return OverWhileWaiting();
    waited += world_.time().unscaledDeltaTime;
  }
}

// Press and release go into separate frames, so the game handles the press before the release
// comes. If the game ends on the press, the release is not sent.
Status ScriptPlayer::TapAt(float x, float y) {
  const Vector2 at = ShownObjects(world_).ScreenPoint({x, y});
  input_.PointerDown(at);
  if (!Frame()) return OverAfterActing();
  input_.PointerUp(at);
  if (!Frame()) return OverAfterActing();
  return Status::Ok();
}

Status ScriptPlayer::Drag(float x1, float y1, float x2, float y2, float seconds) {
  const ShownObjects shown(world_);
  const Vector2 from = shown.ScreenPoint({x1, y1});
  const Vector2 to = shown.ScreenPoint({x2, y2});
  input_.PointerDown(from);
  if (!Frame()) return OverAfterActing();
  double passed = 0;
  while (passed + 1e-6 < seconds) {
    // Time is added before the move, so the first pass already leaves the start: over 0.1 s with
    // frames of 0.05 s, t is 0.5 and then 1. The loop condition keeps `seconds` above 0 for the
    // division.
    passed += world_.time().unscaledDeltaTime;
    const float t = static_cast<float>(std::min(1.0, passed / seconds));
    input_.PointerMove(from + (to - from) * t);
    if (!Frame()) return OverAfterActing();
  }
  // With 0 seconds the loop is skipped, and this is the move that takes the pointer to the end
  // before its release.
  input_.PointerMove(to);
  input_.PointerUp(to);
  if (!Frame()) return OverAfterActing();
  return Status::Ok();
}

// As in TapAt, down and up take a frame each.
Status ScriptPlayer::Key(const std::string& key) {
  const std::string name = EngineKey(key);
  input_.KeyDown(name);
  if (!Frame()) return OverAfterActing();
  input_.KeyUp(name);
  if (!Frame()) return OverAfterActing();
  return Status::Ok();
}

Status ScriptPlayer::Type(const std::string& text) {
  EventSystem* events = EventSystem::Current(world_);
  GameObject* focused = events ? events->currentSelectedGameObject() : nullptr;
  auto* field = focused ? focused->GetComponent<InputField>() : nullptr;
  if (!field || !field->isFocused()) return Status::Failure("no input field has the focus");
  // The typed text replaces what the field held; an empty text just clears it and runs no frame.
  field->SetText("");
  for (std::size_t i = 0; i < text.size();) {
    // One UTF-8 character a frame.
    std::size_t length = 1;
    while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
    // Bytes of the form 10xxxxxx continue a character: "é" is C3 A9, and A9 & C0 is 80, so both
    // bytes are sent together.
    input_.Text(text.substr(i, length));
    i += length;
    if (!Frame()) return OverAfterActing();
  }
  return Status::Ok();
}

// Judges the present moment without running a frame, unlike "until" and "gone".
Status ScriptPlayer::Expect(const std::string& name, bool shown) const {
  if (ShownObjects(world_).IsShown(name) == shown) return Status::Ok();
  return Status::Failure(name + (shown ? " is not shown" : " is shown"));
}

Status ScriptPlayer::ExpectText(const std::string& name, const std::string& text) const {
  const std::vector<GameObject*> found = ShownObjects(world_).Find(name);
  if (found.empty()) return Status::Failure(name + " is not shown");
  std::string read;
  // Several objects may share the name, and one matching label on any of them is enough. Labels
  // read on the way are gathered for the message, as in "Play", "Quit".
  for (const GameObject* object : found) {
    if (ShownObjects::HasLabel(*object, text)) return Status::Ok();
    for (const std::string& label : ShownObjects::Labels(*object)) read += (read.empty() ? "\"" : ", \"") + label + "\"";
  }
  return Status::Failure("no label on " + name + " reads \"" + text + "\"" +
                         (read.empty() ? std::string(" (it has none)") : " (it reads " + read + ")"));
}

// The rectangles are in the units "tap X Y" takes, as Tap passes their centres to TapAt.
void ScriptPlayer::List() const {
  const ShownObjects shown(world_);
  for (const ShownObjects::Pressable& p : shown.pressables())
    out_ << "  " << p.object->name << " \"" << p.label << "\" " << std::lround(p.rect.x) << " "
         << std::lround(p.rect.y) << " " << std::lround(p.rect.width) << " " << std::lround(p.rect.height) << "\n";
  out_.flush();
}

void ScriptPlayer::Close() {
  if (closed_) return;
  // Set before CloseGame, so the game is closed once although Frame, "quit" and the end of Play
  // all call here.
  closed_ = true;
  CloseGame(world_);
}

}  // namespace trilane
