#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>

#include "backends/store/MemoryPreferenceStore.h"
#include "content/GlobalData.h"
#include "core/ConstraintsProperty.h"
#include "core/StringUtility.h"
#include "engine/HeadlessDriver.h"
#include "backends/null/NullAudioDevice.h"
#include "engine/World.h"
#include "engine/Log.h"
#include "gameplay/GameController.h"
#include "gameplay/InGamePanel.h"
#include "gameplay/TapPanel.h"
#include "gameplay/UIController.h"
#include "platform/Platform.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/SdlCameraEffects.h"
#include "scenes/LevelScenes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace trilane {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// Sums the differences of red, green and blue, so black and white are 3 apart; alpha is ignored.
float Distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// A level scene as the game builds it, tutorials seen, started by a tap on its tap panel
// and drawn by the software renderer into a picture.
class LevelFrame : public ::testing::Test {
 protected:
  void Load(bool slash, int theme) {
    (void)prefs_.SetInt(StringUtility::TutorialSlash, 1);
    (void)prefs_.SetInt(StringUtility::TutorialArcher, 1);
    (void)prefs_.SetInt(StringUtility::TutorialIntro, 1);
    auto notes = std::make_shared<std::vector<NoteData>>();
    // The notes run from 1.5 s to 1.5 + 0.4 * 39 = 17.1 s, well past the longest play here, 150
    // frames or 2.5 s.
    for (int i = 0; i < 40; ++i) notes->push_back(NoteData{.timeAppear = 1.5f + 0.4f * static_cast<float>(i)});
    ConstraintsProperty::CurrentNote = notes;
    auto song = std::make_shared<ItemGame>();
    song->theme = theme;
    ConstraintsProperty::CurrentSong = song;
    ConstraintsProperty::themeNumber = theme;
    ConstraintsProperty::isSlashGame = slash;
    world_.screen().width = kWidth;
    world_.screen().height = kHeight;
    BuildGlobalData(world_);
    RegisterLevelScenes(world_.scenes());
    // The preferences, static settings and screen size are all in place before the scene loads;
    // the one frame after it lets the scene start before the instance is checked.
    world_.scenes().LoadScene(slash ? kSceneGamePlaySlash : kSceneGamePlayArcher);
    driver_.Run(1);
    ASSERT_NE(UIController::instance, nullptr);
  }
  // The tap is scheduled for the frame after the current one, so `frames` has to be large enough
  // to reach it.
  void Play(int frames) {
    driver_.TapAt(world_.time().frameCount + 1, {kWidth / 2.0f, kHeight / 2.0f});
    driver_.Run(frames);
    ASSERT_TRUE(GameController::instance->isPlaying);
  }
  // A new target and renderer for each call keep the pictures independent, so two can be compared.
  // The effects object is shared, which lets a flash started by a test show up here.
  std::unique_ptr<OffscreenTarget> Draw(int width = kWidth, int height = kHeight) {
    auto target = OffscreenTarget::Create(width, height);
    EXPECT_TRUE(target) << target.error();
    Renderer renderer(*target.value());
    renderer.SetCameraEffects(&effects_);
    renderer.Render(world_);
    return std::move(target.value());
  }
  // These statics outlive the fixture; letting go of them keeps one test's song and notes out of
  // the next.
  ~LevelFrame() override {
    ConstraintsProperty::CurrentSong.reset();
    ConstraintsProperty::CurrentNote.reset();
  }

  MemoryPreferenceStore prefs_;
  NullAudioDevice audio_;
  SdlCameraEffects effects_;
  TestPlatform platform_{prefs_, audio_, effects_};
  ScopedLogCapture log_;
  World world_;
  HeadlessDriver driver_{world_, 1.0f / 60};
};

