/*
 * Looks objects up by id, through a vector for small ids and a hash map for the others.
 */
#include "backends/nrbf/NrbfGraph.h"

#include <algorithm>

namespace trilane::nrbf {

bool NrbfIdIndex::Insert(std::int32_t id, std::uint32_t index) {
  if (Find(id) != kNone) return false;
  ++count_;
  const auto slot = static_cast<std::size_t>(id);
  // The limit grows by two per object: the first may use the vector up to id 4097, so one far-out
  // id cannot make it huge.
  if (id > 0 && slot < 2 * count_ + 4096) {
    if (slot >= dense_.size()) dense_.resize(std::max(slot + 1, 2 * dense_.size()), kNone);
    dense_[slot] = index;
  } else {
    sparse_.emplace(id, index);
  }
  return true;
}

std::uint32_t NrbfIdIndex::Find(std::int32_t id) const {
  if (id > 0 && static_cast<std::size_t>(id) < dense_.size() && dense_[static_cast<std::size_t>(id)] != kNone)
    return dense_[static_cast<std::size_t>(id)];
  // An id hashed while beyond the limit stays there even when the vector later grows past it, so
  // an empty slot does not settle the search.
  if (sparse_.empty()) return kNone;
  const auto found = sparse_.find(id);
  return found == sparse_.end() ? kNone : found->second;
}

const NrbfObject* NrbfGraph::Find(std::int32_t id) const {
  const std::uint32_t index = ids_.Find(id);
  return index == NrbfIdIndex::kNone ? nullptr : &objects_[index];
}

}  // namespace trilane::nrbf
