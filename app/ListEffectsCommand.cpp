/*
 * Prints the list that WeaponEffects() returns, one effect per line.
 */
#include "app/ListEffectsCommand.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "scenes/WeaponEffects.h"

namespace trilane {

void AddListEffectsOption(CLI::App& app, bool& requested) {
  app.add_flag("--list-effects", requested, "Print the effects shop's catalogue, one JSON line per effect");
}

int RunListEffects() {
  int id = 0;
  for (const WeaponEffect& effect : WeaponEffects()) {
    // The id is the effect's position counted from 0, so reordering the list changes the ids.
    // ordered_json keeps the keys in the order written here.
    const nlohmann::ordered_json line{{"id", id++},
                              {"name", effect.item.name},
                              {"type", effect.item.typeItem},
                              {"price", effect.item.valueCurrency}};
    std::cout << line.dump() << "\n";
  }
  return 0;
}

}  // namespace trilane