TEST_F(LevelFrame, ShowsTheThemesSkyTheWorldAndTheHud) {
  Load(true, 3);
  Play(90);
  const auto frame = Draw();
  std::set<uint32_t> colours;
  for (int y = 0; y < kHeight; y += 7)
    for (int x = 0; x < kWidth; x += 7) {
      const Color c = frame->PixelAt(x, y);
      // Five bits per channel make nearly equal shades count as one colour, so a faint gradient
      // alone cannot easily reach the limit.
      colours.insert(static_cast<uint32_t>(c.r * 31) << 10 | static_cast<uint32_t>(c.g * 31) << 5 |
                     static_cast<uint32_t>(c.b * 31));
    }
  EXPECT_GT(colours.size(), 100u) << "a level frame is full of things, not a flat fill";

  // Below the HUD and above the horizon lies nothing but sky: the theme's fog colour.
  const Color sky = GlobalData::instance->colorFogs[2];
  // Theme 3 was loaded and its colour is at index 2: themes count from one, the list from zero.
  EXPECT_EQ(world_.renderSettings().backgroundColor, sky);
  for (int x : {30, kWidth / 2, kWidth - 30}) EXPECT_LT(Distance(frame->PixelAt(x, kHeight * 15 / 100), sky), 0.03f) << x;

  // The score label is drawn: its corner changes when the HUD is hidden.
  UIController::instance->inGamePanel->gameObject().SetActive(false);
  // No frame runs between the two pictures, so only the hidden panel can make them differ.
  const auto bare = Draw();
  int changed = 0;
  // The bounds are given on a 1080 by 1920 layout and scaled to the picture: rows 855 to 894 and
  // columns 450 to 519. Rows count from the bottom here, so `kHeight - 1 - y` turns 855 into
  // picture row 104.
  for (int y = kHeight * 1710 / 1920; y < kHeight * 1790 / 1920; ++y)  // the score, under the pause button
    for (int x = kWidth * 900 / 1080; x < kWidth * 1040 / 1080; ++x)
      if (Distance(frame->PixelAt(x, kHeight - 1 - y), bare->PixelAt(x, kHeight - 1 - y)) > 0.3f) ++changed;
  EXPECT_GT(changed, 60);
}

