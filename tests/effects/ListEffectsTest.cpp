// trilane --list-effects: the shop's catalogue as the game ships it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "scenes/WeaponEffects.h"

namespace trilane {
namespace {

// Collects what the command prints. A pipe that did not open gives an empty text, and the exit
// status is dropped.
std::string Output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  char buffer[512];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

TEST(ListEffects, PrintsOneLinePerEffectInIdOrderWithPricesWithinReach) {
  std::istringstream lines(Output(std::string(TRILANE_BIN_DIR) + "/trilane --headless --list-effects"));
  // Counts the lines and is at the same time the id expected on the current one.
  int id = 0;
  std::set<std::string> materials;
  for (std::string line; std::getline(lines, line); ++id) {
    const auto effect = nlohmann::ordered_json::parse(line);
    std::string keys;
    // ordered_json keeps the order of the printed keys, so this compares their order as well as
    // their names.
    for (const auto& [key, value] : effect.items()) keys += key + " ";
    EXPECT_EQ(keys, "id name type price ") << line;
    EXPECT_EQ(effect["id"], id);
    // Stops the test before an id past the catalogue is used as an index.
    ASSERT_LT(id, static_cast<int>(WeaponEffects().size()));
    EXPECT_EQ(effect["name"], WeaponEffects()[id].item.name);
    const std::string type = effect["type"];
    if (id == 0) {
      EXPECT_EQ(type, "Open") << "everyone owns effect 0";
    }
    if (type == "Currency") {
      EXPECT_GT(effect["price"].get<int>(), 0);
      EXPECT_LE(effect["price"].get<int>(), 1000) << "a few levels' pay";
    } else {
      EXPECT_TRUE(type == "Open" || type == "Video") << line;
    }
    materials.insert(WeaponEffects()[id].material);
  }
  // Also catches empty output, for which the loop checks nothing and id stays 0.
  EXPECT_GE(id, 6);
  // The set drops duplicates, so a material used twice makes it smaller than the number of lines.
  EXPECT_EQ(materials.size(), static_cast<size_t>(id)) << "each effect has a sword of its own";
}

}  // namespace
}  // namespace trilane
