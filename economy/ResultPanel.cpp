/*
 * Runs the end-of-attempt screen as one timed reveal and handles the buttons that lead on from it.
 * Show() puts the widgets back to their hidden start, launches the _Show() coroutine and fills the
 * suggestion slots, which that coroutine fades in as its last step. Rewards hang on _isPaid,
 * _isDoubled and _paidCurrency, which keep their values across repeated showings until DoReplay()
 * clears them. The next-song buttons find their song by slot number in _songSuggest and meet in
 * ChoseType(). Video callbacks hold the panel by WeakRef, as it may be gone when they run.
 */
#include "economy/ResultPanel.h"

#include <algorithm>

#include "content/GlobalData.h"
#include "content/SongGameManager.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "economy/CoinPurchase.h"
#include "economy/PanelFeedback.h"
#include "economy/SceneExit.h"
#include "economy/TopBarController.h"
#include "engine/CountUp.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/WeakRef.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameController.h"
#include "menus/ChoseTypePanel.h"
#include "platform/PreferenceStore.h"
#include "services/AdsManager.h"
#include "services/SoundController.h"

namespace trilane {

namespace {
constexpr float kStarStartScale = 4;
constexpr float kStarLandSeconds = 0.35f;
// Shorter than the landing time, so the stars overlap: three set off at about 0, 0.1 and 0.2 s,
// and the third settles at about 0.55 s, while the name has been coming in since about 0.3 s.
constexpr float kStarInterval = 0.1f;
constexpr float kStep = 0.25f;  // every other move, fade and count of the reveal
// Each From is where ResetResult() parks the widget, and each To is where the reveal moves it.
constexpr Vector2 kNameFrom{0, -550}, kNameTo{0, 243};
constexpr Vector2 kCurrencyFrom{0, 100}, kCurrencyTo{0, -20};
constexpr Vector2 kButtonsFrom{0, -200}, kButtonsTo{0, 200};

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
void SetShown(Component* component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

// Theme 1 and any number outside 2 to 6 get the first picture, so a song with an odd theme still
// has one. The result refers into GlobalData, whose instance must exist.
const std::string& ThemePicture(int theme) {
  const GlobalData& data = *GlobalData::instance;
  switch (theme) {
    case 2: return data.sprtThemeSong2;
    case 3: return data.sprtThemeSong3;
    case 4: return data.sprtThemeSong4;
    case 5: return data.sprtThemeSong5;
    case 6: return data.sprtThemeSong6;
    default: return data.sprtThemeSong1;
  }
}
}  // namespace

// The reset has to come before SetSuggestSong(), which turns slot badges on but never off: a badge
// from the last showing would stay beside the new one. A reveal still under way is stopped so that
// two never drive the same widgets.
void ResultPanel::Show() {
  gameObject().SetActive(true);
  ResetResult();
  StopCoroutine(_threadShow);
  _threadShow = StartCoroutine(_Show());
  SetSuggestSong();
  if (AdsManager* ads = AdsManager::instance()) ads->ShowInterstitialAd(nullptr, nullptr, "", 0);
}

// Restores scale, position and alpha as well as visibility, because the reveal only animates
// towards its end values; without this a second showing would have nothing left to move or fade.
void ResultPanel::ResetResult() {
  SetShown(bgStarWin, false);
  SetShown(bgStarLose, false);
  for (Image* star : stars) {
    star->transform().localScale = {kStarStartScale, kStarStartScale, kStarStartScale};
    SetShown(star, false);
  }
  textNameSong->text = ConstraintsProperty::CurrentSong ? ConstraintsProperty::CurrentSong->name : "";
  textNameSong->GetComponent<RectTransform>()->SetAnchoredPosition(kNameFrom);
  textNameSong->SetAlpha(0);
  SetShown(textNameSong, false);
  textDifficulty->text = ConstraintsProperty::isEasyGame ? StringUtility::DifficultyEasy : StringUtility::DifficultyNormal;
  textDifficulty->SetAlpha(0);
  SetShown(textDifficulty, false);
  textScore->text = "0";
  textScore->SetAlpha(0);
  SetShown(textScore, false);
  SetShown(cvBestScore, false);
  cvBestScore->alpha = 0;
  currencyGroup->SetAnchoredPosition(kCurrencyFrom);
  textCurrency->text = "0";
  textBestScore->text = "0";
  iconCurrency->SetAlpha(0);
  textCurrency->SetAlpha(0);
  SetShown(objXCurrency, false);
  SetShown(currencyGroup, false);
  btnGroup->SetAnchoredPosition(kButtonsFrom);
  SetShown(btnGroup, false);
  for (int id = 0; id < kSuggestions; ++id) {
    const Slot slot = SlotAt(id);
    SetShown(slot.group, false);
    slot.group->alpha = 0;
    SetShown(slot.caption, false);
    for (GameObject* badge : {slot.open, slot.video, slot.currency}) SetShown(badge, false);
  }
}

// Tweens and counts are started and left to run; the waits between them set the pace. The star
// record is written before the first wait, but the best score and the payout only when the reveal
// reaches their part.
Routine ResultPanel::_Show() {
  const GameController& level = *GameController::instance;
  // The count is used as an index into `stars`, so it is held to their number: with three stars, a
  // total of 4 becomes 3 and is a win, while 2 shows two stars in the losing art.
  const int earned = std::clamp(level.totalStarGet, 0, static_cast<int>(stars.size()));
  const ItemGame& song = *ConstraintsProperty::CurrentSong;
  // A chart played on its own (trilane --chart) is no song of the list: nothing is kept for
  // it, since no screen would ever read it back.
  const bool keepsRecords = !song.path.empty();
  const bool easy = ConstraintsProperty::isEasyGame;
  // The record only ever rises, and is read and written for the difficulty just played.
  if (keepsRecords && song.GetStar(easy) < earned) song.SetStar(earned, easy);
  const bool win = earned == static_cast<int>(stars.size());
  bgResult->sprite = win ? sprtBgWin : sprtBgLose;
  SetShown(win ? bgStarWin : bgStarLose, true);
  for (int i = 0; i < earned; ++i) stars[i]->sprite = win ? sprtStarWin : sprtStarLose;
  SoundController::Play(win ? SoundKey::VICTORY : SoundKey::DEFEAT);
  co_await NextFrame{};

  TweenService& tweens = world().tweens();
  for (int i = 0; i < earned; ++i) {
    SetShown(stars[i], true);
    tweens.Scale(stars[i]->transform(), {1, 1, 1}, kStarLandSeconds);
    co_await Seconds{kStarInterval};
  }
  SetShown(textNameSong, true);
  SetShown(textDifficulty, true);
  tweens.MoveAnchored(*textNameSong->GetComponent<RectTransform>(), kNameTo, kStep).OnStart([this] {
    world().tweens().Fade(*textNameSong, 1, kStep);
    world().tweens().Fade(*textDifficulty, 1, kStep);
  });
  co_await Seconds{kStep};

  SetShown(textScore, true);
  ShowText(textScore, 0, level.totalScoreInGame, kStep);
  tweens.Fade(*textScore, 1, kStep);
  const std::string bestKey = ConstraintsProperty::BestScoreKey(song.name, easy);
  if (keepsRecords && Prefs().GetInt(bestKey, 0) < level.totalScoreInGame)
    (void)Prefs().SetInt(bestKey, level.totalScoreInGame);
  // Read back after the write, so a new record shows as the best at once: with 800 stored and 1000
  // scored, this gives 1000.
  const int best = Prefs().GetInt(bestKey, 0);
  if (best > 0) textBestScore->text = std::to_string(best);
  co_await Seconds{kStep};
  // Without a best score above 0 the box stays hidden and its quarter second is skipped, so the
  // currency follows sooner.
  if (best > 0) {
    SetShown(cvBestScore, true);
    tweens.Fade(*cvBestScore, 1, kStep);
    co_await Seconds{kStep};
  }

  SetShown(currencyGroup, true);
  // Must precede the count below, since it sets _paidCurrency on the first showing.
  PayOut();
  ShowText(textCurrency, 0, _paidCurrency, kStep);
  // Doubling is offered only when there is something to double and it has not been done for this
  // attempt.
  if (_paidCurrency >= 1 && !_isDoubled) SetShown(objXCurrency, true);
  tweens.MoveAnchored(*currencyGroup, kCurrencyTo, kStep).OnStart([this] {
    world().tweens().Fade(*iconCurrency, 1, kStep);
    world().tweens().Fade(*textCurrency, 1, kStep);
  });
  co_await Seconds{kStep};

  SetShown(btnGroup, true);
  tweens.MoveAnchored(*btnGroup, kButtonsTo, kStep);
  co_await Seconds{kStep};

  for (int id = 0; id < kSuggestions; ++id) {
    if (!SuggestedSong(id)) continue;  // fewer songs than slots: the empty slot stays hidden
    SetShown(SlotAt(id).group, true);
    tweens.Fade(*SlotAt(id).group, 1, kStep);
  }
}

// The first showing of an attempt pays what it collected; a later one (a second result
// call before a replay) pays nothing more.
void ResultPanel::PayOut() {
  if (_isPaid) return;
  _isPaid = true;
  // The amount is copied here because the count-up and the doubling work from it, not from the
  // level's own counter.
  _paidCurrency = GameController::instance->totalCurrencyInGame;
  TopBarController::AddCurrency(_paidCurrency, true);
  if (_paidCurrency > 0) SoundController::Play(SoundKey::GETCOINS);
}

// The running count is remembered per text, so counts on different texts do not disturb each
// other. The first use of a text creates an empty entry in the map.
void ResultPanel::ShowText(Text* textValue, int startValue, int endValue, float time) {
  Coroutine& running = _countUps[textValue];
  StopCoroutine(running);
  running = StartCoroutine(CountUp(textValue, startValue, endValue, time));
}

// The text is written before the end is tested, so the last value is on screen when the coroutine
// finishes. The class needs its `trilane::` prefix because this method's name hides it here.
Routine ResultPanel::CountUp(Text* textValue, int startValue, int endValue, float time) {
  trilane::CountUp count(startValue, endValue, time);
  while (true) {
    textValue->text = std::to_string(count.Step(world().time().deltaTime));
    if (count.done()) co_return;
    co_await NextFrame{};
  }
}

// Fills the list in order of preference until it can serve two slots: video songs, then currency
// songs if there is at most one video song, then open ones. One video and three currency songs
// give four entries, of which the first two are shown; one video song and no currency song bring
// in the open songs.
void ResultPanel::SetSuggestSong() {
  _songSuggest.Clear();
  _songMoreSuggestType.Clear();
  if (const SongGameManager* catalogue = SongGameManager::instance) {
    _songSuggest = catalogue->GetSongFollowType(StringUtility::TypeSongVideo);
    if (_songSuggest.size() <= 1) {
      _songMoreSuggestType = catalogue->GetSongFollowType(StringUtility::TypeSongCurrency);
      if (!_songMoreSuggestType.empty()) {
        for (const auto& song : _songMoreSuggestType) _songSuggest.Add(song);
      } else {
        AppendOpenSongsOtherThanCurrent();
      }
    }
    // Also covers currency songs that were too few. If the open songs were already added above,
    // running this again adds none twice.
    if (_songSuggest.size() <= 1) AppendOpenSongsOtherThanCurrent();
  }
  Log::Error("Song More " + std::to_string(_songMoreSuggestType.size()));
  Log::Error("Song Suggest " + std::to_string(_songSuggest.size()));
  SetUpSongSuggest1();
  SetUpSongSuggest2();
}

// Leaves out the song just played, so that it is not suggested as the next one. It needs a live
// SongGameManager, which the caller has checked, and it replaces _songMoreSuggestType, so the size
// logged afterwards is that of the open songs.
void ResultPanel::AppendOpenSongsOtherThanCurrent() {
  _songMoreSuggestType = SongGameManager::instance->GetSongFollowType(StringUtility::TypeSongOpen);
  const std::string current = ConstraintsProperty::CurrentSong ? ConstraintsProperty::CurrentSong->path : "";
  for (const auto& song : _songMoreSuggestType) {
    if (song->path != current) _songSuggest.Add(song);  // Add keeps a song already there once
  }
}

void ResultPanel::SetUpSongSuggest1() { SetUpSongSuggest(0); }
void ResultPanel::SetUpSongSuggest2() { SetUpSongSuggest(1); }

// Only switches widgets on and relies on ResetResult() having hidden them. A type that is neither
// video nor currency is treated as open and gets no caption.
void ResultPanel::SetUpSongSuggest(int id) {
  const SongDictionary::Song song = SuggestedSong(id);
  if (!song) return;
  const Slot slot = SlotAt(id);
  const GlobalData& data = *GlobalData::instance;
  slot.name->text = song->name;
  if (song->type == StringUtility::TypeSongVideo) {
    SetShown(slot.caption, true);
    slot.caption->text = StringUtility::SuggestSongVideo;
    SetShown(slot.video, true);
    slot.background->sprite = data.sprtBgSongVideo;
  } else if (song->type == StringUtility::TypeSongCurrency) {
    SetShown(slot.caption, true);
    slot.caption->text = StringUtility::SuggestCurrencyVideo;
    SetShown(slot.currency, true);
    slot.price->text = std::to_string(song->currency);
    slot.background->sprite = data.sprtBgSongCurrency;
  } else {
    SetShown(slot.open, true);
    slot.background->sprite = data.sprtBgSongOpen;
  }
  slot.theme->sprite = ThemePicture(song->theme);
}

// The values are matched to the fields of Slot by position, and neighbours share a type: swapping
// two images or two badges would still compile. Any id other than 0 gives the second slot.
ResultPanel::Slot ResultPanel::SlotAt(int id) const {
  if (id == 0)
    return {song1, imgBgSong1, imgSong1, txtSuggestSong1, objOpenSong1, objVideoSong1, objCurrencySong1,
            txtValueCurrencySong1, txtNameSong1};
  return {song2, imgBgSong2, imgSong2, txtSuggestSong2, objOpenSong2, objVideoSong2, objCurrencySong2,
          txtValueCurrencySong2, txtNameSong2};
}

// Null means an empty slot or a bad id, and callers test for it. The sign is checked before the
// cast, which would turn -1 into a huge index.
SongDictionary::Song ResultPanel::SuggestedSong(int id) const {
  return id >= 0 && static_cast<size_t>(id) < _songSuggest.size() ? _songSuggest[id] : nullptr;
}

// Redraws a slot whose song was unlocked while on show, as its badge, caption and background were
// chosen when the song was still locked.
void ResultPanel::ShowSlotOpen(int id) {
  const Slot slot = SlotAt(id);
  SetShown(slot.video, false);
  SetShown(slot.currency, false);
  SetShown(slot.caption, false);
  SetShown(slot.open, true);
  slot.background->sprite = GlobalData::instance->sprtBgSongOpen;
}

void ResultPanel::OnBtnNextSongOpen(int id) {
  SoundController::PlaySoundBtnClickRd();
  GameController::instance->ResetGameController();
  ChoseType(id);
}

void ResultPanel::OnBtnNextSongVideo(int id) {
  SoundController::PlaySoundBtnClickRd();
  const SongDictionary::Song song = SuggestedSong(id);
  if (!song) return;
  WeakRef<ResultPanel> self(this);
  // The callback keeps its own handle on the song, so the unlock holds even if the panel is gone.
  // The slot is compared again because the list may have been rebuilt while the video ran, and the
  // same id could now mean another song.
  PanelFeedback::ShowRewardedVideo([self, song, id] {
    song->SetType(StringUtility::TypeSongOpen);
    ResultPanel* panel = self.Get();
    if (!panel || panel->SuggestedSong(id) != song) return;  // the screen moved on meanwhile
    panel->ShowSlotOpen(id);
    panel->ChoseType(id);
  });
}

void ResultPanel::OnBtnNextSongCurrency(int id) {
  SoundController::PlaySoundBtnClickRd();
  const SongDictionary::Song song = SuggestedSong(id);
  if (!song) return;
  // If the purchase does not go through, the slot keeps its price and the player stays on this
  // screen.
  if (!CoinPurchase::UnlockSong(*song)) return;
  ShowSlotOpen(id);
  ChoseType(id);
}

void ResultPanel::ChoseType(int id) {
  const SongDictionary::Song song = SuggestedSong(id);
  if (!song || !ChoseTypePanel::instance) return;
  // Set before the type panel is activated, so anything that runs on activation already sees the
  // new song.
  ConstraintsProperty::CurrentSong = song;
  ChoseTypePanel::instance->gameObject().SetActive(true);
  if (TopBarController::instance) TopBarController::instance->gameObject().SetActive(false);
}

void ResultPanel::OnBtnXCurrency() {
  SoundController::PlaySoundBtnClickRd();
  if (_isDoubled) return;
  WeakRef<ResultPanel> self(this);
  const int amount = _paidCurrency;
  PanelFeedback::ShowRewardedVideo([self, amount] {
    ResultPanel* panel = self.Get();
    // Tested again because a second tap may have asked for another video before the first one
    // paid. With 30 collected, the first pays 30 more and the text runs from 30 to 60; the second
    // pays nothing.
    if (!panel || panel->_isDoubled) return;
    panel->_isDoubled = true;
    TopBarController::AddCurrency(amount, true);
    SoundController::Play(SoundKey::GETCOINS);
    panel->ShowText(panel->textCurrency, amount, 2 * amount, kStep);
    SetShown(panel->objXCurrency, false);
  });
}

void ResultPanel::DoReplay() {
  SoundController::PlaySoundBtnClickRd();
  // Clearing these three is what lets the next attempt pay out and be doubled.
  _isPaid = false;
  _isDoubled = false;
  _paidCurrency = 0;
  GameController::instance->RePlay();
  gameObject().SetActive(false);
}

// The payout flags are left as they are, so a panel brought back after a refused load cannot pay
// the same attempt again.
void ResultPanel::DoHome() {
  SoundController::PlaySoundBtnClickRd();
  sceneExit->LoadHome(gameObject());
  gameObject().SetActive(false);
}

}  // namespace trilane
