#pragma once
#include <map>
#include <string>
#include <variant>

#include "platform/PreferenceStore.h"

namespace trilane {

// A preference store that lives in memory only, for tests and runs that must not touch the
// player's data.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  [[nodiscard]] bool HasKey(std::string_view key) const override;
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const override;
  [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
  Status SetInt(std::string_view key, int value) override;
  Status SetString(std::string_view key, std::string_view value) override;
  Status DeleteKey(std::string_view key) override;
  Status DeleteAll() override;
  Status Batch(const std::function<void()>& writes) override;

 private:
  int batchDepth_ = 0;
  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace trilane
