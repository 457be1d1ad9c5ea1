#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Routine.h"

namespace trilane {

class GameObject;
class ItemGame;
class Text;
class NoteData;

// The choice between Slash and Archer once a playable song is picked, over the home
// screen or a level's result screen. A choice sets the play mode and scenery, makes sure
// an official song's audio and the chosen mode's chart are in the song folder (downloading
// what is missing, with the loading bar in three parts: audio, chart, scene), loads the
// chart and then the level scene. Any failure ends with a notice, both panels hidden and
// the player back where they chose. Above the modes the player picks Easy or Normal; the
// choice is kept for the next time, and an Easy level plays the Easy chart made from the
// song's Normal chart.
class ChoseTypePanel : public Component {
 public:
  inline static ChoseTypePanel* instance = nullptr;

  static constexpr int kFewestNotes = 6;  // a chart with fewer is no level
  static constexpr int kLocalThemes = 3;  // imported songs get one of the first three sceneries
  static constexpr int kOfficialThemes = 6;
  static constexpr int kNameLength = 22;  // what fits on the card
  static constexpr char kNotifyTooFewNotes[] = "This song has too few notes to play";
  static constexpr char kNotifySongMissing[] = "The song's file is gone";
  static constexpr char kNotifySongDamaged[] = "The song's file was damaged. Tap again to download it";

  // Whether `chart` (none: no chart) has the notes a level needs.
  [[nodiscard]] static bool MakesALevel(const std::vector<NoteData>* chart);

  Text* txtNameSong = nullptr;  // the chosen song's name, over the two modes
  GameObject* objEasyChosen = nullptr;    // marks the Easy tab while it is the choice
  GameObject* objNormalChosen = nullptr;  // marks the Normal tab while it is the choice

  void ChoseSlash();
  void ChoseArcher();
  void ChoseEasy();
  void ChoseNormal();
  void Close();
  // Starts the launch of ConstraintsProperty::CurrentSong in the current mode.
  void OpenGame();

  Routine waitCheckSong();
  Routine waitCheckData();
  Routine waitLoadingScene();

  // The scenery a song plays on: an imported song's drawn at random, an official song's
  // own theme (a theme the game does not have plays as the first).
  [[nodiscard]] int ThemeFor(const ItemGame& song);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  void Chose(bool slash);
  [[nodiscard]] bool LocalSongCanPlay(const ItemGame& song);
  void ChoseDifficulty(bool easy);
  void ShowDifficulty();
  // Puts the chosen difficulty's chart of the song in CurrentNote and loads the level, or
  // fails the launch when that chart is too short to be a level (CurrentNote then stays
  // the Normal chart, for another try).
  void PlayChartThenScene();
  void LoadChartThenScene();
  // A failed launch: the error-log line, the notice, and the choice is open again.
  void FailLaunch(const std::string& text);
  // Downloads `file` into the song folder, moving the loading bar over its share, then runs
  // `next`, or fails the launch with `failure`.
  void Fetch(const std::string& file, bool isFileBin, const char* failure, void (ChoseTypePanel::*next)(), float barFrom,
             float barShare);
  void StartLoadingScene();
  void StartCheckData();

  // The loading screen and the notice (their panels live in every scene).
  void ShowLoadingPanel(bool slash);
  void HideLoadingPanel();
  void FillLoadingBar(float value);
  void ShowNotice(const std::string& text);
  void PlayClick();

  Coroutine _threadLoadScene;
  Coroutine _threadWaitCheckLoadSong;
  Coroutine _threadWaitCheckLoadData;
  float _progressCheckSong = 0;
  float _progressCheckData = 0;
  float _progressLoadingScene = 0;
  bool _isLaunching = false;  // a mode was tapped: further taps wait for the level or a failure
};

}  // namespace trilane
