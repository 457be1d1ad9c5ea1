/*
 * Plays scripts in the test's own process against a small screen built by hand. A text is parsed
 * into steps, checked, and played by a ScriptPlayer, which steps the World through a FrameRunner
 * and prints a line for a step that passed or failed. The tests compare the returned code, the
 * printed lines and the click counters, and sometimes the number of frames that went by. Two tests
 * at the end stand apart from the screen: one follows the restart of the frame statistics through
 * a wrapped runner, the other looks at the parser alone.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/BackgroundFrames.h"
#include "app/HeadlessFrames.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputGuard.h"
#include "render/SdlCameraEffects.h"
#include "scenes/UiWidgets.h"
#include "tests/support/CoreFixture.h"

namespace trilane {
namespace {

// A small screen for the player's rules: two buttons that read "OK", one over the other,
// a dialog whose "Close" sits below it, a faded-out panel, and a search field.
class ScriptPlayerTest : public CoreFixture {
 protected:
  // The order of these members matters, since they are constructed from top to bottom: frames is
  // given world and effects, and player is given world, frames and out.
  World world;
  SdlCameraEffects effects;
  HeadlessFrames frames{world, nullptr, effects};
  std::ostringstream out;
  ScriptPlayer player{world, frames, out, nullptr};
  int backClicks = 0;
  int frontClicks = 0;
  int closeClicks = 0;
  InputField* search = nullptr;
  GameObject* dialog = nullptr;

  // Positions are centres, measured from the parent's lower left corner with y upwards. Back spans
  // x from 440 to 640 and Front from 500 to 700, so they overlap, and Front, created later, lies
  // on top. The counters tell which button a press really reached.
  void SetUp() override {
    world.Build([this] {
      world.CreateObject("EventSystem")->AddComponent<EventSystem>();
      GameObject* canvas = world.CreateObject("UI");
      canvas->AddComponent<Canvas>();
      Button("Back", canvas, {540, 960}, "OK")->onClick.AddListener([this] { ++backClicks; });
      Button("Front", canvas, {600, 960}, "OK")->onClick.AddListener([this] { ++frontClicks; });
      dialog = widgets::Element(world, "Dialog", canvas, {540, 400}, {600, 300});
      Button("Close", dialog, {300, 150}, "X")->onClick.AddListener([this] { ++closeClicks; });
      GameObject* faded = widgets::Element(world, "Faded", canvas, {540, 1700}, {400, 200});
      // The alpha of the group hides what is below it, so Ghost exists and is active but does not
      // count as shown.
      faded->AddComponent<CanvasGroup>()->alpha = 0;
      Button("Ghost", faded, {200, 100}, "Boo");
      GameObject* field = widgets::Element(world, "ifSearch", canvas, {540, 1400}, {600, 100});
      widgets::Sprite(field, "");
      search = field->AddComponent<InputField>();
      search->textComponent = widgets::Label(widgets::Element(world, "Text", field, {300, 50}, {600, 100}), "", 40);
      Button("Leave", canvas, {540, 1100}, "Leave")->onClick.AddListener([this] { world.RequestQuit(); });
    });
  }

  // The dialog opens now and ignores presses for `seconds`.
  void OpenGuardedDialog(float seconds) {
    // The dialog is switched off while the guard is added, so that the guard has its time before
    // the dialog opens again.
    dialog->SetActive(false);
    dialog->AddComponent<InputGuard>()->seconds = seconds;
    dialog->SetActive(true);
  }

  // The return type is written with its namespace because inside this class the plain name Button
  // means this method. The caption is a child object, and its text is the label by which a script
  // can name the button.
  trilane::Button* Button(const char* name, GameObject* parent, Vector2 at, const char* label) {
    GameObject* o = widgets::Element(world, name, parent, at, {200, 120});
    widgets::Sprite(o, "button");
    widgets::Label(widgets::Element(world, "Caption", o, {100, 60}, {200, 120}), label, 40);
    return widgets::Pressable(o);
  }

  // Plays a script once: the game is closed after it.
  int Play(const std::string& text) {
    // The result is the player's own code, 0 when the run passed and 1 when a step failed. The
    // text must parse, as the script is taken from the result right after.
    const Result<Script> script = Script::Parse(text);
    EXPECT_TRUE(script) << script.error();
    EXPECT_TRUE(ScriptPlayer::Check(script.value()));
    return player.Play(script.value());
  }
};

TEST_F(ScriptPlayerTest, ATapByLabelGoesToTheTopmostButtonThatReadsIt) {
  // The second tap names Back, but the press goes to Back's centre at x 540, which lies within
  // Front's 500 to 700. Both taps therefore count for Front.
  EXPECT_EQ(Play("tap OK\ntap Back\n"), 0) << out.str();
  EXPECT_EQ(frontClicks, 2) << "Back lies under Front at its centre, so a finger there presses Front";
  EXPECT_EQ(backClicks, 0);
}

// A path may begin below the root, as Dialog/Close does, and the text of a panel includes that of
// its children, since X is the caption of Close. The last step shows that a path limits the
// search: OK is on the screen, but not inside Dialog.
TEST_F(ScriptPlayerTest, APathNamesAnObjectBelowAnotherAndAFadedPanelIsNotShown) {
  EXPECT_EQ(Play(R"(tap Dialog/Close
expect-text Dialog "X"
expect-not Ghost
expect-not Boo
expect-not UI/Dialog/OK
)"),
            0)
      << out.str();
  EXPECT_EQ(closeClicks, 1);
}

TEST_F(ScriptPlayerTest, ATapOnWhatIsNotShownFailsAndNoLaterStepRuns) {
  EXPECT_EQ(Play("tap Ghost\nwait 1\n"), 1);
  // A failure line gives the script line, the step as written and the reason.
  EXPECT_NE(out.str().find("fail 1 tap Ghost: no shown Ghost takes pointer input\n"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("wait 1"), std::string::npos);
}

TEST_F(ScriptPlayerTest, ATapWaitsForAnOpeningPanelToTakePressesWhereATapAtAPointDoesNot) {
  OpenGuardedDialog(0.5f);
  // Taken at the opening, before the script runs. Half a second at 60 frames per second is 30
  // frames, the least that must pass before the named tap can press. In the script's coordinates
  // the dialog's centre is at 1920 - 400 = 1520 from the top.
  const int64_t opened = world.time().frameCount;
  // The dialog's Close lies at canvas 540 1520 (top left origin).
  EXPECT_EQ(Play("tap 540 1520\nexpect Dialog/Close\ntap Dialog/Close\n"), 0) << out.str();
  EXPECT_EQ(closeClicks, 1) << "the first tap landed while the dialog was opening";
  EXPECT_GE(world.time().frameCount - opened, 30) << "the named tap waited out the half second";
}

TEST_F(ScriptPlayerTest, ATapOnAPanelThatNeverFinishesOpeningFailsClearly) {
  // Far longer than the 5 seconds the player is ready to wait, so the step has to give up and not
  // hang.
  OpenGuardedDialog(1000);
  EXPECT_EQ(Play("tap Dialog/Close\n"), 1);
  EXPECT_NE(out.str().find("fail 1 tap Dialog/Close: Dialog/Close still ignores presses after 5 s"), std::string::npos)
      << out.str();
  EXPECT_EQ(closeClicks, 0);
}

TEST_F(ScriptPlayerTest, AStepAfterWhichTheGameEndsItselfPassesAndEndsTheRun) {
  // The second step would fail if it were tried, so a result of 0 already shows that the run ended
  // with the first.
  EXPECT_EQ(Play("tap Leave\nexpect NoSuchThing\n"), 0) << out.str();
  EXPECT_NE(out.str().find("ok 1 tap Leave\n"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("NoSuchThing"), std::string::npos) << "no step runs once the game has ended\n" << out.str();
}

TEST_F(ScriptPlayerTest, TypingReplacesTheFocusedFieldsTextOneCharacterAFrame) {
  search->SetText("old");
  const int64_t before = world.time().frameCount;
  // The tap gives the field the focus that type needs. The í takes two bytes in UTF-8, so the text
  // has five characters but six bytes, and typing it byte by byte would tear that letter apart.
  EXPECT_EQ(Play("tap ifSearch\ntype \"día 2\"\n"), 0) << out.str();
  EXPECT_EQ(search->text(), "día 2");
  EXPECT_GE(world.time().frameCount - before, 2 + 5) << "a tap's two frames, then five characters";
}

TEST_F(ScriptPlayerTest, TypingWithoutAFocusedFieldFails) {
  EXPECT_EQ(Play("type \"abc\"\n"), 1);
  EXPECT_NE(out.str().find("fail 1 type \"abc\": no input field has the focus"), std::string::npos) << out.str();
}

TEST_F(ScriptPlayerTest, ListPrintsWhatCanBeTappedWithItsLabelAndRectangle) {
  EXPECT_EQ(Play("list\n"), 0);
  // The numbers are left, top, width and height, counted from the top left. Front's centre is at
  // 600, 960 and its size 200 by 120, which gives 600 - 100 = 500 and 960 - 60 = 900.
  EXPECT_NE(out.str().find("  Front \"OK\" 500 900 200 120\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("  Close \"X\""), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("Ghost"), std::string::npos) << out.str();
}

// Steps the world and notes after how many frames its statistics were started over.
class StatsFrames : public FrameRunner {
 public:
  // Stands in for the window's runner. RunFrame moves the world on by one sixtieth of a second and
  // returns true, so this runner never ends a run by itself.
  explicit StatsFrames(World& world) : world_(world) {}
  bool RunFrame(InputRecorder&) override {
    world_.Step(1 / 60.0f);
    ++frames;
    return true;
  }
  // Records the count of frames run so far, which places the restart within the script.
  void RestartStats() override { restartedAfter.push_back(frames); }
  int frames = 0;
  std::vector<int> restartedAfter;

 private:
  World& world_;
};

// A bench times one stretch of play: the step starts the window's frame statistics over,
// through the runners wrapped around it, once, where it stands in the script.
TEST(ScriptFrameStats, TheStepStartsTheWindowsStatisticsOverWhereItStands) {
  World world;
  auto window = std::make_unique<StatsFrames>(world);
  // Ownership moves into the wrapping runner on the next line. This plain pointer stays valid as
  // long as that runner lives, which is to the end of the test.
  StatsFrames* seen = window.get();
  BackgroundFrames frames(world, std::move(window), [] { return false; }, [] {});
  std::ostringstream out;
  const Result<Script> script = Script::Parse("wait 0.5\nrestart-frame-stats\nwait 0.5\n");
  ASSERT_TRUE(script) << script.error();
  ASSERT_TRUE(ScriptPlayer::Check(script.value()));
  EXPECT_EQ(ScriptPlayer(world, frames, out, nullptr).Play(script.value()), 0) << out.str();
  // Proves that the restart came through once, and makes the index below valid.
  ASSERT_EQ(seen->restartedAfter.size(), 1u);
  // Half a second is 30 frames; 29 leaves room for the rounding of summed frame times. The next
  // line asks the same of the second wait, so the restart lies between the two.
  EXPECT_GE(seen->restartedAfter[0], 29);
  EXPECT_GE(seen->frames - seen->restartedAfter[0], 29);
}

TEST(ScriptText, QuotesCommentsAndBlankLinesAreReadAsAPlayerWritesThem) {
  const Result<Script> script = Script::Parse("# a comment\n\n  tap \"Cell 2/OnBtnPlay\"  # go\nexpect-text A \"x # y\"\n");
  ASSERT_TRUE(script);
  ASSERT_EQ(script.value().steps.size(), 2u);
  EXPECT_EQ(script.value().steps[0].line, 3);
  EXPECT_EQ(script.value().steps[0].text, "tap \"Cell 2/OnBtnPlay\"");
  EXPECT_EQ(script.value().steps[0].words, (std::vector<std::string>{"tap", "Cell 2/OnBtnPlay"}));
  // A # inside quotes belongs to the text and starts no comment.
  EXPECT_EQ(script.value().steps[1].words, (std::vector<std::string>{"expect-text", "A", "x # y"}));
  EXPECT_FALSE(Script::Parse("tap \"open\n"));
}

}  // namespace
}  // namespace trilane
