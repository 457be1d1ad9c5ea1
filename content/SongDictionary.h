#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ItemGame.h"

namespace trilane {

// Songs keyed by path, in the order they were added. The records are shared: the same
// ItemGame can sit in several dictionaries (and in the play state), so an unlock through
// one holder shows in all.
class SongDictionary {
 public:
  using Song = std::shared_ptr<ItemGame>;
  using const_iterator = std::vector<Song>::const_iterator;
  using const_reverse_iterator = std::vector<Song>::const_reverse_iterator;

  // Adds `song` at the end under its path; a path already present keeps its first song
  // and the call answers false.
  bool Add(Song song);
  // Answers false when the path is not there.
  bool Remove(const std::string& path);
  void Clear();

  [[nodiscard]] bool Contains(const std::string& path) const { return index_.contains(path); }
  // The song under `path`, or null.
  [[nodiscard]] Song Find(const std::string& path) const;
  // Copies of the records, in order: what a song list file holds.
  [[nodiscard]] std::vector<ItemGame> Values() const;

  [[nodiscard]] std::size_t size() const { return songs_.size(); }
  [[nodiscard]] bool empty() const { return songs_.empty(); }
  [[nodiscard]] const Song& operator[](std::size_t i) const { return songs_[i]; }
  [[nodiscard]] const_iterator begin() const { return songs_.begin(); }
  [[nodiscard]] const_iterator end() const { return songs_.end(); }
  [[nodiscard]] const_reverse_iterator rbegin() const { return songs_.rbegin(); }
  [[nodiscard]] const_reverse_iterator rend() const { return songs_.rend(); }

 private:
  std::vector<Song> songs_;
  std::vector<std::string> keys_;  // the path each song was added under, same order
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace trilane
