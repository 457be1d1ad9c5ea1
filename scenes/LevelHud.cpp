// The level's UI (part of LevelStage): the HUD, the input panels and the end panels.
// Canvas units: 1080 x 1920, origin bottom left. Sprite names are for the renderer.
//
//   EventSystem
//   HudCanvas (sorting 0)
//     InGamePanel            hidden until play starts: progress bar along the top with the
//                            three stars at its thirds, hearts top left, score top centre,
//                            coin and amount and the pause button top right; the intro
//                            (a dark overlay that hides it on a tap, arrows and captions)
//     ShootButtons (Archer)  own canvas (sorting 0, 11 while the tutorial points at it):
//                            three round buttons along the bottom, one per lane
//     TapPanel               full screen, "TAP TO START"
//     ContinuePanel, ResultPanel, PausePanel, ResumePanel   hidden end panels
//   TutorialCanvas (sorting 10)
//     TutorialPanel          hidden: dark overlay that takes the taps, prompt, hand and
//                            the captions at the enemy and the player
#include <string>

#include "core/StringUtility.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameController.h"
#include "gameplay/InGamePanel.h"
#include "gameplay/PlayerControll.h"
#include "gameplay/TapPanel.h"
#include "gameplay/TapPlayPanel.h"
#include "gameplay/TutorialPanel.h"
#include "gameplay/UIController.h"
#include "scenes/LevelStage.h"

namespace trilane {

namespace {
// Black at 70 percent, shared by the intro overlay and the tutorial panel.
constexpr Color kOverlay{0, 0, 0, 0.7f};
constexpr Color kInvisible{0, 0, 0, 0};
constexpr Color kCaption{1, 1, 1, 1};
constexpr Color kScoreBurst{1.0f, 0.95f, 0.5f};
// Anchors are fractions of the parent counted from its bottom left, and positions are offsets from
// them. From the top edge a negative y therefore goes down, and from the right edge a negative x
// goes left.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
constexpr Vector2 kCentre{0.5f, 0.5f};
// Hearts, coin, amount and pause sit on this row. The bar, the score and the intro pointers are
// offset from it, so they move along when it changes: the bar comes to -200, the score to -300.
constexpr float kHudRowY = -110;
// Has to stay above the HUD's 0 and below 11, the order of the tutorial camera and of the raised
// shoot buttons.
constexpr int kTutorialCanvasOrder = 10;
// Fractions of the canvas width: on 1080 units they give 216, 540 and 864. The step of 324 leaves
// 24 units between buttons 300 wide. The index doubles as the id handed to TapPos.
constexpr float kShootButtonX[] = {0.2f, 0.5f, 0.8f};

// Both anchors are the same point, so `size` is the real size in canvas units and does not depend
// on the parent. Adds the RectTransform itself, so it is meant for an object that has none yet.
RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

// The anchors span the parent from corner to corner and the size delta adds nothing, so the object
// keeps the parent's size.
RectTransform* Stretch(GameObject* object) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  return rect;
}

GameObject* ImageAt(World& world, const std::string& name, GameObject* parent, const char* sprite, Vector2 anchor,
                    Vector2 position, Vector2 size) {
  GameObject* object = world.CreateObject(name, parent);
  Place(object, anchor, position, size);
  object->AddComponent<Image>()->sprite = sprite;
  return object;
}

// A picture that points at something and lets taps through to what is below it.
GameObject* PointerAt(World& world, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position) {
  GameObject* arrow = ImageAt(world, name, parent, "tutorial_arrow", anchor, position, {90, 90});
  arrow->GetComponent<Image>()->raycastTarget = false;
  // Starts hidden, so whoever is handed the pointer has to switch it on.
  arrow->SetActive(false);
  return arrow;
}

Text* TextAt(World& world, const std::string& name, GameObject* parent, const std::string& words, Vector2 anchor,
             Vector2 position, Vector2 size, int fontSize) {
  GameObject* object = world.CreateObject(name, parent);
  Place(object, anchor, position, size);
  auto* text = object->AddComponent<Text>();
  text->text = words;
  text->fontSize = fontSize;
  text->color = kCaption;
  text->bold = true;
  return text;
}

// A full-screen area that takes every tap: a transparent or dark image with a button.
Button* TapArea(World& world, const std::string& name, GameObject* parent, Color color) {
  GameObject* object = world.CreateObject(name, parent);
  Stretch(object);
  object->AddComponent<Image>()->color = color;
  auto* button = object->AddComponent<Button>();
  // A press must not change the look of an image that covers the whole screen.
  button->transition = Selectable::Transition::None;
  return button;
}

GameObject* HiddenPanel(World& world, const char* name, GameObject* parent) {
  GameObject* panel = world.CreateObject(name, parent);
  Stretch(panel);
  // LevelRun::Play polls activeSelf of the result and continue panels. A result panel left on here
  // would end a run on the first frame after the load.
  panel->SetActive(false);
  return panel;
}
}  // namespace

