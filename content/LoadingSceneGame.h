#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace trilane {

class SceneLoadOperation;

// The boot of the game, in the loading scene: runs the loading bar while the remote
// configuration arrives and the song catalogue is built, then opens the home screen or,
// on the very first launch, copies the packaged tutorial song into the song folder and
// starts a Slash level with it.
class LoadingSceneGame : public Component {
 public:
  static constexpr char kTutorialSongName[] = "Believer";
  // The tutorial's prompts need the first monsters of the chart.
  static constexpr int kTutorialMinimumNotes = 6;
  static constexpr char kTutorialMissingNotice[] = "The tutorial could not be loaded";
  // When the preference store was found unreadable and kept aside (nothing of it could be
  // read / some of it could).
  static constexpr char kProgressUnreadNotice[] =
      "Your progress could not be read and was kept aside. The game starts afresh.";
  static constexpr char kProgressPartlyReadNotice[] =
      "Part of your progress could not be read and was kept aside. The rest is safe.";

  // Developer switch (scene data): erase the whole preference store at boot.
  bool isResetPlayePerfabs = false;

  // The scene load the boot started, or null while it has not started one.
  [[nodiscard]] const SceneLoadOperation* sceneLoad() const { return _sceneLoad.get(); }

 protected:
  void Start() override;

 private:
  Routine Boot();
  Routine PrepareTutorial(std::string baseName);
  [[nodiscard]] bool RemoteConfigurationLoaded() const;
  // Why the tutorial cannot be played from the copied files, or empty when it can.
  [[nodiscard]] static std::string TutorialProblem(const std::string& baseName);
  // Tells the player, then loads the home screen.
  Routine OpenHomeInstead(std::string why);
  // Tells the player that their progress was found unreadable and kept aside, once.
  Routine TellProgressKeptAside();
  // Shows a notice until the player closes it or has had `seconds` to read it.
  Routine ShowNotice(std::string text, double seconds);

  float _loadingStart = 0;
  std::shared_ptr<SceneLoadOperation> _sceneLoad;
};

}  // namespace trilane
