// The home screen while an imported song's chart is being made (the save record has none
// for it, so PLAY has it analysed again): whatever the player opens and closes meanwhile,
// PLAY and the upload row work once the chart is made. And the rows of imported songs
// whose chart makes no level, which say why instead of offering PLAY.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/fakes/FakeAudioDecoder.h"
#include "tests/fakes/FakeOnsetAnalysis.h"
#include "backends/nrbf/NrbfSerializer.h"
#include "content/CoreData.h"
#include "core/ConstraintsProperty.h"
#include "economy/ShopCurrencyPanel.h"
#include "economy/ShopEffectPanel.h"
#include "engine/GameObject.h"
#include "engine/InputRecorder.h"
#include "engine/ui/Text.h"
#include "menus/ChoseTypePanel.h"
#include "menus/CofirmPanel.h"
#include "menus/FileSelectorV2Script.h"
#include "menus/HomeBackKey.h"
#include "menus/NotifyPanel.h"
#include "menus/SongItemControl.h"
#include "menus/UnplayableSongs.h"
#include "services/AudioCalibrationPanel.h"
#include "services/SettingPanel.h"
#include "tests/support/HomeSceneFixture.h"

namespace trilane {
namespace {

constexpr char kBytes[] = "a song with a beat";
constexpr float kOpenSeconds = 0.5f;  // a panel grows in, the player looks at it

// Ten strong onsets, one a second from 2 s.
std::vector<Onset> StrongBeats() {
  std::vector<Onset> beats;
  for (int i = 0; i < 10; ++i) beats.push_back({2.0f + static_cast<float>(i), 9});
  return beats;
}

class ChartMaking : public HomeSceneFixture {
 public:
  // Ways out of the home screen and back, as a player takes them.
  void Settings() {
    home().OnClickShowSetting();
    Seconds(kOpenSeconds);
    SettingPanel::instance->Close();
  }
  void AudioTiming() {
    home().OnClickShowSetting();
    Seconds(kOpenSeconds);
    AudioCalibrationPanel::instance->Show();
    Seconds(kOpenSeconds);
    AudioCalibrationPanel::instance->Close();
    Seconds(kOpenSeconds);
    SettingPanel::instance->Close();
  }
  void CoinShopAndItsVideo() {
    home().OnClickShowShopCurrency();
    Seconds(kOpenSeconds);
    ads.rewardedAvailable = true;
    ShopCurrencyPanel::instance->OnBtnBuyFree();
    FinishVideo();
    ShopCurrencyPanel::instance->OnBtnClose();
  }
  void EffectsShop() {
    home().OnClickShowShopEffect();
    Seconds(kOpenSeconds);
    ShopEffectPanel::instance->SetChoseEff(1);
    ShopEffectPanel::instance->OnBtnClose();
  }
  void DeleteQuestion() {
    Row(1)->OnBtnRecycle();
    Seconds(kOpenSeconds);
    CofirmPanel::instance()->OnButtonCancelClick();
  }
  void LeaveQuestion() {
    PressEscape();
    Seconds(kOpenSeconds);
    EXPECT_EQ(CofirmPanel::instance()->textContent->text, HomeBackKey::kQuestion);
    CofirmPanel::instance()->OnButtonCancelClick();
  }
  void PressEscape() {
    InputRecorder keys;
    keys.KeyDown("escape");
    world.SetInput(keys.TakeFrame());
    Frames(1);
    keys.KeyUp("escape");
    world.SetInput(keys.TakeFrame());
    Frames(1);
  }
  void Notice() {
    NotifyPanel::instance->ShowNotify("A notice");
    Seconds(kOpenSeconds);
    NotifyPanel::instance->Close();
  }

 protected:
  ChartMaking() {
    ConstraintsProperty::isMakeNoteAndSaving = false;  // whatever a case before left
    GetPlatform().serializer = &serializer;
    GetPlatform().decoder = &decoder;
    GetPlatform().onsets = &onsets;
  }

