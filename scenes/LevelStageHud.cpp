// The level's screen overlay, laid out on the 1080 x 1920 portrait canvas (origin at the
// bottom left):
//   UI                     Canvas 0 and UIController
//     InGamePanel          hidden until play starts: hearts top left, the progress bar
//                          with its three stars top centre, score and earned currency top
//                          right under the pause button (key Escape); the first-time
//                          intro's veil, pointers and captions over them; the coins
//                          that fly to the currency icon
//     TapPanel             the whole screen: "TAP TO START" over a light veil; the tap
//                          (or Space / Enter) starts play
//     ShootButtons         Archer only, its own canvas: three round buttons along the
//                          bottom, one per lane (keys 1 2 3 or J K L)
//     TutorialPanel        canvas 10: the dark overlay of the in-level tutorial, its
//                          prompt and the hand; a tap moves the tutorial on
//     LevelEndPanels       canvas 15: the continue, result, pause and resume panels
//                          (scenes/LevelEndPanels.cpp), the mode choice and the dialogs
#include <string>

#include "core/StringUtility.h"
#include "economy/CurrencyNewEff.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameController.h"
#include "gameplay/InGamePanel.h"
#include "gameplay/TapPanel.h"
#include "gameplay/TapPlayPanel.h"
#include "gameplay/TutorialPanel.h"
#include "gameplay/UIController.h"
#include "scenes/LevelEndPanels.h"
#include "scenes/LevelStage.h"
#include "scenes/UiWidgets.h"

