#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "content/SongDictionary.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Routine.h"

namespace trilane {

class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class SceneExit;
class Text;

// The screen that closes every attempt of a level: a fanfare (or a sigh), the stars land,
// the song's name, the score and the best score come in, the currency collected is paid
// into the wallet with the sound of coins (and can be paid once more for a video), then
// replay, home and two suggested songs to play next. It pays at most once per attempt,
// however often it is shown before a replay.
class ResultPanel : public Component {
 public:
  inline static ResultPanel* instance = nullptr;

  static constexpr int kSuggestions = 2;

  // Scene data.
  Image* bgResult = nullptr;
  std::string sprtBgWin, sprtBgLose;
  GameObject* bgStarWin = nullptr;
  GameObject* bgStarLose = nullptr;
  std::string sprtStarWin, sprtStarLose;
  std::vector<Image*> stars;
  Text* textNameSong = nullptr;
  Text* textDifficulty = nullptr;  // under the song name: the difficulty the attempt was played on
  Text* textScore = nullptr;
  CanvasGroup* cvBestScore = nullptr;
  Text* textBestScore = nullptr;
  RectTransform* currencyGroup = nullptr;
  Text* textCurrency = nullptr;
  Image* iconCurrency = nullptr;
  RectTransform* btnGroup = nullptr;
  GameObject* objXCurrency = nullptr;
  CanvasGroup* song1 = nullptr;
  Image* imgBgSong1 = nullptr;
  Image* imgSong1 = nullptr;
  Text* txtSuggestSong1 = nullptr;
  GameObject* objOpenSong1 = nullptr;
  GameObject* objVideoSong1 = nullptr;
  GameObject* objCurrencySong1 = nullptr;
  Text* txtValueCurrencySong1 = nullptr;
  Text* txtNameSong1 = nullptr;
  CanvasGroup* song2 = nullptr;
  Image* imgBgSong2 = nullptr;
  Image* imgSong2 = nullptr;
  Text* txtSuggestSong2 = nullptr;
  GameObject* objOpenSong2 = nullptr;
  GameObject* objVideoSong2 = nullptr;
  GameObject* objCurrencySong2 = nullptr;
  Text* txtValueCurrencySong2 = nullptr;
  Text* txtNameSong2 = nullptr;
  SceneExit* sceneExit = nullptr;  // loads the home screen; lives while the panel is hidden

  void Show();
  void ResetResult();
  Routine _Show();
  // Counts `textValue` from startValue to endValue over `time`; a new count on the same
  // text stops the earlier one.
  void ShowText(Text* textValue, int startValue, int endValue, float time);
  void SetSuggestSong();
  void SetUpSongSuggest1();
  void SetUpSongSuggest2();

  void OnBtnNextSongOpen(int id);
  void OnBtnNextSongVideo(int id);
  void OnBtnNextSongCurrency(int id);
  void ChoseType(int id);
  void OnBtnXCurrency();
  void DoReplay();
  void DoHome();

  [[nodiscard]] const SongDictionary& songSuggest() const { return _songSuggest; }

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  // One suggestion slot's widgets.
  struct Slot {
    CanvasGroup* group;
    Image* background;
    Image* theme;
    Text* caption;
    GameObject* open;
    GameObject* video;
    GameObject* currency;
    Text* price;
    Text* name;
  };
  [[nodiscard]] Slot SlotAt(int id) const;
  void SetUpSongSuggest(int id);
  void ShowSlotOpen(int id);
  [[nodiscard]] SongDictionary::Song SuggestedSong(int id) const;
  void AppendOpenSongsOtherThanCurrent();
  void PayOut();
  Routine CountUp(Text* textValue, int startValue, int endValue, float time);

  SongDictionary _songSuggest;
  SongDictionary _songMoreSuggestType;
  Coroutine _threadShow;
  std::map<Text*, Coroutine> _countUps;
  // The attempt's payout: made once, by the first showing; the doubling pays that amount.
  bool _isPaid = false;
  bool _isDoubled = false;
  int _paidCurrency = 0;
};

}  // namespace trilane
