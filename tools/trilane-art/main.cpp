// Renders the game's art into PNG pictures to look at: both level modes in every theme,
// the monsters in each of their states and the hero's poses; with --icons, the app's icons
// for a phone's home screen instead.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/OptionChecks.h"
#include "engine/Animator.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ParticleSystem.h"
#include "engine/Visual.h"
#include "engine/render/TrailRenderer.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/ThemePalette.h"

namespace trilane {
namespace {

// Shared builder for the scenes: one string serves as both the object's name and the Visual's
// model, and callers set size, shadow or rotation on the returned object. `variant` carries a
// different choice for each model: the theme for "ground", the species for "monster", the hero for
// "player".
GameObject* Model(World& world, const std::string& model, Vector3 at, Color color, Color accent, int variant = 0,
                  GameObject* parent = nullptr) {
  GameObject* o = world.CreateObject(model, parent);
  o->transform().localPosition = at;
  auto* r = o->AddComponent<Visual>(model, color);
  r->variant = variant;
  r->accent = accent;
  return o;
}

// Adds a new Animator, so call it once per object; to change the state later, fetch that component
// as Gallery does. `running` is written to "idleToRun" even when false, so the flag has a definite
// value before the first step.
Animator* Animate(GameObject* o, const std::string& state, bool running = false) {
  auto* a = o->AddComponent<Animator>(state);
  a->SetBool("idleToRun", running);
  return a;
}

// Takes a pitch and no yaw, so the view always points straight along the lane. The scenes with fog
// pass the fog colour as the background, so that distant objects fade into the backdrop and not
// against a different colour.
void Camera3(World& world, Vector3 at, float pitch, Color background) {
  GameObject* c = world.CreateObject("Main Camera");
  c->transform().localPosition = at;
  c->transform().SetLocalEulerAngles({pitch, 0, 0});
  c->AddComponent<Camera>()->fieldOfView = 55;
  world.renderSettings().backgroundColor = background;
}

// Leaves the background alone: a scene that calls this must also hand `palette.fog` to Camera3, or
// the fogged distance will not match what lies behind it.
void Fog(World& world, int theme) {
  const ThemePalette& palette = ThemePalette::ForTheme(theme);
  world.renderSettings().fog = true;
  world.renderSettings().fogColor = palette.fog;
  world.renderSettings().fogDensity = 0.018f;
  world.renderSettings().ambientLight = Color(0.5f, 0.5f, 0.55f, 1);
}

// The tiles are 40 long and 40 apart, so they meet without gap or overlap: `from` = 10 puts them
// at z = 10, 50, 90, 130 and 170. Change the spacing and the size together.
void Grounds(World& world, int theme, float from) {
  GameObject* pool = world.CreateObject("Ground");
  for (int i = 0; i < 5; ++i) {
    GameObject* tile = Model(world, "ground", {0, 0, from + 40.0f * static_cast<float>(i)}, Color::white(),
                             Color::white(), theme, pool);
    tile->GetComponent<Visual>()->size = {40, 1, 40};
  }
}

// One row per species, holding the main colour and then the accent, in the order Model takes them.
const Color kMonsterColors[5][2] = {{{0.35f, 0.8f, 0.4f}, {0.95f, 0.3f, 0.3f}},
                                    {{0.5f, 0.72f, 0.3f}, {1.0f, 0.85f, 0.2f}},
                                    {{0.55f, 0.35f, 0.75f}, {1.0f, 0.4f, 0.2f}},
                                    {{0.9f, 0.25f, 0.25f}, {1, 1, 1}},
                                    {{0.55f, 0.58f, 0.66f}, {0.3f, 0.9f, 1.0f}}};

// `species` indexes the colour table unchecked and doubles as the model's variant, so it must stay
// within 0 to 4. The half turn makes the monster face the camera, which stands at negative z.
GameObject* Monster(World& world, GameObject* pool, Vector3 at, int species, const std::string& state) {
  GameObject* m = Model(world, "monster", at, kMonsterColors[species][0], kMonsterColors[species][1], species, pool);
  m->transform().SetLocalEulerAngles({0, 180, 0});
  m->GetComponent<Visual>()->castsShadow = true;
  Animate(m, state);
  return m;
}

// Starts playing while the scene is still being built, so the burst ages with the steps taken
// before the drawing: a picture's `seconds` decides how far it has spread.
ParticleSystem* Burst(World& world, Vector3 at, Color color, const char* kind = "death-burst") {
  GameObject* o = world.CreateObject("DeathEffect");
  o->transform().localPosition = at;
  auto* p = o->AddComponent<ParticleSystem>(kind, color, 0.5f);
  p->Play();
  return p;
}

void SlashScene(World& world, int theme) {
  const ThemePalette& palette = ThemePalette::ForTheme(theme);
  Fog(world, theme);
  Camera3(world, {0, 5.2f, -6.8f}, 22, palette.fog);
  Grounds(world, theme, 10);
  GameObject* player = Model(world, "player", {0, 0, 0}, Color(0.2f, 0.45f, 0.9f), Color(0.9f, 0.15f, 0.2f), 0);
  player->GetComponent<Visual>()->castsShadow = true;
  Animate(player, "attack01", true);
  const Color followerColors[3] = {{0.95f, 0.75f, 0.2f}, {0.3f, 0.8f, 0.5f}, {0.9f, 0.4f, 0.7f}};
  for (int i = 0; i < 3; ++i) {
    // Staggers the followers behind the player: they stand at x = -1, 0 and 1 with z = -1.6, -2.0
    // and -1.6, so the middle one hangs back.
    GameObject* f = Model(world, "follower", {-1.0f + static_cast<float>(i), 0, -1.6f - 0.4f * static_cast<float>(i % 2)},
                          followerColors[i], Color(0.8f, 0.82f, 0.9f));
    f->GetComponent<Visual>()->castsShadow = true;
    Animate(f, "Run");
  }
  GameObject* pool = world.CreateObject("Monsters");
  Monster(world, pool, {-2, 0, 9}, 0, "idle");
  Monster(world, pool, {0, 0, 15}, 1, "idle");
  Monster(world, pool, {2, 0, 21}, 3, "idle");
  Monster(world, pool, {0, 0, 28}, 2, "idle");
  Monster(world, pool, {-2, 0, 34}, 4, "idle");
  Model(world, "star", {2, 0, 12}, Color(1, 0.82f, 0.2f), Color(1, 1, 0.6f));
  Burst(world, {0.2f, 0.8f, 2.2f}, Color(1, 0.55f, 0.2f));
  GameObject* castle = Model(world, "castle", {0, 0, 62}, Color(0.78f, 0.76f, 0.8f), Color(0.85f, 0.25f, 0.3f));
  (void)castle;
}

void ArcherScene(World& world, int theme) {
  const ThemePalette& palette = ThemePalette::ForTheme(theme);
  Fog(world, theme);
  Camera3(world, {0, 4.6f, -5.5f}, 18, palette.fog);
  // One long tile takes the place of the row that Grounds lays; its length has to reach past the
  // last monster, at z = 9 + 2.2 * 19 = 50.8.
  GameObject* ground = Model(world, "ground", {0, 0, 30}, Color::white(), Color::white(), theme);
  ground->GetComponent<Visual>()->size = {44, 1, 90};
  GameObject* player = Model(world, "player", {0, 0, 0}, Color(0.25f, 0.6f, 0.35f), Color(0.2f, 0.45f, 0.25f), 1);
  player->GetComponent<Visual>()->castsShadow = true;
  Animate(player, "attack");
  for (int lane = -1; lane <= 1; ++lane)
    Model(world, "target", {2.0f * static_cast<float>(lane), 0.02f, 7}, Color(1, 0.9f, 0.4f), Color(1, 1, 1));
  GameObject* pool = world.CreateObject("Monsters");
  for (int i = 0; i < 20; ++i) {
    // Since 7 leaves 1 when divided by 3, the lanes simply cycle -1, 0, 1. The species cycle by
    // five, so a pairing of lane and species comes back only after 15 monsters.
    const int lane = (i * 7) % 3 - 1;
    Monster(world, pool, {2.0f * static_cast<float>(lane), 0, 9.0f + 2.2f * static_cast<float>(i)}, i % 5, "run");
  }
  for (int i = 0; i < 5; ++i) {
    GameObject* arrow =
        Model(world, "arrow", {-1.6f + 0.8f * static_cast<float>(i), 1.3f, 2.0f + 1.1f * static_cast<float>(i)},
              Color(0.6f, 0.4f, 0.25f), Color(0.95f, 0.3f, 0.3f));
    // Fans the arrows out: the yaw runs -16, -8, 0, 8, 16 degrees from left to right, and the
    // middle arrow flies straight ahead.
    arrow->transform().SetLocalEulerAngles({-6, 8.0f * static_cast<float>(i - 2), 0});
    auto* trail = arrow->AddComponent<TrailRenderer>();
    trail->color = Color(1, 1, 0.85f, 0.7f);
    // Far longer than the scene ever runs. WarmUpTrails takes seven steps for each of the five
    // arrows, 35 steps or about 0.6 s, and the first arrow's trail must still be there when the
    // last one is done.
    trail->time = 10;
    (void)trail;
  }
  Burst(world, {2, 0.8f, 7.3f}, Color(0.5f, 1, 0.4f));
  Burst(world, {-2, 0.8f, 7.1f}, Color(1, 0.6f, 0.3f));
}

// Moves each trail's arrow back along its flight, so the trail has something to show.
void WarmUpTrails(World& world) {
  // The trails are warmed one after another, and each step advances the whole world, so monsters
  // and bursts move on too. This needs the arrows to exist already, hence the call after
  // ArcherScene.
  for (TrailRenderer* trail : world.FindObjectsOfType<TrailRenderer>()) {
    Transform& t = trail->transform();
    const Vector3 end = t.localPosition;
    for (int k = 6; k >= 0; --k) {
      // Walks from the farthest point to the resting place: k = 6 is 3.6 units back and 0.18
      // lower, k = 0 is exactly `end`. The drop grows with the square of k, which bends the trail
      // into a slight arc. Each position needs its own step for the trail to pick it up.
      t.localPosition = end - t.forward() * (0.6f * static_cast<float>(k)) + Vector3(0, -0.05f * static_cast<float>(k * k) * 0.1f, 0);
      world.Step(1.0f / 60);
    }
  }
}

void Gallery(World& world, bool monsters) {
  world.renderSettings().fog = false;
  world.renderSettings().ambientLight = Color(0.5f, 0.5f, 0.55f, 1);
  Camera3(world, {0, 2.2f, -7.5f}, 8, Color(0.55f, 0.75f, 0.9f));
  GameObject* floor = Model(world, "lane", {0, 0, 10}, Color::white(), Color::white(), 1);
  floor->GetComponent<Visual>()->size = {8, 1, 60};
  const char* states[] = {"idle", "run", "attack", "die"};
  const char* heroStates[] = {"idle", "run", "attack01", "attack", "die"};
  GameObject* pool = world.CreateObject("Gallery");
  if (monsters) {
    for (int s = 0; s < 5; ++s)
      for (int k = 0; k < 4; ++k) {
        // Species go back in rows 2 units apart, and states run across at x = -3.6, -1.8, 0 and
        // 1.8.
        GameObject* m = Monster(world, pool, {-3.6f + 1.8f * static_cast<float>(k), 0, 2.0f * static_cast<float>(s)}, s, states[k]);
        m->GetComponent<Animator>()->Play(states[k]);
      }
  } else {
    for (int v = 0; v < 2; ++v)
      for (int k = 0; k < 5; ++k) {
        // Both heroes use the same colours as in their level scenes: row 0 matches SlashScene's
        // player and row 1 ArcherScene's, so a colour changed there has to be changed here too.
        GameObject* p = Model(world, "player", {-3.6f + 1.8f * static_cast<float>(k), 0, 2.5f * static_cast<float>(v)},
                              v ? Color(0.25f, 0.6f, 0.35f) : Color(0.2f, 0.45f, 0.9f),
                              v ? Color(0.2f, 0.45f, 0.25f) : Color(0.9f, 0.15f, 0.2f), v, pool);
        p->transform().SetLocalEulerAngles({0, 180, 0});
        // Column 1 is "run", the one pose that also needs the running flag set.
        Animate(p, heroStates[k], k == 1);
      }
    for (int k = 0; k < 3; ++k)
      Animate(Model(world, "follower", {-1.5f + 1.5f * static_cast<float>(k), 0, 6}, Color(0.95f, 0.75f, 0.2f),
                    Color(0.8f, 0.82f, 0.9f)),
              k == 2 ? "Die" : "Run");
  }
}

// The web game's night blue (the loading screen's, and the manifest's theme colour).
constexpr Color kIconBackground{0.07f, 0.08f, 0.2f};

// The app's icon: the hero mid-swing on a lane, facing the player, before the night blue. A
// maskable icon is cut to any shape within its middle four fifths, so the camera stands
// further back and the hero keeps clear of the edges.
void IconScene(World& world, bool maskable) {
  world.renderSettings().fog = false;
  world.renderSettings().ambientLight = Color(0.55f, 0.55f, 0.6f, 1);
  // Seen from 4.4 units in place of 3.3, the hero comes out at about 3.3 / 4.4 = 75% of the plain
  // icon's size, which fits inside the middle 80%.
  Camera3(world, {0, 1.25f, maskable ? -4.4f : -3.3f}, 4, kIconBackground);
  GameObject* lane = Model(world, "lane", {0, 0, 6}, Color::white(), Color::white(), 1);
  lane->GetComponent<Visual>()->size = {3, 1, 20};
  GameObject* hero = Model(world, "player", {0, 0, 0}, Color(0.2f, 0.45f, 0.9f), Color(0.9f, 0.15f, 0.2f), 0);
  // A turn of 180 would face the camera squarely; 160 leaves the hero 20 degrees to one side, so
  // the swing shows at an angle.
  hero->transform().SetLocalEulerAngles({0, 160, 0});
  hero->GetComponent<Visual>()->castsShadow = true;
  Animate(hero, "attack01");
  Model(world, "star", {0.7f, 1.3f, -0.6f}, Color(1, 0.82f, 0.2f), Color(1, 1, 0.6f));
}

// A recipe, not an image: `build` fills an empty World when Render calls it, and `name` is the
// file name without folder or extension.
struct Picture {
  std::string name;
  std::function<void(World&)> build;
  float seconds;  // of game time before the picture is taken
};

// Both level modes in every theme, then the monsters and the heroes.
std::vector<Picture> Pictures() {
  std::vector<Picture> pictures;
  for (int theme = 1; theme <= ThemePalette::kThemeCount; ++theme) {
    // The lambda copies `theme` because it runs long after this loop has ended; a reference would
    // dangle.
    pictures.push_back({"slash-theme" + std::to_string(theme), [theme](World& w) { SlashScene(w, theme); }, 0.12f});
    pictures.push_back({"archer-theme" + std::to_string(theme),
                        [theme](World& w) {
                          ArcherScene(w, theme);
                          WarmUpTrails(w);
                        },
                        0.1f});
  }
  pictures.push_back({"monsters", [](World& w) { Gallery(w, true); }, 0.15f});
  pictures.push_back({"heroes", [](World& w) { Gallery(w, false); }, 0.12f});
  return pictures;
}

// The sizes phones ask of an installed web app, plain and maskable.
std::vector<std::pair<Picture, int>> Icons() {
  // Gives four icons, named icon-192, icon-512, icon-maskable-192 and icon-maskable-512. The side
  // travels beside the picture because icons ignore --width and --height.
  std::vector<std::pair<Picture, int>> icons;
  for (const bool maskable : {false, true})
    for (const int side : {192, 512})
      icons.push_back({{std::string(maskable ? "icon-maskable-" : "icon-") + std::to_string(side),
                        [maskable](World& w) { IconScene(w, maskable); }, 0.3f},
                       side});
  return icons;
}

// The sides a picture may have: a few pixels show nothing, and past 4096 pixels a side the
// contact sheet of every picture takes gigabytes.
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 4096;

// Pictures drawn so far, for the contact sheet.
std::vector<SDL_Surface*> g_sheet;

// Makes one picture from start to finish in a World of its own, so nothing carries over from the
// picture before. Returns 0 on success and 1 after printing the error.
int Render(const std::string& path, const std::function<void(World&)>& build, float seconds, int width, int height) {
  World world;
  build(world);
  // Steps at a fixed 60 per second until `seconds` is reached or passed: 0.12 takes 8 steps, since
  // 7 steps come to just 0.117.
  for (float t = 0; t < seconds; t += 1.0f / 60) world.Step(1.0f / 60);
  auto target = OffscreenTarget::Create(width, height);
  if (!target) {
    std::cerr << "trilane-art: " << target.error() << "\n";
    return 1;
  }
  Renderer renderer(*target.value());
  renderer.Render(world);
  if (Status saved = target.value()->SavePng(path); !saved) {
    std::cerr << "trilane-art: " << saved.error() << "\n";
    return 1;
  }
  std::cout << path << " (" << renderer.lastTriangleCount() << " triangles)\n";
  // Reads the saved file back for the contact sheet. IMG_Load gives null when it fails, and the
  // null is kept so that the later pictures hold their places. SaveSheet frees these surfaces.
  g_sheet.push_back(IMG_Load(path.c_str()));
  return 0;
}

// Every picture side by side at a quarter of its size, six to a row.
void SaveSheet(const std::string& path) {
  // The first picture sets the cell size, so without it there is no sheet.
  if (g_sheet.empty() || !g_sheet[0]) return;
  // Half of each side makes a quarter of the area: pictures of 540 by 960 become cells of 270 by
  // 480, and the sheet is 1620 wide.
  const int w = g_sheet[0]->w / 2, h = g_sheet[0]->h / 2, columns = 6;
  // Rounds up, so a last row that is partly filled still gets its space: 12 pictures take 2 rows,
  // 13 take 3.
  const int rows = static_cast<int>((g_sheet.size() + columns - 1) / columns);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, w * columns, h * rows, 32, SDL_PIXELFORMAT_ARGB8888);
  for (size_t i = 0; i < g_sheet.size(); ++i) {
    if (!g_sheet[i]) continue;
    // Fills from left to right, then down: picture 7 goes to column 1 of row 1.
    SDL_Rect to{static_cast<int>(i % columns) * w, static_cast<int>(i / columns) * h, w, h};
    SDL_BlitScaled(g_sheet[i], nullptr, sheet, &to);
    SDL_FreeSurface(g_sheet[i]);
  }
  IMG_SavePNG(sheet, path.c_str());
  SDL_FreeSurface(sheet);
  std::cout << path << "\n";
}

}  // namespace
}  // namespace trilane

