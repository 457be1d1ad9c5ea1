/*
 * Fills one GlobalData object with what the scenes share: the song list, fog colours, sprite names
 * and weapon effects. StartGame calls this before it loads the first scene, so the data is there
 * when that scene is built.
 */
#include "content/GlobalData.h"

#include <string>
#include "engine/GameObject.h"
#include "engine/World.h"
#include "scenes/LevelScenes.h"
#include "scenes/WeaponEffects.h"

namespace trilane {

namespace {
// Theme 1 to 6: meadow, desert sunset, snowfield, volcano, crystal night, blossom garden.
// The renderer's ground art for each theme fades into these.
constexpr Color kFogColors[] = {
    {150 / 255.0f, 214 / 255.0f, 240 / 255.0f}, {250 / 255.0f, 196 / 255.0f, 140 / 255.0f},
    {205 / 255.0f, 228 / 255.0f, 248 / 255.0f}, {92 / 255.0f, 34 / 255.0f, 30 / 255.0f},
    {44 / 255.0f, 26 / 255.0f, 90 / 255.0f},    {252 / 255.0f, 210 / 255.0f, 226 / 255.0f},
};
}  // namespace

GameObject* BuildGlobalData(World& world, std::string songDataAndroid) {
  GameObject* holder = world.CreateObject("GlobalData");
  auto* data = holder->AddComponent<GlobalData>();
  data->songDataAndroid = std::move(songDataAndroid);
  data->colorFogs.assign(std::begin(kFogColors), std::end(kFogColors));
  data->sprtBgSongUpLoad = "row-upload";
  data->sprtBgSongOpen = "row-open";
  data->sprtBgSongVideo = "row-video";
  data->sprtBgSongCurrency = "row-currency";
  std::string* discs[] = {&data->sprtThemeSong1, &data->sprtThemeSong2, &data->sprtThemeSong3,
                          &data->sprtThemeSong4, &data->sprtThemeSong5, &data->sprtThemeSong6};
  // Themes count from 1 and the array from 0: theme 3 writes "disc3" through discs[2] into
  // sprtThemeSong3.
  for (int theme = 1; theme <= 6; ++theme) *discs[theme - 1] = "disc" + std::to_string(theme);
  // Both lists grow in the same pass, so one index means the same effect in each.
  for (const WeaponEffect& effect : WeaponEffects()) {
    data->materialsEff.emplace_back(effect.material);
    data->shopEffectObjectAble.shopEffectData.shopEffectItems.push_back(effect.item);
  }
  // Without this the object would go away with the next scene load.
  world.DontDestroyOnLoad(*holder);
  return holder;
}

}  // namespace trilane
