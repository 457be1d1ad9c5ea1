#pragma once
#include <string>

#include "engine/Color.h"

namespace trilane {

// A stretch of a label drawn in one colour (line breaks stay in the text).
struct TextRun {
  std::string text;
  Color color;

  bool operator==(const TextRun&) const = default;
};

}  // namespace trilane
