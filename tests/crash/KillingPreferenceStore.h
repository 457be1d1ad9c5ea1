#pragma once
#include <string_view>

#include "platform/PreferenceStore.h"

namespace trilane::crash {

// The game's preference store with a kill switch: once armed, the process ends with
// SIGKILL right after the chosen write of the store returns, as if the battery went at
// that moment. Writes are the stores and deletes, and the end of each batch (its commit).
class KillingPreferenceStore final : public PreferenceStore {
 public:
  explicit KillingPreferenceStore(PreferenceStore& store) : store_(store) {}

  // Writes from now on count from 1; the process dies right after write `write`.
  void KillAfterWrite(int write);

  [[nodiscard]] bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue) const override {
    return store_.GetInt(key, defaultValue);
  }
  [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override {
    return store_.GetString(key);
  }
  Status SetInt(std::string_view key, int value) override;
  Status SetString(std::string_view key, std::string_view value) override;
  Status DeleteKey(std::string_view key) override;
  Status DeleteAll() override;
  Status Batch(const std::function<void()>& writes) override;

 private:
  Status Counted(Status written);

  PreferenceStore& store_;
  int killAfter_ = 0;  // 0: not armed
  int writes_ = 0;
};

}  // namespace trilane::crash
