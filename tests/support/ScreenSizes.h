#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Screen.h"
#include "engine/World.h"

namespace trilane::test_support {

// The screens the game is laid out for, from a 4:3 tablet to a 21:9 phone with a notch,
// and a landscape window.
struct ScreenSize {
  const char* name;
  int width;
  int height;
  SafeAreaInsets safeArea;

  void ApplyTo(World& world) const {
    world.screen().width = width;
    world.screen().height = height;
    world.screen().safeArea = safeArea;
  }
  friend void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.name; }
};

inline constexpr ScreenSize kScreenSizes[] = {
    {"Phone16by9", 1080, 1920, {}},
    {"Phone20by9", 1080, 2400, {}},
    {"Phone21by9WithNotch", 1080, 2520, {120, 0, 0, 0}},
    {"Tablet4by3", 1536, 2048, {}},
    {"Landscape", 1920, 1080, {}},
};

inline std::string ScreenSizeName(const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.name; }

}  // namespace trilane::test_support
