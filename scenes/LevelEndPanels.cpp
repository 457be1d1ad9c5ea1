// The level's end and pause panels, on the 1080 x 1920 portrait canvas (origin at the
// bottom left), each a full-screen panel over a dimmed veil that takes every tap:
//   ContinuePanel   "CONTINUE?" over a ring that empties with the countdown, the seconds
//                   in it, a video button (Enter / Space / C) and "No thanks" (N) that
//                   slides in late
//   ResultPanel     the title, a card with the three stars, the song, score, best score
//                   and the coins won (with the x2-for-a-video button, X), two songs to
//                   play next (Q, E), replay (R) and home (H, or the back key: Escape);
//                   the wallet top left
//   PausePanel      "PAUSED" with resume (Escape / Space), replay (R) and home (H)
//   ResumePanel     the 3-2-1 before play goes on
// Buttons are named after the operations they call, so scripts find them.
#include "scenes/LevelEndPanels.h"

#include <string>

#include "economy/ContinuePanel.h"
#include "economy/PausePanel.h"
#include "economy/ResultPanel.h"
#include "economy/ResumePanel.h"
#include "economy/SceneExit.h"
#include "economy/TopBarController.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/InputGuard.h"
#include "gameplay/UIController.h"
#include "scenes/DialogPanels.h"
#include "scenes/GameScenes.h"
#include "scenes/ModeChoicePanel.h"
#include "scenes/UiWidgets.h"