void LevelStage::BuildEventSystem() { world_.CreateObject("EventSystem")->AddComponent<EventSystem>(); }

// Needs BuildController first, because the tutorial captions are stored in `level_`. It sets
// `hudCanvas_` and `ui_`, which BuildShootButtons uses in turn.
void LevelStage::BuildHud() {
  hudCanvas_ = world_.CreateObject("HudCanvas");
  hudCanvas_->AddComponent<Canvas>();
  GameObject* hud = world_.CreateObject("InGamePanel", hudCanvas_);
  Stretch(hud);
  // Switched off before the panel component goes on, so the fields below are filled in while the
  // HUD is inactive.
  hud->SetActive(false);
  auto* panel = hud->AddComponent<InGamePanel>();

  GameObject* bar = ImageAt(world_, "ProgressBar", hud, "progress_bar_back", kTop, {0, kHudRowY - 90}, {700, 28});
  GameObject* fill = world_.CreateObject("ProgressFill", bar);
  Stretch(fill);
  panel->fillProgress = fill->AddComponent<Image>();
  panel->fillProgress->sprite = "progress_bar_fill";
  // The fill spans the whole bar from the start. The fill amount, not the width, decides how much
  // of it shows.
  panel->fillProgress->type = Image::Type::Filled;
  panel->fillProgress->SetFillAmount(0);
  // Start and end are one-unit objects at the left and right edge of the bar, 700 units apart. The
  // marker begins on the same spot as the start.
  panel->pointStart = world_.CreateObject("ProgressStart", bar);
  Place(panel->pointStart, {0, 0.5f}, {0, 0}, {1, 1});
  panel->pointEnd = world_.CreateObject("ProgressEnd", bar);
  Place(panel->pointEnd, {1, 0.5f}, {0, 0}, {1, 1});
  panel->pointProgress = ImageAt(world_, "ProgressMarker", bar, "progress_marker", {0, 0.5f}, {0, 0}, {44, 44});
  for (int i = 0; i < GameController::kStarCount; ++i) {
    // The cast keeps the division from truncating to 0. With three stars this gives 0.33, 0.67 and
    // 1, so the last star sits on the bar's right end.
    const float at = static_cast<float>(i + 1) / GameController::kStarCount;
    GameObject* star = ImageAt(world_, "Star" + std::to_string(i), bar, "star", {at, 0.5f}, {0, 0}, {64, 64});
    panel->stars.push_back(star->GetComponent<RectTransform>());
  }
  for (int i = 0; i < kHearts; ++i) {
    // Centres at 80, 170 and 260: a step of 90 leaves 14 units between hearts 76 wide.
    GameObject* heart =
        ImageAt(world_, "Heart" + std::to_string(i), hud, "heart", kTopLeft, {80.0f + 90 * i, kHudRowY}, {76, 70});
    panel->hearts.push_back(heart->GetComponent<RectTransform>());
  }
  panel->textScore = TextAt(world_, "Score", hud, "0", kTop, {0, kHudRowY - 190}, {400, 110}, 90);
  // A child of the score text, so the burst stays with the number if that is moved.
  panel->effScore = world_.CreateObject("ScoreBurst", &panel->textScore->gameObject())
                        ->AddComponent<ParticleSystem>("score-burst", kScoreBurst, 0.3f);
  panel->currency = ImageAt(world_, "Coin", hud, "coin", kTopRight, {-330, kHudRowY}, {70, 70})
                        ->GetComponent<RectTransform>();
  // The amount lies 110 units right of the coin, half of 70 plus half of 150, so the two boxes
  // meet without overlapping. A wider amount needs the coin moved left.
  panel->textCurrency = TextAt(world_, "CoinAmount", hud, "0", kTopRight, {-220, kHudRowY}, {150, 80}, 56);
  GameObject* pause = ImageAt(world_, "BtnPause", hud, "pause", kTopRight, {-80, kHudRowY}, {100, 100});
  pause->AddComponent<Button>()->onClick.AddListener(panel, &InGamePanel::OnBtnPauseGame);

  // Created after the HUD pieces and before the arrows and captions. Later siblings draw on top,
  // so the overlay darkens the HUD and covers the pause button, while the pointers stay bright
  // above it.
  Button* overlay = TapArea(world_, "IntroOverlay", hud, kOverlay);
  overlay->onClick.AddListener(panel, &InGamePanel::HideIntro);
  panel->blackTutorial = &overlay->gameObject();
  panel->blackTutorial->SetActive(false);
  // Returns the object instead of the Text, because the panel's caption fields take objects to
  // show and hide.
  auto caption = [&](const char* name, const char* words, Vector2 anchor, Vector2 at) {
    GameObject* text = &TextAt(world_, name, hud, words, anchor, at, {620, 160}, 44)->gameObject();
    text->SetActive(false);
    return text;
  };
  // The x of 170 is that of the middle heart. The four captions lie at -340, -540, -710 and -880,
  // at least 170 apart with a height of 160, so their boxes stay clear of each other.
  panel->arrowHeartTutorial = PointerAt(world_, "IntroHeartArrow", hud, kTopLeft, {170, kHudRowY - 110});
  panel->textHeartTutorial = caption("IntroHeartText", "Your hearts: each monster that gets by costs one",
                                     kTopLeft, {400, kHudRowY - 230});
  panel->arrowScoreTutorial = PointerAt(world_, "IntroScoreArrow", hud, kTop, {0, kHudRowY - 320});
  panel->textScoreTutorial = caption("IntroScoreText", "Your score: a point for every monster", kTop,
                                     {0, kHudRowY - 430});
  panel->arrowCurrencyTutorial = PointerAt(world_, "IntroCoinArrow", hud, kTopRight, {-300, kHudRowY - 110});
  panel->textCurrencyTutorial = caption("IntroCoinText", "Coins you win in this level", kTopRight,
                                        {-360, kHudRowY - 600});
  panel->arrowProgressBarTutorial = PointerAt(world_, "IntroProgressArrow", hud, kTop, {-300, kHudRowY - 150});
  panel->textProgressBarTutorial = caption("IntroProgressText", "How far the song has come: a star at each third",
                                           kTop, {0, kHudRowY - 770});

  ui_ = world_.CreateObject("UIController")->AddComponent<UIController>();
  ui_->inGamePanel = panel;
  // A later sibling of InGamePanel, so it lies over it. The image draws nothing but still gives
  // the button an area to be hit.
  Button* tap = TapArea(world_, "TapPanel", hudCanvas_, kInvisible);
  tap->onClick.AddListener(tap->gameObject().AddComponent<TapPanel>(), &TapPanel::Tap);
  TextAt(world_, "TapToStart", &tap->gameObject(), StringUtility::TapToStart, {0.5f, 0.3f}, {0, 0}, {900, 120}, 72);
  ui_->tapPanel = &tap->gameObject();
  ui_->continuePanel = HiddenPanel(world_, "ContinuePanel", hudCanvas_);
  ui_->resultPanel = HiddenPanel(world_, "ResultPanel", hudCanvas_);
  ui_->pausePanel = HiddenPanel(world_, "PausePanel", hudCanvas_);
  ui_->resumePanel = HiddenPanel(world_, "ResumePanel", hudCanvas_);

  GameObject* tutorialCanvas = world_.CreateObject("TutorialCanvas");
  tutorialCanvas->AddComponent<Canvas>()->sortingOrder = kTutorialCanvasOrder;
  Button* steps = TapArea(world_, "TutorialPanel", tutorialCanvas, kOverlay);
  GameObject* tutorial = &steps->gameObject();
  auto* tutorialPanel = tutorial->AddComponent<TutorialPanel>();
  // The button fills the screen, so a tap on the dark area moves the tutorial on wherever it
  // lands.
  steps->onClick.AddListener(tutorialPanel, &TutorialPanel::TapNextStep);
  tutorialPanel->textTapTuto = TextAt(world_, "Prompt", tutorial, StringUtility::TapToSkip, {0.5f, 0.12f}, {0, 0},
                                      {900, 120}, 64);
  tutorialPanel->handSlash = ImageAt(world_, "Hand", tutorial, "hand", kCentre, {-150, -420}, {160, 160});
  tutorialPanel->handSlash->GetComponent<Image>()->raycastTarget = false;
  tutorialPanel->handSlash->SetActive(false);
  // These two are children of the panel but are written through GameController. They start empty
  // and can be seen only while the panel is active.
  level_->textDesTutoEnemy = TextAt(world_, "EnemyCaption", tutorial, "", kCentre, {-100, 200}, {800, 140}, 56);
  level_->textDesTutoPlayer = TextAt(world_, "PlayerCaption", tutorial, "", kCentre, {0, -300}, {800, 140}, 56);
  // Switching the panel on later brings back the prompt and captions with it, but not the hand,
  // which has its own flag and stays hidden until that is set.
  tutorial->SetActive(false);
  ui_->tutorialPanel = tutorialPanel;
}