  // One imported song in the list, row 1, with no chart saved for it unless one is given.
  void OpenHomeWithAnImportedSong(const std::optional<std::vector<NoteData>>& saved = std::nullopt) {
    song = folder.Write("music/beat.mp3", kBytes);
    loader.Serve("file://" + song, kBytes);
    decoder.Serve(kBytes, DecodedAudio{std::vector<float>(8000 * 10, 0.1f), 8000});
    if (saved) folder.Write("UserData.data", serializer.Serialize(SongsNotes{{song, *saved}}).value());
    WriteLocalList({song});
    world.Build([this] { world.CreateObject("CoreData")->AddComponent<CoreData>(); });
    OpenHome(std::vector<Official>{{"Song1.mp3"}, {"Song2.mp3"}});
    ASSERT_EQ(Row(1)->songItem()->path, song);
  }
  // PLAY on the imported song, up to the analysis of its audio.
  FakeOnsetAnalysis::Job* PlayUntilAnalysed() {
    Row(1)->OnBtnPlay();
    for (int frame = 0; frame < 30 && onsets.jobs().empty(); ++frame) Frames(1);
    return onsets.jobs().empty() ? nullptr : onsets.jobs().back().get();
  }
  [[nodiscard]] bool ModeChoiceOpen() const { return ChoseTypePanel::instance->gameObject().activeSelf(); }
  // What the imported song's row offers: "PLAY" or the reason it gives instead.
  [[nodiscard]] std::string RowOffers() const {
    const SongItemControl& row = *Row(1);
    if (row.objOpen->activeSelf()) return row.txtSuggestSong->gameObject().activeSelf() ? "PLAY and a hint" : "PLAY";
    EXPECT_TRUE(row.objRecycle->activeSelf()) << "the song can still be deleted";
    return row.txtSuggestSong->gameObject().activeSelf() ? row.txtSuggestSong->text : "nothing";
  }

