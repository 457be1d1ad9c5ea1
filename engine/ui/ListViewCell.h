#pragma once
#include <string>

#include "engine/Component.h"

namespace trilane {

class ListView;

// The root component of a list row (derive the row's script from it). Rows are made from
// a template object (usually hidden in the scene) and reused: a row that scrolls out is
// kept and handed out again for a template with the same identifier.
class ListViewCell : public Component {
 public:
  std::string
      cellIdentifier;  // rows of templates with the same identifier are interchangeable; empty: the template's name

  [[nodiscard]] int dataIndex() const { return dataIndex_; }  // the row it shows now, -1 when recycled

 private:
  friend class ListView;
  int dataIndex_ = -1;
};

}  // namespace trilane