namespace trilane {

namespace {
using widgets::Anchored;
using widgets::Cover;
using widgets::Element;
using widgets::Fitted;
using widgets::Label;
using widgets::Pressable;
using widgets::Sprite;

constexpr int kPanelCanvasOrder = 15;  // over the HUD and the tutorial, under the mode choice and the dialogs
constexpr Color kVeil{0.02f, 0.02f, 0.08f, 0.72f};
constexpr Color kInk{0.12f, 0.14f, 0.3f};
constexpr Color kSoftInk{0.42f, 0.46f, 0.6f};
constexpr Color kGold{1.0f, 0.84f, 0.25f};
constexpr Color kWhite = Color::white();
constexpr int kContinueSeconds = 5;

GameObject* Panel(World& world, const char* name, GameObject* canvas) {
  GameObject* panel = Cover(world, name, canvas);
  widgets::Veil(panel, kVeil);
  return panel;
}

// A round or wide button with an icon and a caption under it, named after its handler.
Button* IconButton(World& world, const char* handler, GameObject* parent, Vector2 at, Vector2 size, const char* art,
                   const char* icon, const std::string& caption, std::vector<std::string> keys) {
  GameObject* button = Element(world, handler, parent, at, size);
  Sprite(button, art);
  Sprite(Element(world, "Icon", button, {size.x / 2, size.y / 2 + 6}, {size.y * 0.5f, size.y * 0.5f}), icon)
      ->raycastTarget = false;
  // The caption hangs below the button: its middle is at y -34 and it is 50 high, so it runs from
  // -9 down to -59. An empty caption builds no label, which lets the pause panel write its own.
  if (!caption.empty())
    Label(Element(world, "Caption", button, {size.x / 2, -34}, {size.x + 80, 50}), caption, 36,
          Text::Alignment::MiddleCenter, kWhite);
  return Pressable(button, std::move(keys));
}

void BuildContinuePanel(World& world, GameObject* canvas, UIController& ui) {
  GameObject* root = Panel(world, "ContinuePanel", canvas);
  root->AddComponent<InputGuard>();  // the last heart goes while the player is tapping away
  auto* panel = root->AddComponent<ContinuePanel>();
  panel->numberCountdown = kContinueSeconds;
  Label(Element(world, "Title", root, {540, 1460}, {1000, 140}), "CONTINUE?", 110, Text::Alignment::MiddleCenter, kWhite);
  Label(Element(world, "Hint", root, {540, 1340}, {1000, 70}), "Watch a video to get your hearts back", 44,
        Text::Alignment::MiddleCenter, kGold);
  Sprite(Element(world, "RingBack", root, {540, 960}, {420, 420}), "ring", {1, 1, 1, 0.25f});
  Image* fill = Sprite(Element(world, "Ring", root, {540, 960}, {420, 420}), "ring", kGold);
  // A radial fill from the top lets the countdown be shown by the image's fill amount alone;
  // ContinuePanel reaches it through fillProgress.
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Radial360;
  fill->fillOrigin = Image::FillOrigin::Top;
  fill->raycastTarget = false;
  panel->fillProgress = fill;
  panel->textCountDown = Label(Element(world, "Seconds", root, {540, 960}, {300, 220}), "5", 180,
                               Text::Alignment::MiddleCenter, kWhite);
  GameObject* watch = Element(world, "DoClickContinue", root, {540, 560}, {620, 170});
  Sprite(watch, "button-green");
  Sprite(Element(world, "Icon", watch, {95, 92}, {96, 96}), "video")->raycastTarget = false;
  Label(Element(world, "Caption", watch, {360, 92}, {400, 100}), "CONTINUE", 64, Text::Alignment::MiddleCenter, kWhite);
  Pressable(watch, {"return", "space", "c"})->onClick.AddListener(panel, &ContinuePanel::DoClickContinue);
  // Anchored to the middle of the panel, since this one slides in: its position counts from there,
  // so -800 means y 960 - 800 = 160 on the 1920 high canvas.
  GameObject* noThanks = Anchored(world, "DoClickNoThank", root, {0.5f, 0.5f}, {0, -800}, {520, 110});
  panel->textNoThanks = Label(noThanks, "No thanks", 52, Text::Alignment::MiddleCenter, {1, 1, 1, 0.85f});
  // The label is this button's only graphic, so it has to take the taps itself; on the other
  // buttons the sprite does that.
  panel->textNoThanks->raycastTarget = true;
  Pressable(noThanks, {"n"})->onClick.AddListener(panel, &ContinuePanel::DoClickNoThank);
  // Each panel is built switched off and handed over as its root object, so showing it means
  // activating the root.
  root->SetActive(false);
  ui.continuePanel = root;
}

// The card's coloured band holds the title and, under it, the stars (left to right, with
// their sizes); the screen's top rows above the card stay the level's HUD.
constexpr Vector2 kTitleAt{540, 1620};
constexpr Vector2 kStarAt[] = {{300, 1440}, {540, 1460}, {780, 1440}};
constexpr float kStarSize[] = {180, 220, 180};
constexpr float kTitleOutline = 4;

GameObject* StarBackdrop(World& world, const char* name, GameObject* root, const char* title) {
  GameObject* backdrop = Cover(world, name, root);
  Label(Element(world, "Title", backdrop, kTitleAt, {940, 100}), title, 76, Text::Alignment::MiddleCenter, kWhite)
      ->outline = kTitleOutline;
  for (int i = 0; i < 3; ++i)
    Sprite(Element(world, "Slot" + std::to_string(i), backdrop, kStarAt[i], {kStarSize[i], kStarSize[i]}),
           "star-empty")
        ->raycastTarget = false;
  backdrop->SetActive(false);
  return backdrop;
}

void BuildResultCard(World& world, GameObject* root, ResultPanel& panel) {
  panel.bgResult = Sprite(Element(world, "Card", root, {540, 990}, {980, 1380}), "result-lose");
  panel.sprtBgWin = "result-win";
  panel.sprtBgLose = "result-lose";
  panel.sprtStarWin = "star";
  panel.sprtStarLose = "star-silver";
  panel.bgStarWin = StarBackdrop(world, "StarsWin", root, "LEVEL COMPLETE!");
  panel.bgStarLose = StarBackdrop(world, "StarsLose", root, "SO CLOSE!");
  for (int i = 0; i < 3; ++i) {
    Image* star = Sprite(Element(world, "Star" + std::to_string(i), root, kStarAt[i], {kStarSize[i], kStarSize[i]}), "star");
    star->raycastTarget = false;
    panel.stars.push_back(star);
  }
  panel.textNameSong = Label(Anchored(world, "SongName", root, {0.5f, 1007 / 1920.0f}, {0, -550}, {900, 90}), "", 60,
                             Text::Alignment::MiddleCenter, kInk);
  // A tag in the band, left of the stars (the title of a win is as wide as the band's top),
  // at the size "NORMAL" fits there for either difficulty.
  constexpr Vector2 kTagSize{150, 56};
  const Vector2 tagAt{kStarAt[0].x - kStarSize[0] / 2 - kTagSize.x / 2 - 5, kStarAt[0].y};
  panel.textDifficulty =
      Fitted(Label(Element(world, "Difficulty", root, tagAt, kTagSize), "", 30, Text::Alignment::MiddleCenter, kWhite), 26);
  // The big number, its caption above it and the song's name above that share the room
  // between the best score and the stars: each line as tall as its font's lines, apart.
  GameObject* score = Element(world, "Score", root, {540, 1086}, {700, 140});
  panel.textScore = Label(score, "0", 120, Text::Alignment::MiddleCenter, kInk);
  Label(Element(world, "Caption", score, {350, 166}, {400, 50}), "SCORE", 38, Text::Alignment::MiddleCenter, kSoftInk);
  GameObject* best = Element(world, "BestScore", root, {540, 980}, {700, 70});
  panel.cvBestScore = best->AddComponent<CanvasGroup>();
  Label(Element(world, "Caption", best, {200, 35}, {300, 70}), "BEST", 46, Text::Alignment::MiddleRight, kSoftInk);
  panel.textBestScore = Label(Element(world, "Value", best, {530, 35}, {300, 70}), "0", 56, Text::Alignment::MiddleLeft,
                              kInk);
}

void BuildPayout(World& world, GameObject* root, ResultPanel& panel) {
  // Coin, amount and the x2 button hang in one group so that they move together through
  // currencyGroup. Offsets count from y 900, so it starts at 900 + 100 = 1000.
  GameObject* group = Anchored(world, "Currency", root, {0.5f, 900 / 1920.0f}, {0, 100}, {760, 130});
  panel.currencyGroup = group->GetComponent<RectTransform>();
  Sprite(Element(world, "Pill", group, {250, 65}, {460, 120}), "rounded", {0.9f, 0.92f, 0.97f})->raycastTarget = false;
  panel.iconCurrency = Sprite(Element(world, "Coin", group, {90, 65}, {96, 96}), "coin");
  panel.textCurrency = Label(Element(world, "Amount", group, {300, 65}, {300, 110}), "0", 84,
                             Text::Alignment::MiddleLeft, kInk);
  // A separate object, so the offer can go while the amount stays. The pill ends at 250 + 230 =
  // 480 and this button starts at 615 - 125 = 490.
  panel.objXCurrency = Element(world, "OnBtnXCurrency", group, {615, 65}, {250, 120});
  Sprite(panel.objXCurrency, "button-purple");
  Sprite(Element(world, "Icon", panel.objXCurrency, {70, 66}, {70, 70}), "video")->raycastTarget = false;
  Label(Element(world, "Caption", panel.objXCurrency, {165, 66}, {120, 90}), "x2", 64, Text::Alignment::MiddleCenter,
        kWhite);
  Pressable(panel.objXCurrency, {"x"})->onClick.AddListener(&panel, &ResultPanel::OnBtnXCurrency);
}

// One suggestion slot (id 0 or 1) at `at`, filled from the song it shows.
struct SlotParts {
  // Each member refers to one of ResultPanel's own pointers, so that one BuildSlot can fill both
  // sets of fields. They are bound by position in BuildSuggestions, and some neighbours share a
  // type (background and picture, price and name), so a swapped pair would compile and fill the
  // wrong field.
  CanvasGroup*& group;
  Image*& background;
  Image*& picture;
  Text*& caption;
  GameObject*& open;
  GameObject*& video;
  GameObject*& currency;
  Text*& price;
  Text*& name;
};

GameObject* Badge(World& world, const char* handler, GameObject* slot, const char* icon, const std::string& text,
                  const std::string& key) {
  // A slot's three badges share this place, so only one may be active at a time. The handler is no
  // more than the object's name here; BuildSlot connects the call, because it needs the slot's id.
  GameObject* badge = Element(world, handler, slot, {220, 52}, {300, 84});
  Sprite(badge, "button");
  if (icon) Sprite(Element(world, "Icon", badge, {62, 46}, {56, 56}), icon)->raycastTarget = false;
  Label(Element(world, "Caption", badge, {icon ? 180.0f : 150.0f, 46}, {200, 70}), text, 44,
        Text::Alignment::MiddleCenter, kInk);
  Pressable(badge, {key});
  return badge;
}

void BuildSlot(World& world, GameObject* root, ResultPanel& panel, int id, Vector2 at, const SlotParts& parts) {
  GameObject* slot = Element(world, "Song" + std::to_string(id + 1), root, at, {440, 380});
  parts.group = slot->AddComponent<CanvasGroup>();
  parts.background = Sprite(Cover(world, "Background", slot), "button-green");
  parts.caption = Label(Element(world, "Caption", slot, {220, 348}, {420, 50}), "", 34, Text::Alignment::MiddleCenter,
                        kWhite);
  parts.picture = Sprite(Element(world, "Picture", slot, {220, 232}, {180, 180}), "disc1");
  parts.picture->preserveAspect = true;
  parts.name = Label(Element(world, "Name", slot, {220, 118}, {420, 56}), "", 40, Text::Alignment::MiddleCenter, kWhite);
  // One key for all three badges of a slot: it stands for whatever action the shown badge offers,
  // which again needs the other two to be inactive.
  const std::string key = id == 0 ? "q" : "e";
  parts.open = Badge(world, "OnBtnNextSongOpen", slot, "play", "PLAY", key);
  parts.video = Badge(world, "OnBtnNextSongVideo", slot, "video", "FREE", key);
  parts.currency = Badge(world, "OnBtnNextSongCurrency", slot, "coin", "0", key);
  // The price label is found by name inside the badge, so the child that Badge calls Caption must
  // keep that name. The "0" it starts with is a placeholder.
  parts.price = parts.currency->transform().Find("Caption")->gameObject().GetComponent<Text>();
  // Lambdas, since the handlers take the slot's id. It is captured by value because the parameter
  // is gone once this function returns, before a click can come.
  parts.open->GetComponent<Button>()->onClick.AddListener(&panel, [id](ResultPanel& p) { p.OnBtnNextSongOpen(id); });
  parts.video->GetComponent<Button>()->onClick.AddListener(&panel, [id](ResultPanel& p) { p.OnBtnNextSongVideo(id); });
  parts.currency->GetComponent<Button>()->onClick.AddListener(&panel,
                                                             [id](ResultPanel& p) { p.OnBtnNextSongCurrency(id); });
  // One heading for both slots, built on the first. The slot is 440 wide at 300, so its left edge
  // is at 80 and x 460 lands at 540, the middle of the canvas. As a child of the first slot it
  // fades and hides with it.
  if (id == 0)
    Label(Element(world, "Header", slot, {460, 430}, {600, 60}), "PLAY NEXT", 40, Text::Alignment::MiddleCenter,
          kSoftInk);
}

void BuildSuggestions(World& world, GameObject* root, ResultPanel& p) {
  // The two 440 wide slots span 80 to 520 and 560 to 1000, which is centred on the canvas with a
  // gap of 40. The fields are listed in the order of SlotParts.
  BuildSlot(world, root, p, 0, {300, 555},
            {p.song1, p.imgBgSong1, p.imgSong1, p.txtSuggestSong1, p.objOpenSong1, p.objVideoSong1, p.objCurrencySong1,
             p.txtValueCurrencySong1, p.txtNameSong1});
  BuildSlot(world, root, p, 1, {780, 555},
            {p.song2, p.imgBgSong2, p.imgSong2, p.txtSuggestSong2, p.objOpenSong2, p.objVideoSong2, p.objCurrencySong2,
             p.txtValueCurrencySong2, p.txtNameSong2});
}

void BuildLeaveButtons(World& world, GameObject* root, ResultPanel& panel) {
  // Starts below the screen: the anchor is the bottom edge and the group lies 200 under it, so the
  // buttons can't be seen until btnGroup is moved up.
  GameObject* group = Anchored(world, "Buttons", root, {0.5f, 0}, {0, -200}, {600, 200});
  panel.btnGroup = group->GetComponent<RectTransform>();
  IconButton(world, "DoReplay", group, {150, 100}, {190, 190}, "button-blue", "replay", "REPLAY", {"r"})
      ->onClick.AddListener(&panel, &ResultPanel::DoReplay);
  IconButton(world, "DoHome", group, {450, 100}, {190, 190}, "button-orange", "home", "HOME", {"h", "escape"})
      ->onClick.AddListener(&panel, &ResultPanel::DoHome);
}

// The wallet over the result screen, counting up as the coins are paid in: under the HUD's
// hearts, left of its coins and score, hung from the screen's top as they are.
void BuildWallet(World& world, GameObject* root) {
  GameObject* top = widgets::Frame(world, "Top", root, widgets::Hold::Top);
  GameObject* bar = Element(world, "TopBar", top, {190, 1745}, {300, 90});
  auto* wallet = bar->AddComponent<TopBarController>();
  wallet->mainCurrency = Element(world, "Wallet", bar, {150, 45}, {300, 90});
  Sprite(wallet->mainCurrency, "panel-dark");
  Sprite(Element(world, "Coin", wallet->mainCurrency, {50, 45}, {64, 64}), "coin")->raycastTarget = false;
  wallet->txtCurrency = Label(Element(world, "Amount", wallet->mainCurrency, {180, 45}, {200, 80}), "0", 52,
                              Text::Alignment::MiddleLeft, kWhite);
}

void BuildResultPanel(World& world, GameObject* canvas, UIController& ui, SceneExit& exit) {
  GameObject* root = Panel(world, "ResultPanel", canvas);
  root->AddComponent<InputGuard>();
  auto* panel = root->AddComponent<ResultPanel>();
  panel->sceneExit = &exit;
  GameObject* centre = widgets::Frame(world, "Centre", root, widgets::Hold::Middle);
  BuildResultCard(world, centre, *panel);
  BuildPayout(world, centre, *panel);
  BuildSuggestions(world, centre, *panel);
  BuildLeaveButtons(world, centre, *panel);
  BuildWallet(world, root);
  root->SetActive(false);
  ui.resultPanel = root;
}

void BuildPausePanel(World& world, GameObject* canvas, UIController& ui, SceneExit& exit) {
  GameObject* root = Panel(world, "PausePanel", canvas);
  auto* panel = root->AddComponent<PausePanel>();
  panel->sceneExit = &exit;
  Sprite(Element(world, "Card", root, {540, 1000}, {820, 900}), "panel");
  Label(Element(world, "Title", root, {540, 1320}, {800, 140}), "PAUSED", 110, Text::Alignment::MiddleCenter, kInk);
  GameObject* resume = Element(world, "OnBtnResume", root, {540, 1060}, {560, 170});
  Sprite(resume, "button-green");
  Sprite(Element(world, "Icon", resume, {110, 92}, {90, 90}), "play")->raycastTarget = false;
  Label(Element(world, "Caption", resume, {330, 92}, {360, 100}), "RESUME", 64, Text::Alignment::MiddleCenter, kWhite);
  // Escape goes on with play here, while on the result panel it leads home.
  Pressable(resume, {"escape", "space", "return"})->onClick.AddListener(panel, &PausePanel::OnBtnResume);
  // IconButton writes captions in white; on the card they are kInk, so they are separate labels:
  // 60 high at y 670, just under the button's edge at 790 - 85 = 705.
  IconButton(world, "OnBtnReplay", root, {380, 790}, {170, 170}, "button-blue", "replay", "", {"r"})
      ->onClick.AddListener(panel, &PausePanel::OnBtnReplay);
  Label(Element(world, "ReplayCaption", root, {380, 670}, {260, 60}), "REPLAY", 40, Text::Alignment::MiddleCenter, kInk);
  IconButton(world, "DoHome", root, {700, 790}, {170, 170}, "button-orange", "home", "", {"h"})
      ->onClick.AddListener(panel, &PausePanel::DoHome);
  Label(Element(world, "HomeCaption", root, {700, 670}, {260, 60}), "HOME", 40, Text::Alignment::MiddleCenter, kInk);
  root->SetActive(false);
  ui.pausePanel = root;
}

void BuildResumePanel(World& world, GameObject* canvas, UIController& ui) {
  GameObject* root = Cover(world, "ResumePanel", canvas);
  widgets::Veil(root, {0.02f, 0.02f, 0.08f, 0.35f});
  auto* panel = root->AddComponent<ResumePanel>();
  Label(Element(world, "Ready", root, {540, 1240}, {900, 100}), "GET READY", 72, Text::Alignment::MiddleCenter, kGold);
  Sprite(Element(world, "Ring", root, {540, 960}, {380, 380}), "ring", kWhite)->raycastTarget = false;
  panel->textCd = Label(Element(world, "Seconds", root, {540, 960}, {360, 300}), "3", 230, Text::Alignment::MiddleCenter,
                        kWhite);
  root->SetActive(false);
  ui.resumePanel = root;
}
}  // namespace

// The panels are cards in the middle of the screen; the result's wallet belongs to the
// top, so its panel covers the whole column and centres its card itself.
void BuildLevelEndPanels(World& world, GameObject* canvas, UIController& ui) {
  GameObject* layer = Cover(world, "LevelEndPanels", canvas);
  layer->AddComponent<Canvas>()->sortingOrder = kPanelCanvasOrder;
  auto* exit = layer->AddComponent<SceneExit>();
  const auto middle = [&](const char* name) { return widgets::Frame(world, name, layer, widgets::Hold::Middle); };
  BuildContinuePanel(world, middle("Continue"), ui);
  BuildResultPanel(world, layer, ui, *exit);
  BuildPausePanel(world, middle("Pause"), ui, *exit);
  BuildResumePanel(world, middle("Resume"), ui);
  BuildChoseTypePanel(world, canvas);
  BuildLoadingPanel(world);
  BuildDialogPanels(world);
}

}  // namespace trilane