  NrbfSerializer serializer;
  FakeAudioDecoder decoder;
  FakeOnsetAnalysis onsets;
  std::string song;
};

struct Trip {
  const char* name;
  std::vector<void (ChartMaking::*)()> panels;  // opened and closed in turn
};

void PrintTo(const Trip& trip, std::ostream* out) { *out << trip.name; }

class PanelsWhileAChartIsMade : public ChartMaking, public ::testing::WithParamInterface<Trip> {};

TEST_P(PanelsWhileAChartIsMade, LeavePlayAndTheUploadRowWorking) {
  OpenHomeWithAnImportedSong();
  FakeOnsetAnalysis::Job* analysis = PlayUntilAnalysed();
  ASSERT_NE(analysis, nullptr);
  for (const auto panel : GetParam().panels) (this->*panel)();
  ASSERT_TRUE(home().gameObject().activeSelf()) << "back on the home screen";
  analysis->Finish(StrongBeats());
  Frames(3);
  EXPECT_FALSE(ConstraintsProperty::isMakeNoteAndSaving) << "the chart's making never ended";
  ChoseTypePanel::instance->gameObject().SetActive(false);  // whatever opened on its own

  Row(1)->OnBtnPlay();
  Frames(3);
  EXPECT_TRUE(ModeChoiceOpen()) << "PLAY does nothing";
  ASSERT_NE(ConstraintsProperty::CurrentNote, nullptr);
  EXPECT_EQ(ConstraintsProperty::CurrentNote->size(), 10u) << "the chart made meanwhile is the one played";
  EXPECT_EQ(onsets.jobs().size(), 1u) << "the song is analysed once";
  ChoseTypePanel::instance->Close();
  Row(0)->OnBtnUpLoad();
  EXPECT_TRUE(home().loadLocalSong->activeSelf()) << "the upload row does nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Trips, PanelsWhileAChartIsMade,
    ::testing::Values(Trip{"Settings", {&ChartMaking::Settings}}, Trip{"AudioTiming", {&ChartMaking::AudioTiming}},
                      Trip{"CoinShop", {&ChartMaking::CoinShopAndItsVideo}},
                      Trip{"EffectsShop", {&ChartMaking::EffectsShop}},
                      Trip{"DeleteQuestion", {&ChartMaking::DeleteQuestion}},
                      Trip{"LeaveQuestion", {&ChartMaking::LeaveQuestion}}, Trip{"Notice", {&ChartMaking::Notice}},
                      Trip{"EveryPanelInTurn",
                           {&ChartMaking::Settings, &ChartMaking::CoinShopAndItsVideo, &ChartMaking::DeleteQuestion,
                            &ChartMaking::EffectsShop, &ChartMaking::Notice, &ChartMaking::AudioTiming,
                            &ChartMaking::LeaveQuestion}}),
    [](const auto& info) { return std::string(info.param.name); });

// The chart is ready while the player is in the settings: nothing opens over them, and
// PLAY back on the home screen takes the chart made meanwhile.
TEST_F(ChartMaking, AChartMadeWhileTheSettingsAreOpenOpensNothingOverThem) {
  OpenHomeWithAnImportedSong();
  FakeOnsetAnalysis::Job* analysis = PlayUntilAnalysed();
  ASSERT_NE(analysis, nullptr);
  home().OnClickShowSetting();
  Seconds(kOpenSeconds);
  analysis->Finish(StrongBeats());
  Frames(3);
  EXPECT_FALSE(ConstraintsProperty::isMakeNoteAndSaving);
  EXPECT_FALSE(ModeChoiceOpen()) << "the mode choice opened over the settings";
  SettingPanel::instance->Close();
  Frames(1);
  Row(1)->OnBtnPlay();
  Frames(3);
  EXPECT_TRUE(ModeChoiceOpen());
  EXPECT_EQ(onsets.jobs().size(), 1u) << "the song is analysed once";
}

// A song played again after a restart (nothing saved for it) whose analysis finds no beat:
// the player is told why, no mode choice opens, and its row no longer offers PLAY.
TEST_F(ChartMaking, APlayThatFindsNoBeatSaysWhyAndTheRowStopsOfferingPlay) {
  OpenHomeWithAnImportedSong();
  ASSERT_EQ(RowOffers(), "PLAY");
  FakeOnsetAnalysis::Job* analysis = PlayUntilAnalysed();
  ASSERT_NE(analysis, nullptr);
  analysis->Finish({{2, 1}, {3, 2.5f}});
  Frames(3);
  EXPECT_FALSE(ModeChoiceOpen());
  ASSERT_TRUE(NotifyPanel::instance->gameObject().activeSelf());
  EXPECT_EQ(NotifyPanel::instance->textContent->text, FileSelectorV2Script::kImportFailed);
  EXPECT_EQ(RowOffers(), UnplayableSongs::kWhy);
}

struct SavedChart {
  int notes;
  const char* offers;
};

void PrintTo(const SavedChart& chart, std::ostream* out) { *out << chart.notes << " notes"; }

class SavedCharts : public ChartMaking, public ::testing::WithParamInterface<SavedChart> {};

// A level needs six notes: a saved chart with fewer (all its beats within the first second
// leave none) is shown as such from the start, on every visit.
TEST_P(SavedCharts, DecideWhetherTheRowOffersPlay) {
  OpenHomeWithAnImportedSong(std::vector<NoteData>(static_cast<size_t>(GetParam().notes), NoteData{.timeAppear = 2}));
  EXPECT_EQ(RowOffers(), GetParam().offers);
}

INSTANTIATE_TEST_SUITE_P(Notes, SavedCharts,
                         ::testing::Values(SavedChart{0, UnplayableSongs::kWhy}, SavedChart{5, UnplayableSongs::kWhy},
                                           SavedChart{6, "PLAY"}));

}  // namespace
}  // namespace trilane