int main(int argc, char** argv) {
  using namespace trilane;
  CLI::App app{"Renders the game's art to PNG pictures", "trilane-art"};
  std::string outDir = ".";
  int width = 540, height = 960;
  app.add_option("outdir", outDir, "Folder for the pictures")->check(NotEmpty("folder"));
  app.add_option("--width", width)->check(WholeNumberBetween(kSmallestSide, kLargestSide))->capture_default_str();
  app.add_option("--height", height)->check(WholeNumberBetween(kSmallestSide, kLargestSide))->capture_default_str();
  bool icons = false;
  app.add_flag("--icons", icons, "The app's icons (square, at the sizes phones ask for) in place of the pictures");
  // A value here means the program is done, with that exit code; an empty optional means carry on.
  if (const std::optional<int> exitCode = ParseCommandLine(app, argc, argv)) return *exitCode;
  std::error_code error;
  // A folder that already exists is no error here, so a repeated run writes over its earlier
  // pictures.
  std::filesystem::create_directories(outDir, error);
  if (error) {
    std::cerr << "trilane-art: cannot create the folder " << outDir << ": " << error.message() << "\n";
    return 1;
  }
  if (icons) {
    for (const auto& [icon, side] : Icons())
      if (Render(outDir + "/" + icon.name + ".png", icon.build, icon.seconds, side, side) != 0) return 1;
    return 0;
  }
  const std::vector<Picture> pictures = Pictures();
  // What fails for one picture (a full disk, a folder that cannot be written) fails for the
  // next as well: the first failure ends the run with its one line.
  for (const Picture& picture : pictures)
    if (Render(outDir + "/" + picture.name + ".png", picture.build, picture.seconds, width, height) != 0) return 1;
  SaveSheet(outDir + "/sheet.png");
  return 0;
}
