// The level's screen overlay, laid out on the 1080 x 1920 portrait canvas (origin at the
// bottom left):
//   UI                     Canvas 0 and UIController
//     InGamePanel          hidden until play starts: hearts top left, the progress bar
//                          with its three stars on it top centre, the pause button top
//                          right (key Escape); the earned coins and the score in the row
//                          under it; the first-time intro's veil with a pointer under each
//                          of them and its caption wrapped in a column under the pointer.
//                          Numbers and captions carry a dark rim so they read on every sky
//     FlyingCoins          the coins that fly from the runner to the HUD's currency icon
//     TapPanel             the whole screen: "TAP TO START" over a light veil; the tap
//                          (or Space / Enter) starts play
//     PauseButton          over the tap panel and with it, where the HUD's is (key
//                          Escape): opens the pause panel
//     ShootButtons         Archer only, its own canvas: three round buttons along the
//                          bottom, one per lane (keys 1 2 3 or J K L); the tutorial's
//                          pointer at the centre one carries its caption
//     TutorialPanel        canvas 10: the dark overlay of the in-level tutorial, its
//                          prompt at the top, the hand and the captions beside the
//                          pointers of the mode's props; a tap moves the tutorial on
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
#include "engine/ui/Rect.h"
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
// Canvas units of dark rim around HUD and tutorial texts, so they read on every sky.
constexpr float kTextOutline = 3;
constexpr float kTopRowY = 1845;
constexpr float kHeartSize = 84;
constexpr float kHeartsLeft = 80, kHeartSpacing = 92;
constexpr float kStarSize = 64;
// The last star caps the bar: the bar ends where that star begins, so its rounded end
// never shows through the star's empty slot, and the first two stars stand at the thirds
// of the bar, where the fill is when they are won.
constexpr float kBarLeft = 340, kLastStarX = 740, kBarHeight = 34;
constexpr float kBarWidth = kLastStarX - kStarSize / 2 - kBarLeft;
constexpr Vector2 kCoinIconAt{628, 1750};
constexpr Vector2 kCoinTextAt{720, 1750};
constexpr Vector2 kCoinTextBox{104, 64};
// The score pops to 1.5 times its size on every point, about the box's middle: the box
// keeps its widest number on the screen at that size too.
constexpr Vector2 kScoreAt{895, 1750};
constexpr Vector2 kScoreBox{230, 84};
constexpr float kIntroArrowSize = 80;
constexpr float kIntroCaptionHeight = 200;
constexpr float kShootButtonSize = 170;
constexpr float kShootButtonY = 150;
constexpr float kShootButtonX[] = {200, 540, 880};
const char* const kShootKeys[][2] = {{"1", "j"}, {"2", "k"}, {"3", "l"}};
constexpr int kTutorialCanvasOrder = 10;
// Archer: the hand rests on the shoot button the third step raises above the overlay (to
// 11), so it is drawn above that button's canvas.
constexpr int kHandOverShootButtonsOrder = 12;
constexpr int kFlyingCoins = 5;
constexpr float kCoinSize = 64;
constexpr Vector2 kCoinsStart{540, 760};
constexpr Vector2 kTutorialPromptAt{540, 1580};
// The Archer tutorial points at the centre button, the lane of the first monster.
constexpr int kTutorialShootButton = 1;

using widgets::Cover;
using widgets::Element;
using widgets::Label;
using widgets::Pressable;
using widgets::Sprite;

Text* Outlined(Text* label) {
  label->outline = kTextOutline;
  return label;
}

// The pause button, top right (key Escape, a phone's back button): on the HUD in play, and
// on "TAP TO START" in the same place, above the panel's veil.
Button* BuildPauseButton(World& world, GameObject* parent) {
  GameObject* pause = widgets::Anchored(world, "PauseButton", parent, {0, 1},
                                        {1010, kTopRowY - Canvas::kReferenceResolution.y}, {104, 104});
  Sprite(pause, "pause");
  return Pressable(pause, {"escape"});
}

