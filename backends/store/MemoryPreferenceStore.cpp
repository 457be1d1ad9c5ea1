/*
 * Keeps preferences in a map whose values are either an int or a string. Writes take effect at
 * once, also inside a Batch, so reads there see them. The outermost Batch can undo its writes if
 * they throw.
 */
#include "backends/store/MemoryPreferenceStore.h"

namespace trilane {

bool MemoryPreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&found->second);
  // A key holding a string counts as missing here, as an int does in GetString.
  return value ? *value : defaultValue;
}

std::optional<std::string> MemoryPreferenceStore::GetString(std::string_view key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

Status MemoryPreferenceStore::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
  return Status::Ok();
}

Status MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  return Status::Ok();
}

Status MemoryPreferenceStore::DeleteKey(std::string_view key) {
  if (const auto found = values_.find(key); found != values_.end()) values_.erase(found);
  return Status::Ok();
}

Status MemoryPreferenceStore::DeleteAll() {
  values_.clear();
  return Status::Ok();
}

Status MemoryPreferenceStore::Batch(const std::function<void()>& writes) {
  // An inner batch takes no copy: an exception that leaves it reaches the outermost one, which
  // restores everything.
  if (batchDepth_ > 0) {
    writes();
    return Status::Ok();
  }
  // A full copy of the values, put back if the writes throw.
  auto before = values_;
  ++batchDepth_;
  try {
    writes();
  } catch (...) {
    --batchDepth_;
    values_ = std::move(before);
    throw;
  }
  --batchDepth_;
  return Status::Ok();
}

}  // namespace trilane
