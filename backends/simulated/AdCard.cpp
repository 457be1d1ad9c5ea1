/*
 * Builds the advertisement card out of UI objects and runs it until it is closed. Open creates the
 * canvas, a backdrop and the card's face, then sets the first countdown text. Update counts a
 * rewarded video down and refreshes that text. Close works out from the time left whether the
 * reward was earned, removes the card and reports the result to the callback.
 */
#include "backends/simulated/AdCard.h"

#include <cmath>
#include <string>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace trilane {

namespace {
// Above every panel of the game, the cover included.
constexpr int kCardCanvasOrder = 1000;
constexpr Color kBackdrop{0.03f, 0.03f, 0.09f, 0.94f};
constexpr Color kTitle{1, 1, 1, 1};
constexpr Color kCaption{0.8f, 0.85f, 1.0f, 1};
constexpr Color kCountdown{1.0f, 0.85f, 0.3f, 1};

const char* Title(AdCard::Kind kind) { return kind == AdCard::Kind::RewardedVideo ? "Rewarded video" : "Interstitial"; }

// A part of the card: a picture or a caption centred at `at` (canvas units from the
// bottom left), or an empty rectangle to hang children on.
struct Part {
  const char* name;
  Vector2 at;
  Vector2 size;
  // Null means no Image is added.
  const char* sprite = nullptr;
  std::string caption = {};
  // Zero means no Text is added, and the caption and color are then ignored.
  int fontSize = 0;
  Color color = Color::white();
};

GameObject* Place(World& world, GameObject* parent, const Part& part) {
  GameObject* o = world.CreateObject(part.name, parent);
  auto* rect = o->AddComponent<RectTransform>();
  // Both anchors sit on the parent's bottom left corner, so a child's position counts from its
  // parent: the Cross at 65, 70 lies just above the middle of the 130-unit Close button.
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetSizeDelta(part.size);
  rect->SetAnchoredPosition(part.at);
  if (part.sprite) o->AddComponent<Image>()->sprite = part.sprite;
  if (part.fontSize > 0) {
    auto* text = o->AddComponent<Text>();
    text->text = part.caption;
    text->fontSize = part.fontSize;
    text->bold = true;
    text->color = part.color;
  }
  return o;
}

void BuildCardFace(World& world, GameObject* card, AdCard& ad) {
  Place(world, card, {"Sponsored", {540, 1800}, {600, 60}, nullptr, "SPONSORED", 40, kCaption});
  Place(world, card, {"Title", {540, 1700}, {900, 110}, nullptr, Title(ad.kind), 84, kTitle});
  Place(world, card, {"Poster", {540, 1060}, {880, 1040}, "ad-poster"});
  Place(world, card, {"Tagline", {540, 440}, {1000, 120}, nullptr, "Three lanes. One beat.", 56, kTitle});
  // The caption is empty, but the font size still makes Place add the Text that ShowCountdown
  // writes to.
  GameObject* countdown = Place(world, card, {"Countdown", {540, 320}, {900, 90}, nullptr, "", 60, kCountdown});
  ad.textCountdown = countdown->GetComponent<Text>();
  GameObject* close = Place(world, card, {"Close", {975, 1800}, {130, 130}, "button-red"});
  // The cross lies over the button, so it must not catch the taps meant for it.
  Place(world, close, {"Cross", {65, 70}, {80, 80}, "close"})->GetComponent<Image>()->raycastTarget = false;
  close->AddComponent<Button>()->onClick.AddListener(&ad, &AdCard::Close);
  close->AddComponent<KeyShortcut>(std::vector<std::string>{"escape"});
}
}  // namespace

AdCard* AdCard::Open(World& world, Kind kind, std::function<void(bool watched)> onClosed) {
  AdCard* ad = nullptr;
  // `ad` is set inside the function and returned after it, so this relies on Build having run it
  // by then.
  world.Build([&] {
    GameObject* card = world.CreateObject("AdCard");
    card->AddComponent<Canvas>()->sortingOrder = kCardCanvasOrder;
    GameObject* backdrop = world.CreateObject("Backdrop", card);
    auto* cover = backdrop->AddComponent<RectTransform>();
    // Anchored to opposite corners with no extra size, the backdrop covers the whole canvas.
    cover->SetAnchors({0, 0}, {1, 1});
    cover->SetSizeDelta({0, 0});
    backdrop->AddComponent<Image>()->color = kBackdrop;  // takes every tap meant for the game below
    ad = card->AddComponent<AdCard>();
    ad->kind = kind;
    ad->secondsLeft = kind == Kind::RewardedVideo ? kVideoSeconds : 0;
    ad->onClosed = std::move(onClosed);
    // Needs `kind` for the title and sets textCountdown, so it has to stand between those
    // assignments and ShowCountdown.
    BuildCardFace(world, card, *ad);
    ad->ShowCountdown();
    world.DontDestroyOnLoad(*card);
  });
  return ad;
}

void AdCard::Update() {
  if (paused || secondsLeft <= 0) return;
  // Unscaled time keeps the countdown going when the game's time scale is slowed or zero.
  secondsLeft = std::max(0.0f, secondsLeft - world().time().unscaledDeltaTime);
  ShowCountdown();
}

void AdCard::ShowCountdown() {
  if (kind == Kind::Interstitial)
    textCountdown->text = "";
  else if (secondsLeft > 0)
    textCountdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft)));
  else
    textCountdown->text = "Reward earned! Close to collect";
}

void AdCard::Close() {
  // Later calls do nothing, which keeps onClosed to a single run.
  if (closed_) return;
  closed_ = true;
  const bool watched = kind == Kind::RewardedVideo && secondsLeft <= 0;
  world().Destroy(gameObject());
  if (onClosed) onClosed(watched);
}

}  // namespace trilane
