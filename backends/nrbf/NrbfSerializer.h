#pragma once
#include "platform/ObjectSerializer.h"

namespace trilane {

// The binary object serializer on our own MS-NRBF codec: files that the .NET runtime's
// binary formatter reads into its PlayerData, and reads of any well-formed stream of that
// graph, whatever its assembly is called.
class NrbfSerializer final : public ObjectSerializer {
 public:
  [[nodiscard]] Result<std::string> Serialize(const StoredSongsNotes& record) const override;
  [[nodiscard]] Result<StoredSongsNotes> Deserialize(std::string_view bytes) const override;
};

}  // namespace trilane