// The top bar in three rows, sized for the widest values a level reaches (a five-digit
// score, a three-digit coin count): hearts, the progress bar with its three stars on it
// and the pause button; coins and score under the bar's right end; free room below for
// the intro's pointers.
void BuildTopBar(World& world, InGamePanel& panel, GameObject* hud, int hearts) {
  for (int i = 0; i < hearts; ++i) {
    GameObject* heart = Element(world, "Heart" + std::to_string(i), hud,
                                {kHeartsLeft + kHeartSpacing * static_cast<float>(i), kTopRowY}, {kHeartSize, kHeartSize});
    Sprite(heart, "heart");
    panel.hearts.push_back(heart->GetComponent<RectTransform>());
  }
  Sprite(Element(world, "ProgressBar", hud, {kBarLeft + kBarWidth / 2, kTopRowY}, {kBarWidth, kBarHeight}), "bar");
  Image* fill = Sprite(Element(world, "ProgressFill", hud, {kBarLeft + kBarWidth / 2, kTopRowY}, {kBarWidth - 8, kBarHeight - 8}),
                       "bar-fill", kBarFill);
  fill->type = Image::Type::Filled;
  fill->SetFillAmount(0);
  panel.fillProgress = fill;
  panel.pointStart = Element(world, "ProgressStart", hud, {kBarLeft, kTopRowY}, {1, 1});
  panel.pointEnd = Element(world, "ProgressEnd", hud, {kBarLeft + kBarWidth, kTopRowY}, {1, 1});
  panel.pointProgress = Element(world, "ProgressMarker", hud, {kBarLeft, kTopRowY}, {44, 44});
  Sprite(panel.pointProgress, "circle");
  for (int i = 0; i < GameController::kStarCount; ++i) {
    const bool last = i == GameController::kStarCount - 1;
    const Vector2 at{last ? kLastStarX : kBarLeft + kBarWidth * static_cast<float>(i + 1) / GameController::kStarCount,
                     kTopRowY};
    Sprite(Element(world, "StarSlot" + std::to_string(i), hud, at, {kStarSize, kStarSize}), "star-empty");
    GameObject* star = Element(world, "Star" + std::to_string(i), hud, at, {kStarSize, kStarSize});
    Sprite(star, "star");
    panel.stars.push_back(star->GetComponent<RectTransform>());
  }
  BuildPauseButton(world, hud)->onClick.AddListener(&panel, &InGamePanel::OnBtnPauseGame);
  panel.textScore = Outlined(Label(Element(world, "ScoreText", hud, kScoreAt, kScoreBox), "0", 64,
                                   Text::Alignment::MiddleRight, kScoreColor));
  GameObject* coin = Element(world, "CurrencyIcon", hud, kCoinIconAt, {60, 60});
  Sprite(coin, "coin");
  panel.currency = coin->GetComponent<RectTransform>();
  panel.textCurrency = Outlined(Label(Element(world, "CurrencyText", hud, kCoinTextAt, kCoinTextBox), "0", 48,
                                      Text::Alignment::MiddleLeft, kScoreColor));
  GameObject* scoreBurst = Element(world, "ScoreBurst", hud, {kScoreAt.x + kScoreBox.x / 2 - 60, kScoreAt.y}, {1, 1});
  panel.effScore = scoreBurst->AddComponent<ParticleSystem>("score-burst", kScoreBurstColor, 0.3f);
}

// The coins that fly from the runner's place on the screen to the currency icon when
// a kill wins currency. The runner stands on the screen's foot as the world does, the
// icon hangs from its top with the HUD: the coins set off from the foot.
void BuildFlyingCoins(World& world, GameObject* canvas) {
  GameObject* layer = widgets::Frame(world, "FlyingCoins", canvas, widgets::Hold::Bottom);
  auto* coins = layer->AddComponent<CurrencyNewEff>();
  coins->pointStart = Element(world, "CoinsStart", layer, kCoinsStart, {1, 1})->GetComponent<RectTransform>();
  for (int i = 0; i < kFlyingCoins; ++i) {
    GameObject* coin = Element(world, "Coin" + std::to_string(i), layer, kCoinsStart, {kCoinSize, kCoinSize});
    Sprite(coin, "coin")->raycastTarget = false;
    coin->SetActive(false);
    coins->EffectElements.push_back(coin->GetComponent<RectTransform>());
  }
}

