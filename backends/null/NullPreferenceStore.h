#pragma once
#include "platform/PreferenceStore.h"

namespace trilane {

// No preference store: every key is absent and nothing written is kept.
class NullPreferenceStore final : public PreferenceStore {
 public:
  [[nodiscard]] bool HasKey(std::string_view) const override { return false; }
  [[nodiscard]] int GetInt(std::string_view, int defaultValue) const override { return defaultValue; }
  [[nodiscard]] std::optional<std::string> GetString(std::string_view) const override { return std::nullopt; }
  Status SetInt(std::string_view, int) override { return Refused(); }
  Status SetString(std::string_view, std::string_view) override { return Refused(); }
  Status DeleteKey(std::string_view) override { return Status::Ok(); }
  Status DeleteAll() override { return Status::Ok(); }
  // The writes run (they read as if nothing was stored) and none of them is kept.
  Status Batch(const std::function<void()>& writes) override {
    writes();
    return Refused();
  }

 private:
  [[nodiscard]] static Status Refused() { return Status::Failure("no preference store on this platform"); }
};

}  // namespace trilane
