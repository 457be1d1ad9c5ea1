#pragma once
#include <gtest/gtest.h>

#include "tests/save/MonoOracle.h"

namespace trilane::test_support {

// The compiled oracle, built once per build tree and shared by every test process.
inline const MonoOracle& Oracle() {
  static const Result<MonoOracle> oracle =
      MonoOracle::Build(TRILANE_SOURCE_DIR "/tests/save/SaveOracle.cs", TRILANE_BIN_DIR "/save-oracle");
  if (!oracle) {
    ADD_FAILURE() << oracle.error();
    std::abort();
  }
  return oracle.value();
}

}  // namespace trilane::test_support
