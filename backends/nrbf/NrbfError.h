#pragma once
#include <stdexcept>
#include <string>

namespace trilane::nrbf {

// A malformed stream. Thrown inside the codec only; the serializer turns it into an error
// value at its boundary, so nothing past it sees an exception.
class NrbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace trilane::nrbf
