#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "backends/audio/Mp3Duration.h"
#include "platform/DeviceBridge.h"

namespace trilane {

// The desktop's stand-ins for the phone classes the game calls: the game activity (its
// "currentActivity"), the storage plug-in (the music folders as the phone's storage roots,
// "|"-separated) and the media metadata reader (an MP3's duration, read by libmpg123).
// Any other class or method is an error, as a missing Java class would be.
class DesktopDeviceBridge final : public DeviceBridge {
 public:
  static constexpr char kActivityClass[] = "com.trilane.game.GameActivity";
  static constexpr char kStorageClass[] = "com.corvane.anative.MusicPlay";
  static constexpr char kStorageRootsMethod[] = "onSuperpoweredSDCardDir";
  static constexpr char kRetrieverClass[] = "android.media.MediaMetadataRetriever";
  static constexpr std::int64_t kMetadataDuration = 9;

  explicit DesktopDeviceBridge(std::vector<std::string> storageRoots) : storageRoots_(std::move(storageRoots)) {}

  Result<ObjectRef> NewObject(const std::string& className, const std::vector<Value>& args) override;
  Result<Value> CallStatic(const std::string& className, const std::string& method, const std::vector<Value>& args) override;
  Result<Value> Call(ObjectRef object, const std::string& method, const std::vector<Value>& args) override;
  Result<Value> GetStaticField(const std::string& className, const std::string& field) override;

 private:
  [[nodiscard]] std::string JoinedRoots() const;
  Result<Value> ExtractDuration(const std::string& path);

  std::vector<std::string> storageRoots_;
  std::map<std::int64_t, std::string> retrievers_;  // each open reader's file ("" before setDataSource)
  std::int64_t nextId_ = 2;                         // 1 is the activity
  Mp3Duration durations_;
};

}  // namespace trilane
