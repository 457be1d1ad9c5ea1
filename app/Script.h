#pragma once
#include <string>
#include <vector>

#include "engine/Result.h"

namespace trilane {

// A player's script for `trilane --script FILE`: one step a line, "#" starts a comment,
// a "quoted" word may hold spaces.
class Script {
 public:
  struct Step {
    int line = 0;
    std::string text;                // the step as written, without its comment
    std::vector<std::string> words;  // the step's name first, then its arguments
  };

  std::vector<Step> steps;

  [[nodiscard]] static Result<Script> Read(const std::string& path);
  // Fails on an unterminated quote, naming the line.
  [[nodiscard]] static Result<Script> Parse(const std::string& text);
};

}  // namespace trilane
