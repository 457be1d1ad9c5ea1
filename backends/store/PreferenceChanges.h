#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace trilane {

// Writes to the preference store that have not reached its file yet: whether everything
// was erased first, then the last value (or the removal) of each key written since.
// Stored together they give the file exactly what the game has seen.
class PreferenceChanges {
 public:
  using Value = std::variant<int, std::string>;
  // Each key's new value, or none when the key was deleted.
  using Keys = std::map<std::string, std::optional<Value>, std::less<>>;

  void Set(std::string_view key, Value value);
  void Delete(std::string_view key);
  void DeleteAll();

  [[nodiscard]] bool empty() const { return !erasesAll_ && keys_.empty(); }
  [[nodiscard]] bool erasesAll() const { return erasesAll_; }
  [[nodiscard]] const Keys& keys() const { return keys_; }
  // For a log line: the one key written, or how many changes there are.
  [[nodiscard]] std::string Describe() const;

 private:
  bool erasesAll_ = false;
  Keys keys_;
};

}  // namespace trilane
