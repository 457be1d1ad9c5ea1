#pragma once

namespace trilane {

// Analytics event names of the app's own life.
struct LOG_APP {
  static constexpr char first_open[] = "first_visit";
  static constexpr char open_game[] = "open_game";
  static constexpr char version[] = "version";
};

}  // namespace trilane
