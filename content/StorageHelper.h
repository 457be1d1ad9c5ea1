#pragma once
#include <memory>
#include <string>

#include "content/PlayerData.h"
#include "engine/Result.h"

namespace trilane {

// Saves and loads the save record under a file name in the persistent folder, through the
// platform's file system and binary object serializer.
class StorageHelper {
 public:
  // Persistent folder + "/" + fileName + ".data".
  [[nodiscard]] static std::string GetFullPath(const std::string& fileName);
  [[nodiscard]] static bool IsExists(const std::string& fileName);

  // Replaces the file with the serialized record. The new content goes to a temporary file
  // beside it that is flushed and renamed over the old one, so a crash or a full disk in the
  // middle leaves the previous file whole. Logs "[SaveData] Done: ..." on success; a
  // failure comes back to the caller.
  static Status SaveData(const std::string& fileName, const PlayerData& data);

  // The record in the file, or none: a missing file is a warning, an unreadable or foreign
  // one an error line with the reason, and its bytes are kept beside it (UnreadableFiles)
  // before a save can replace it. Never fails otherwise. `replaceable`, when given, tells
  // whether a save may replace the file now: not when it could neither be read nor kept.
  //
  // Memory of a load or a save is returned as each call's buffers go out of scope, so
  // nothing here needs the forced collection a garbage-collected runtime would run.
  [[nodiscard]] static std::unique_ptr<PlayerData> LoadData(const std::string& fileName, bool* replaceable = nullptr);
};

}  // namespace trilane