namespace trilane {

namespace {
constexpr Color kScoreBurstColor{1.0f, 0.95f, 0.5f};
constexpr Color kBarFill{1.0f, 0.78f, 0.2f};
constexpr Color kVeil{0.05f, 0.05f, 0.15f, 0.25f};
constexpr Color kTutorialShade{0, 0, 0, 0.6f};
constexpr Color kPromptColor{1, 1, 1, 1};
constexpr Color kScoreColor{1, 1, 1, 1};
constexpr float kTop = 1920;
constexpr float kHeartSize = 84;
constexpr float kStarSize = 78;
constexpr float kBarLeft = 330, kBarWidth = 440, kBarHeight = 34, kBarY = 1830;
constexpr float kShootButtonSize = 170;
constexpr float kShootButtonY = 150;
constexpr float kShootButtonX[] = {200, 540, 880};
const char* const kShootKeys[][2] = {{"1", "j"}, {"2", "k"}, {"3", "l"}};
constexpr int kTutorialCanvasOrder = 10;
constexpr int kFlyingCoins = 5;
constexpr float kCoinSize = 64;
constexpr Vector2 kCoinsStart{540, 760};

using widgets::Cover;
using widgets::Element;
using widgets::Label;
using widgets::Pressable;
using widgets::Sprite;

void BuildTopBar(World& world, InGamePanel& panel, GameObject* hud, int hearts) {
  for (int i = 0; i < hearts; ++i) {
    GameObject* heart =
        Element(world, "Heart" + std::to_string(i), hud, {80 + 92.0f * static_cast<float>(i), kTop - 88}, {kHeartSize, kHeartSize});
    Sprite(heart, "heart");
    panel.hearts.push_back(heart->GetComponent<RectTransform>());
  }
  Sprite(Element(world, "ProgressBar", hud, {kBarLeft + kBarWidth / 2, kBarY}, {kBarWidth, kBarHeight}), "bar");
  Image* fill = Sprite(Element(world, "ProgressFill", hud, {kBarLeft + kBarWidth / 2, kBarY}, {kBarWidth - 8, kBarHeight - 8}),
                       "bar-fill", kBarFill);
  fill->type = Image::Type::Filled;
  fill->SetFillAmount(0);
  panel.fillProgress = fill;
  panel.pointStart = Element(world, "ProgressStart", hud, {kBarLeft, kBarY}, {1, 1});
  panel.pointEnd = Element(world, "ProgressEnd", hud, {kBarLeft + kBarWidth, kBarY}, {1, 1});
  panel.pointProgress = Element(world, "ProgressMarker", hud, {kBarLeft, kBarY}, {44, 44});
  Sprite(panel.pointProgress, "circle");
  for (int i = 0; i < GameController::kStarCount; ++i) {
    const Vector2 at{kBarLeft + kBarWidth * static_cast<float>(i + 1) / 3, kBarY - 62};
    Sprite(Element(world, "StarSlot" + std::to_string(i), hud, at, {kStarSize, kStarSize}), "star-empty");
    GameObject* star = Element(world, "Star" + std::to_string(i), hud, at, {kStarSize, kStarSize});
    Sprite(star, "star");
    panel.stars.push_back(star->GetComponent<RectTransform>());
  }
  GameObject* pause = Element(world, "PauseButton", hud, {1010, kTop - 80}, {104, 104});
  Sprite(pause, "pause");
  Pressable(pause, {"escape"})->onClick.AddListener(&panel, &InGamePanel::OnBtnPauseGame);
  panel.textScore = Label(Element(world, "ScoreText", hud, {860, kTop - 80}, {200, 90}), "0", 72,
                          Text::Alignment::MiddleRight, kScoreColor);
  GameObject* coin = Element(world, "CurrencyIcon", hud, {990, kTop - 180}, {64, 64});
  Sprite(coin, "coin");
  panel.currency = coin->GetComponent<RectTransform>();
  panel.textCurrency = Label(Element(world, "CurrencyText", hud, {860, kTop - 180}, {200, 64}), "0", 48,
                             Text::Alignment::MiddleRight, kScoreColor);
  GameObject* scoreBurst = Element(world, "ScoreBurst", hud, {860, kTop - 80}, {1, 1});
  panel.effScore = scoreBurst->AddComponent<ParticleSystem>("score-burst", kScoreBurstColor, 0.3f);
}

// The coins that fly from the runner's place on the screen to the currency icon when
// a kill wins currency.
void BuildFlyingCoins(World& world, GameObject* hud) {
  GameObject* layer = Cover(world, "FlyingCoins", hud);
  auto* coins = layer->AddComponent<CurrencyNewEff>();
  coins->pointStart = Element(world, "CoinsStart", layer, kCoinsStart, {1, 1})->GetComponent<RectTransform>();
  for (int i = 0; i < kFlyingCoins; ++i) {
    GameObject* coin = Element(world, "Coin" + std::to_string(i), layer, kCoinsStart, {kCoinSize, kCoinSize});
    Sprite(coin, "coin")->raycastTarget = false;
    coin->SetActive(false);
    coins->EffectElements.push_back(coin->GetComponent<RectTransform>());
  }
}

// The first-time intro: a dark veil with a pointer and a caption at each part of the HUD;
// a tap (or Space / Enter) ends it and starts play.
void BuildIntro(World& world, InGamePanel& panel, GameObject* hud) {
  panel.blackTutorial = Cover(world, "IntroShade", hud);
  Sprite(panel.blackTutorial, "", kTutorialShade);
  Pressable(panel.blackTutorial, {"space", "return"})->onClick.AddListener(&panel, &InGamePanel::HideIntro);
  struct Pointer {
    GameObject** arrow;
    GameObject** caption;
    Vector2 at;
    const char* text;
  };
  const Pointer pointers[] = {
      {&panel.arrowHeartTutorial, &panel.textHeartTutorial, {170, kTop - 200}, "Your hearts: a monster that gets by costs one"},
      {&panel.arrowProgressBarTutorial, &panel.textProgressBarTutorial, {540, kTop - 200}, "The song: a star at each third"},
      {&panel.arrowScoreTutorial, &panel.textScoreTutorial, {800, kTop - 330}, "Your score: one for each monster"},
      {&panel.arrowCurrencyTutorial, &panel.textCurrencyTutorial, {800, kTop - 470}, "Coins you win on the way"},
  };
  for (const Pointer& p : pointers) {
    *p.arrow = Element(world, std::string("IntroArrow ") + p.text, hud, p.at, {90, 90});
    Sprite(*p.arrow, "arrow-up")->raycastTarget = false;
    *p.caption = Element(world, std::string("IntroCaption ") + p.text, hud, p.at - Vector2(0, 100), {560, 110});
    Label(*p.caption, p.text, 38, Text::Alignment::UpperCenter, kPromptColor);
  }
  Label(Element(world, "IntroPrompt", panel.blackTutorial, {540, 700}, {1000, 120}), "TAP TO PLAY", 80,
        Text::Alignment::MiddleCenter, kPromptColor);
  for (GameObject* o : {panel.blackTutorial, panel.arrowHeartTutorial, panel.textHeartTutorial, panel.arrowScoreTutorial,
                        panel.textScoreTutorial, panel.arrowCurrencyTutorial, panel.textCurrencyTutorial,
                        panel.arrowProgressBarTutorial, panel.textProgressBarTutorial})
    o->SetActive(false);
}

GameObject* BuildTapPanel(World& world, GameObject* root) {
  GameObject* tap = Cover(world, "TapPanel", root);
  Sprite(tap, "", kVeil);
  auto* panel = tap->AddComponent<TapPanel>();
  Pressable(tap, {"space", "return"})->onClick.AddListener(panel, &TapPanel::Tap);
  Label(Element(world, "Prompt", tap, {540, 760}, {1000, 140}), StringUtility::TapToStart, 96,
        Text::Alignment::MiddleCenter, kPromptColor);
  Sprite(Element(world, "Hand", tap, {600, 560}, {170, 170}), "hand");
  return tap;
}

GameObject* BuildShootButtons(World& world, GameObject* root, GameController& level) {
  GameObject* buttons = Cover(world, "ShootButtons", root);
  level.cvTapTutoArcher = buttons->AddComponent<Canvas>();
  auto* panel = buttons->AddComponent<TapPlayPanel>();
  for (int lane = 0; lane < 3; ++lane) {
    GameObject* button = Element(world, "Shoot" + std::to_string(lane), buttons, {kShootButtonX[lane], kShootButtonY},
                                 {kShootButtonSize, kShootButtonSize});
    Sprite(button, "target");
    Pressable(button, {kShootKeys[lane][0], kShootKeys[lane][1]})
        ->onClick.AddListener(panel, [lane](TapPlayPanel& p) { p.TapPos(lane); });
  }
  level.arrowTutoTapArcher = Element(world, "ShootArrow", buttons, {540, kShootButtonY + 170}, {90, 90});
  Sprite(level.arrowTutoTapArcher, "arrow-down")->raycastTarget = false;
  level.arrowTutoTapArcher->SetActive(false);
  level.textDesTutoTapArcher = Label(Element(world, "ShootCaption", buttons, {540, kShootButtonY + 290}, {1000, 110}),
                                     "", 52, Text::Alignment::MiddleCenter, kPromptColor);
  buttons->SetActive(false);
  return buttons;
}

TutorialPanel* BuildTutorialPanel(World& world, GameObject* root, GameController& level) {
  GameObject* shade = Cover(world, "TutorialPanel", root);
  shade->AddComponent<Canvas>()->sortingOrder = kTutorialCanvasOrder;
  Sprite(shade, "", kTutorialShade);
  auto* panel = shade->AddComponent<TutorialPanel>();
  Pressable(shade, {"space", "return"})->onClick.AddListener(panel, &TutorialPanel::TapNextStep);
  panel->textTapTuto = Label(Element(world, "Prompt", shade, {540, 420}, {1000, 120}), StringUtility::TapToSkip, 64,
                             Text::Alignment::MiddleCenter, kPromptColor);
  panel->handSlash = Element(world, "Hand", shade, {420, 820}, {170, 170});
  Sprite(panel->handSlash, "hand")->raycastTarget = false;
  level.textDesTutoEnemy = Label(Element(world, "EnemyCaption", shade, {440, 1160}, {800, 140}), "", 56,
                                 Text::Alignment::MiddleCenter, kPromptColor);
  level.textDesTutoPlayer = Label(Element(world, "PlayerCaption", shade, {540, 660}, {800, 140}), "", 56,
                                  Text::Alignment::MiddleCenter, kPromptColor);
  panel->handSlash->SetActive(false);
  shade->SetActive(false);
  return panel;
}

}  // namespace

void LevelStage::BuildEventSystem() { world_.CreateObject("EventSystem")->AddComponent<EventSystem>(); }

void LevelStage::BuildHud() {
  hudCanvas_ = world_.CreateObject("UI");
  hudCanvas_->AddComponent<Canvas>();
  ui_ = hudCanvas_->AddComponent<UIController>();
  GameObject* hud = Cover(world_, "InGamePanel", hudCanvas_);
  auto* panel = hud->AddComponent<InGamePanel>();
  BuildTopBar(world_, *panel, hud, kHearts);
  BuildFlyingCoins(world_, hud);
  BuildIntro(world_, *panel, hud);
  hud->SetActive(false);
  ui_->inGamePanel = panel;
  ui_->tapPanel = BuildTapPanel(world_, hudCanvas_);
  ui_->tutorialPanel = BuildTutorialPanel(world_, hudCanvas_, *level_);
  BuildLevelEndPanels(world_, hudCanvas_, *ui_);
}

void LevelStage::BuildShootButtons() { ui_->tapInGamePanel = ::trilane::BuildShootButtons(world_, hudCanvas_, *level_); }

}  // namespace trilane
