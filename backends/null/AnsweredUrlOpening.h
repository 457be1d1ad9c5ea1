#pragma once
#include <optional>
#include <utility>

#include "platform/UrlOpener.h"

namespace trilane {

// An opening whose answer is known at once (a handler that cannot be started, a fake).
class AnsweredUrlOpening final : public UrlOpening {
 public:
  explicit AnsweredUrlOpening(Status answer) : answer_(std::move(answer)) {}
  std::optional<Status> Answer() override { return answer_; }

 private:
  Status answer_;
};

}  // namespace trilane