// The same frame three ways: our rasterizer into a picture, our rasterizer into a window's
// software surface (the dummy video driver has one without a display), and SDL's own
// triangle filler (a renderer that is not handed the pixels).
TEST_F(LevelFrame, SoftwareRasterizerDrawsWhatSdlDrawsInAPictureAndInAWindow) {
  Load(false, 2);
  Play(150);
  auto ours = OffscreenTarget::Create(kWidth, kHeight).value();
  Renderer(*ours).Render(world_);

  auto sdlFilled = OffscreenTarget::Create(kWidth, kHeight);
  ASSERT_TRUE(sdlFilled);
  // Built from the bare SDL renderer instead of the target, this one has to leave the triangles to
  // SDL.
  Renderer sdlRenderer(sdlFilled.value()->renderer());
  sdlRenderer.Render(world_);
  // SDL may queue drawing commands; the flush carries them out before the pixels are read.
  SDL_RenderFlush(sdlFilled.value()->renderer());

  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  // SDL picks its video driver when the subsystem starts, so the variable has to be set before
  // this.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(windowRenderer, nullptr) << SDL_GetError();
  Renderer inWindow(windowRenderer);
  EXPECT_EQ(inWindow.name(), "software");
  inWindow.Render(world_);
  SDL_RenderFlush(windowRenderer);
  // SDL's software renderer draws straight into the window surface, so the picture can be read
  // without presenting it.
  SDL_Surface* shown = SDL_GetWindowSurface(window);

  // The limits differ: fewer than 25,920 of the 518,400 pixels may be over 0.1 away from SDL's
  // filler, but not one may be over 0.02 away in the window, which leaves room for 8-bit rounding
  // only.
  int differsFromSdl = 0, differsInWindow = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Color c = ours->PixelAt(x, y);
      differsFromSdl += Distance(c, sdlFilled.value()->PixelAt(x, y)) > 0.1f ? 1 : 0;
      Uint8 r = 0, g = 0, b = 0;
      // The pitch is in bytes; divided by 4 it gives the row length in 32-bit pixels, which may
      // exceed the width.
      SDL_GetRGB(static_cast<const Uint32*>(shown->pixels)[y * shown->pitch / 4 + x], shown->format, &r, &g, &b);
      differsInWindow += Distance(c, Color(r / 255.0f, g / 255.0f, b / 255.0f)) > 0.02f ? 1 : 0;
    }
  // The two fillers may disagree on which triangle owns a pixel on an edge; the many small
  // faces of the models make that a few per cent of the picture, nothing more.
  EXPECT_LT(differsFromSdl, kWidth * kHeight / 20);
  EXPECT_EQ(differsInWindow, 0);
  SDL_DestroyRenderer(windowRenderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(LevelFrame, TheWorldFillsAWideWindowAndTheHitFlashFades) {
  Load(false, 1);
  Play(10);
  const auto wide = Draw(1000, 960);  // 9:16 is 540 wide at this height: the world beside it
  for (const int x : {5, 100, 500, 900, 995})
    for (const int y : {5, 480, 955}) EXPECT_NE(wide->PixelAt(x, y), Color::black()) << x << ", " << y;

  const Color before = Draw()->PixelAt(kWidth / 2, kHeight * 15 / 100);
  effects_.Flash(Color(1, 0, 0, 0.5f), 0.2f);
  const Color flashed = Draw()->PixelAt(kWidth / 2, kHeight * 15 / 100);
  EXPECT_GT(flashed.r - flashed.b, before.r - before.b + 0.2f);
  effects_.Advance(0.25f);
  EXPECT_LT(Distance(Draw()->PixelAt(kWidth / 2, kHeight * 15 / 100), before), 0.02f);
}

// A taller phone shows more sky above the same picture: the runner, the track and what
// stands on the screen's foot stay where the thumb has them on the reference screen.
TEST_F(LevelFrame, ATallerScreenShowsMoreSkyAboveTheSameTrack) {
  Load(true, 1);
  Play(30);
  const auto reference = Draw();
  constexpr int kTaller = kHeight * 2400 / 1920;
  world_.screen().height = kTaller;
  const auto tall = Draw(kWidth, kTaller);
  int differs = 0;
  for (int y = kHeight / 3; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      differs += Distance(reference->PixelAt(x, y), tall->PixelAt(x, y + kTaller - kHeight)) > 0.02f ? 1 : 0;
  EXPECT_LT(differs, kWidth * kHeight / 200) << "the lower two thirds moved";
  EXPECT_NE(tall->PixelAt(kWidth / 2, 20), Color::black()) << "the sky reaches the top";
}

// The game itself: a headless picture of a frame, and one clear line without a display.
class TrilaneCommand : public ::testing::Test {
 protected:
  int Run(const std::string& arguments, const std::string& environment = "") {
    // The environment text comes first, so it can be assignments or an `env` call. `/` binds
    // tighter than `+`, so the file paths are joined before the command is put together. A later
    // run overwrites both files, so read them before running again.
    const std::string command = environment + " " + TRILANE_BIN_DIR + "/trilane --data-dir " + folder_.path() + " " +
                                arguments + " >" + folder_ / "out.txt" + " 2>" + folder_ / "err.txt";
    const int status = std::system(command.c_str());
    return WEXITSTATUS(status);
  }
  std::string Read(const std::string& name) {
    std::ifstream in(folder_ / name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string Chart() {
    // The temporary stream closes at the end of this statement, so the chart is complete on disk
    // before its path is returned.
    std::ofstream(folder_ / "chart.json") << R"({"noteDatas":[)"
                                          << R"({"timeAppear":1.0},{"timeAppear":1.5},{"timeAppear":2.0},)"
                                          << R"({"timeAppear":2.5},{"timeAppear":3.0},{"timeAppear":3.5},)"
                                          << R"({"timeAppear":4.0}]})";
    return folder_ / "chart.json";
  }
  test_support::TempFolder folder_;
};

// A headless picture has the screen's size; the world shows under a notch and beside the
// column of a landscape screen.
TEST_F(TrilaneCommand, HeadlessScreenshotOfAFrameOnItsScreen) {
  struct Case {
    std::string options;
    int width, height;
  };
  const Case cases[] = {{"", 1080, 1920},
                        {"--screen 720x1600 --safe-area 80,0,40,0", 720, 1600},
                        {"--screen 960x540", 960, 540}};
  for (const Case& c : cases) {
    const std::string png = folder_ / "frame.png";
    ASSERT_EQ(Run("--headless --chart " + Chart() + " --mode archer --frames 5 --screenshot " + png + " " + c.options), 0)
        << c.options << Read("err.txt");
    SDL_Surface* picture = IMG_Load(png.c_str());
    ASSERT_NE(picture, nullptr) << c.options;
    EXPECT_EQ(picture->w, c.width) << c.options;
    EXPECT_EQ(picture->h, c.height) << c.options;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{c.width / 2, 2}, std::pair{c.width - 3, c.height / 2}}) {
      const auto* pixel = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
      EXPECT_GT(pixel[0] + pixel[1] + pixel[2], 30) << c.options << ": black at " << x << ", " << y;
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
  }
}

TEST_F(TrilaneCommand, AGameWithoutASoundDeviceSaysSoOnceAtStart) {
  ASSERT_EQ(Run("--headless --chart " + Chart() + " --mode slash --autoplay --frames 400"), 0) << Read("err.txt");
  const std::string log = Read("err.txt");
  const std::string line = "[I] The game plays without sound: a headless run has no sound device\n";
  const std::size_t first = log.find(line);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "once:\n" << log;
}

TEST_F(TrilaneCommand, ClearErrorsForNoDisplayAndABrokenChart) {
  // Removing both display variables while asking for the x11 driver leaves SDL nothing to open.
  // The exit code 2 sets this apart from the 1 of an unplayable chart.
  EXPECT_EQ(Run("--chart " + Chart() + " --mode slash", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"), 2);
  // The whole error output is compared, so one extra line fails the test.
  EXPECT_EQ(Read("err.txt"), "no display: run with --headless or set DISPLAY\n");

  std::ofstream(folder_ / "broken.json") << "{\"noteDatas\": [";
  EXPECT_EQ(Run("--headless --chart " + folder_ / "broken.json" + " --mode slash --frames 3"), 1);
  EXPECT_NE(Read("err.txt").find("cannot play"), std::string::npos) << Read("err.txt");
}

}  // namespace
}  // namespace trilane
