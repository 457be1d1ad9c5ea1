/*
 * Keeps songs in insertion order with lookup by path. songs_ and keys_ run in parallel and index_
 * maps a path to its position in both, so a change has to update all three.
 */
#include "content/SongDictionary.h"

namespace trilane {

bool SongDictionary::Add(Song song) {
  if (!song || index_.contains(song->path)) return false;
  index_.emplace(song->path, songs_.size());
  keys_.push_back(song->path);
  songs_.push_back(std::move(song));
  return true;
}

bool SongDictionary::Remove(const std::string& path) {
  const auto found = index_.find(path);
  if (found == index_.end()) return false;
  const std::size_t at = found->second;
  index_.erase(found);
  songs_.erase(songs_.begin() + static_cast<std::ptrdiff_t>(at));
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
  // Songs behind the gap move up one: removing position 1 of 4 turns 2 and 3 into 1 and 2.
  for (std::size_t i = at; i < keys_.size(); ++i) index_[keys_[i]] = i;
  return true;
}

void SongDictionary::Clear() {
  songs_.clear();
  keys_.clear();
  index_.clear();
}

SongDictionary::Song SongDictionary::Find(const std::string& path) const {
  const auto found = index_.find(path);
  return found == index_.end() ? nullptr : songs_[found->second];
}

std::vector<ItemGame> SongDictionary::Values() const {
  std::vector<ItemGame> values;
  values.reserve(songs_.size());
  for (const Song& song : songs_) values.push_back(*song);
  return values;
}

}  // namespace trilane
