#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Routine.h"
#include "engine/ui/IListViewDataSource.h"

namespace trilane {

class GameObject;
class Visual;
class ItemGame;
class ListView;
class SongItemControl;
class SongMenuElement;

// The home screen: the song list, the background preview of the selected song, the home
// hero with the equipped weapon effect, and the ways to the settings, the shops and the
// music browser. One per home scene; the song rows and the other panels reach it through
// `instance`. Work a row starts that must outlive the row (a chart being written for an
// imported song, the local song list being rewritten) runs here, since rows are hidden
// and reused as the list scrolls.
class HomePanel : public Component, public IListViewDataSource {
 public:
  inline static HomePanel* instance = nullptr;
  static constexpr char kNotifySongDamaged[] = "The song's file was damaged. It is downloaded again";

  ListView* scrollerData = nullptr;
  SongMenuElement* prefFileItem = nullptr;  // the row template
  float heightCell = 100;
  GameObject* loadLocalSong = nullptr;  // the music browser, hidden until asked for
  GameObject* settingPanel = nullptr;
  GameObject* shopCurrencyPanel = nullptr;
  GameObject* shopEffectPanel = nullptr;
  Visual* meshSword = nullptr;  // the hero's sword; its material shows the equipped effect
  std::vector<GameObject*> effectSword;
  std::vector<GameObject*> effectBow;

  // --- The list.
  void ReloadScrollData();
  Routine _reloadScrollView();
  [[nodiscard]] int GetNumberOfCells(ListView& listView) override;
  [[nodiscard]] float GetCellSize(ListView& listView, int dataIndex) override;
  ListViewCell* GetCellView(ListView& listView, int dataIndex) override;
  // The song cells of the rows in view, top first.
  [[nodiscard]] std::vector<SongItemControl*> VisibleSongCells() const;

  // --- The preview.
  void CheckCurrentSongBg();
  void PlaySongBg(std::shared_ptr<ItemGame> song);
  Routine waitCheckSong(std::shared_ptr<ItemGame> song);

  // --- The hero.
  void SetChoseEffHome(int id);
  void ResetEff();

  // --- Local songs.
  void ShowAddLocalSong();
  // Writes the chart of an imported song (or takes the saved one), then opens the mode
  // choice, or says why not when the chart makes no level.
  void StartImporting(std::shared_ptr<ItemGame> song);
  // Removes a song from the local song list file and lists the songs again.
  void DeleteLocalSong(const std::string& path);

  // --- Buttons.
  void OnClickShowSetting();
  void OnClickShowShopCurrency();
  void OnClickShowShopEffect();

 protected:
  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }

 private:
  Routine waitImporting(std::shared_ptr<ItemGame> song);
  Routine waitRewriteLocalSong();
  // The preview plays only while this home scene lives and the song is still the selected one.
  void PlayPreviewIfStillSelected(const std::shared_ptr<ItemGame>& song);
  // The selected song's stored file did not read and was removed: the player hears why the
  // preview waits for a download.
  void TellSongDamaged();
  // The preview's download failed: the rows of `song` in view no longer look as if it played.
  void ShowPreviewFailed(const ItemGame& song);
  void OpenShop(GameObject* shop);

  GameObject* _currentEffSword = nullptr;
  GameObject* _currentEffBow = nullptr;
  Coroutine _threadLoadScrollView;
  Coroutine _threadWaitCheckLoadSong;
  Coroutine _threadImporting;
  Coroutine _threadRewriteLocalSong;
};

}  // namespace trilane
