#pragma once

namespace trilane {

class GameObject;
class World;

// Adds the music browser "FileSelectorV2Script" (canvas 30, hidden once awake) and the
// storage plug-in "NativeFolder" to the home scene; returns the panel's object for
// HomePanel::loadLocalSong. Names: ifSearch, BtnSearchOnClick, btnCloseOnClick (Escape),
// the rows Cell N, the question ConfirmImport with Text, Buttons/btnConfirmYesOnClick
// (Enter) and Buttons/btnConfirmNoOnClick, the bar ProcessBarScript (Title, Percent).
GameObject* BuildFileSelectorPanel(World& world, GameObject* canvas);

}  // namespace trilane