// The first-time intro: a dark veil with a pointer under each part of the HUD and its
// caption wrapped in a column under the pointer; a tap (or Space / Enter) ends it and
// starts play.
void BuildIntro(World& world, InGamePanel& panel, GameObject* hud) {
  panel.blackTutorial = Cover(world, "IntroShade", hud);
  widgets::Veil(panel.blackTutorial, kTutorialShade);
  Pressable(panel.blackTutorial, {"space", "return"})->onClick.AddListener(&panel, &InGamePanel::HideIntro);
  struct Pointer {
    GameObject** arrow;
    GameObject** caption;
    const char* name;
    Vector2 arrowAt;  // under the thing it points at
    float left, right;  // the caption's column
    const char* text;
  };
  const Pointer pointers[] = {
      {&panel.arrowHeartTutorial, &panel.textHeartTutorial, "Hearts", {kHeartsLeft + kHeartSpacing, 1740}, 20, 330,
       "Your hearts: a monster that gets by costs one"},
      {&panel.arrowProgressBarTutorial, &panel.textProgressBarTutorial, "Song", {kBarLeft + kBarWidth / 3, 1755}, 345,
       580, "The song: a star at each third"},
      {&panel.arrowCurrencyTutorial, &panel.textCurrencyTutorial, "Coins", {kCoinIconAt.x + 40, 1650}, 590, 790,
       "Coins you win on the way"},
      {&panel.arrowScoreTutorial, &panel.textScoreTutorial, "Score", {kScoreAt.x + 40, 1650}, 800, 1060,
       "Your score: one for each monster"},
  };
  for (const Pointer& p : pointers) {
    *p.arrow = Element(world, std::string("IntroArrow") + p.name, hud, p.arrowAt, {kIntroArrowSize, kIntroArrowSize});
    Sprite(*p.arrow, "arrow-up")->raycastTarget = false;
    const float top = p.arrowAt.y - kIntroArrowSize / 2 - 6;
    *p.caption = Element(world, std::string("IntroCaption") + p.name, hud,
                         {(p.left + p.right) / 2, top - kIntroCaptionHeight / 2}, {p.right - p.left, kIntroCaptionHeight});
    Outlined(Label(*p.caption, p.text, 36, Text::Alignment::UpperCenter, kPromptColor));
  }
  Outlined(Label(Element(world, "IntroPrompt", panel.blackTutorial, {540, 700}, {1000, 120}), "TAP TO PLAY", 80,
                 Text::Alignment::MiddleCenter, kPromptColor));
  for (GameObject* o : {panel.blackTutorial, panel.arrowHeartTutorial, panel.textHeartTutorial, panel.arrowScoreTutorial,
                        panel.textScoreTutorial, panel.arrowCurrencyTutorial, panel.textCurrencyTutorial,
                        panel.arrowProgressBarTutorial, panel.textProgressBarTutorial})
    o->SetActive(false);
}