// Call after BuildController and BuildHud: it hangs the buttons on `hudCanvas_` and fills in
// fields of `level_` and `ui_`.
void LevelStage::BuildShootButtons() {
  GameObject* buttons = world_.CreateObject("ShootButtons", hudCanvas_);
  Stretch(buttons);
  // A nested canvas lets the buttons be sorted apart from the rest of the HUD. `cvTapTutoArcher`
  // is the handle for raising it.
  auto* canvas = buttons->AddComponent<Canvas>();
  auto* shoot = buttons->AddComponent<TapPlayPanel>();
  for (int id = 0; id < static_cast<int>(std::size(kShootButtonX)); ++id) {
    GameObject* button = ImageAt(world_, "BtnShoot" + std::to_string(id), buttons, "shoot_button",
                                 {kShootButtonX[id], 0}, {0, 260}, {300, 300});
    // `id` is captured by value: the listener runs long after the loop variable is gone.
    button->AddComponent<Button>()->onClick.AddListener(shoot, [id](TapPlayPanel& p) { p.TapPos(id); });
  }
  level_->cvTapTutoArcher = canvas;
  // Anchored at the middle of the bottom edge, so it points at the centre button, 220 units above
  // that button's own position.
  level_->arrowTutoTapArcher = PointerAt(world_, "ShootArrow", buttons, {0.5f, 0}, {0, 480});
  level_->textDesTutoTapArcher = TextAt(world_, "ShootCaption", buttons, "", {0.5f, 0}, {0, 600}, {900, 120}, 56);
  buttons->SetActive(false);
  ui_->tapInGamePanel = buttons;
}

}  // namespace trilane
