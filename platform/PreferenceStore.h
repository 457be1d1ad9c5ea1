#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace trilane {

// The persistent key-value store of the player's settings and progress: ints and strings by
// key. Every write is durable when the call returns, so the game never flushes. A key holds
// one value of one kind; reading it as the other kind answers as if it were absent. Write
// failures come back as values (and are logged by the store); the game's own callers read
// defaults afterwards and go on.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
  [[nodiscard]] virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  // The stored text, or none when the key holds no string.
  [[nodiscard]] virtual std::optional<std::string> GetString(std::string_view key) const = 0;

  virtual Status SetInt(std::string_view key, int value) = 0;
  virtual Status SetString(std::string_view key, std::string_view value) = 0;
  virtual Status DeleteKey(std::string_view key) = 0;
  virtual Status DeleteAll() = 0;
};

}  // namespace trilane