GameObject* BuildTapPanel(World& world, GameObject* root) {
  GameObject* tap = Cover(world, "TapPanel", root);
  widgets::Veil(tap, kVeil);
  auto* panel = tap->AddComponent<TapPanel>();
  Pressable(tap, {"space", "return"})->onClick.AddListener(panel, &TapPanel::Tap);
  Label(Element(world, "Prompt", tap, {540, 760}, {1000, 140}), StringUtility::TapToStart, 96,
        Text::Alignment::MiddleCenter, kPromptColor);
  Sprite(Element(world, "Hand", tap, {600, 560}, {170, 170}), "hand");
  Button* pause = BuildPauseButton(world, root);
  pause->onClick.AddListener(panel, &TapPanel::OnBtnPauseGame);
  panel->pauseButton = &pause->gameObject();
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
  // The pointer at the tutorial's button carries its caption, so the two hide together.
  const Vector2 arrowAt{kShootButtonX[kTutorialShootButton], kShootButtonY + 170};
  level.arrowTutoTapArcher = Element(world, "ShootArrow", buttons, arrowAt, {kIntroArrowSize, kIntroArrowSize});
  Sprite(level.arrowTutoTapArcher, "arrow-down")->raycastTarget = false;
  level.arrowTutoTapArcher->SetActive(false);
  const Vector2 captionOverArrow{kIntroArrowSize / 2, kIntroArrowSize + 60};
  level.textDesTutoTapArcher = Outlined(Label(Element(world, "ShootCaption", level.arrowTutoTapArcher, captionOverArrow,
                                                      {1000, 100}),
                                              "", 52, Text::Alignment::MiddleCenter, kPromptColor));
  buttons->SetActive(false);
  return buttons;
}

Text* Caption(World& world, const char* name, GameObject* parent, const Rect& box) {
  return Outlined(Label(Element(world, name, parent, box.center(), box.size()), "", 52, Text::Alignment::MiddleLeft,
                        kPromptColor));
}

TutorialPanel* BuildTutorialPanel(World& world, GameObject* root, GameController& level,
                                  const LevelStage::TutorialPlaces& places) {
  GameObject* shade = Cover(world, "TutorialPanel", root);
  shade->AddComponent<Canvas>()->sortingOrder = kTutorialCanvasOrder;
  widgets::Veil(shade, kTutorialShade);
  auto* panel = shade->AddComponent<TutorialPanel>();
  panel->pointedShootButton = places.pointsAtShootButton ? kTutorialShootButton : -1;
  Pressable(shade, {"space", "return"})->onClick.AddListener(panel, &TutorialPanel::TapNextStep);
  panel->textTapTuto = Outlined(Label(Element(world, "Prompt", shade, kTutorialPromptAt, {1000, 120}),
                                      StringUtility::TapToSkip, 64, Text::Alignment::MiddleCenter, kPromptColor));
  panel->handSlash = Element(world, "Hand", shade, places.hand, {150, 150});
  Sprite(panel->handSlash, "hand")->raycastTarget = false;
  if (places.pointsAtShootButton) panel->handSlash->AddComponent<Canvas>()->sortingOrder = kHandOverShootButtonsOrder;
  level.textDesTutoEnemy = Caption(world, "EnemyCaption", shade, places.enemyCaption);
  level.textDesTutoPlayer = Caption(world, "PlayerCaption", shade, places.playerCaption);
  panel->handSlash->SetActive(false);
  shade->SetActive(false);
  return panel;
}

}  // namespace

void LevelStage::BuildEventSystem() { world_.CreateObject("EventSystem")->AddComponent<EventSystem>(); }

void LevelStage::BuildHud(const TutorialPlaces& places) {
  hudCanvas_ = world_.CreateObject("UI");
  hudCanvas_->AddComponent<Canvas>();
  ui_ = hudCanvas_->AddComponent<UIController>();
  GameObject* hud = widgets::Frame(world_, "InGamePanel", hudCanvas_, widgets::Hold::Top);
  auto* panel = hud->AddComponent<InGamePanel>();
  BuildTopBar(world_, *panel, hud, kHearts);
  BuildIntro(world_, *panel, hud);
  hud->SetActive(false);
  ui_->inGamePanel = panel;
  BuildFlyingCoins(world_, hudCanvas_);
  ui_->tapPanel = BuildTapPanel(world_, hudCanvas_);
  ui_->tutorialPanel = BuildTutorialPanel(world_, hudCanvas_, *level_, places);
  BuildLevelEndPanels(world_, hudCanvas_, *ui_);
}

void LevelStage::BuildShootButtons() { ui_->tapInGamePanel = ::trilane::BuildShootButtons(world_, hudCanvas_, *level_); }

}  // namespace trilane
