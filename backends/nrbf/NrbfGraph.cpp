#include "backends/nrbf/NrbfGraph.h"

namespace trilane::nrbf {

const NrbfObject* NrbfGraph::Find(std::int32_t id) const {
  const auto found = ids_.find(id);
  return found == ids_.end() ? nullptr : &objects_[found->second];
}

}  // namespace trilane::nrbf
