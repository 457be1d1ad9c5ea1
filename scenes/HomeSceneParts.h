#pragma once
// The pieces of the home scene, each laid out on the 1080 x 1920 portrait canvas.

namespace trilane {

class GameObject;
class HomePanel;
class ShopCurrencyPanel;
class ShopEffectPanel;
class SongMenuElement;
class TopBarController;
class World;

// The song row template (hidden): every look of a song cell, 1000 x kHomeRowHeight.
inline constexpr float kHomeRowHeight = 200;
SongMenuElement* BuildSongRowTemplate(World& world, GameObject* parent);

// The wallet at the top: the main display (with its + into the coin shop), the shops'
// display, and the coins that fly to it.
TopBarController* BuildHomeTopBar(World& world, GameObject* canvas, HomePanel& home);

// The coin shop: free coins for a video. Hidden once awake.
ShopCurrencyPanel* BuildShopCurrencyPanel(World& world, GameObject* canvas);

// The effects shop: a tile per weapon effect, previewed on the home hero (build the stage
// first). Hidden once awake.
ShopEffectPanel* BuildShopEffectPanel(World& world, GameObject* canvas, HomePanel& home);

// The 3D stage behind the menus: the hero with sword and bow, the weapon effects, lights
// and camera.
void BuildHomeStage(World& world, HomePanel& home);

}  // namespace trilane
