#pragma once
#include "platform/ObjectSerializer.h"

namespace trilane {

// No save format: a record cannot be written, and no bytes read as one.
class NullObjectSerializer final : public ObjectSerializer {
 public:
  [[nodiscard]] Result<std::string> Serialize(const StoredSongsNotes&) const override {
    return Result<std::string>::Failure(kRefused);
  }
  [[nodiscard]] Result<StoredSongsNotes> Deserialize(std::string_view) const override {
    return Result<StoredSongsNotes>::Failure(kRefused);
  }

 private:
  static constexpr char kRefused[] = "no save format on this platform";
};

}  // namespace trilane
