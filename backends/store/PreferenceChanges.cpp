/*
 * Keeps one entry per key, so a later write or removal replaces the earlier one.
 */
#include "backends/store/PreferenceChanges.h"

namespace trilane {

void PreferenceChanges::Set(std::string_view key, Value value) { keys_.insert_or_assign(std::string(key), std::move(value)); }

void PreferenceChanges::Delete(std::string_view key) { keys_.insert_or_assign(std::string(key), std::nullopt); }

void PreferenceChanges::DeleteAll() {
  keys_.clear();
  erasesAll_ = true;
}

std::string PreferenceChanges::Describe() const {
  if (!erasesAll_ && keys_.size() == 1) return keys_.begin()->first;
  // The erase counts as one change, so an erase and one key give "2 changes".
  return std::to_string(keys_.size() + (erasesAll_ ? 1 : 0)) + " changes";
}

}  // namespace trilane
