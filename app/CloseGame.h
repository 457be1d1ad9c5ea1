#pragma once

namespace trilane {

class World;

// Ends the game the way a phone closes an app: the app is paused, then quits, so the save
// record and the preferences are written by their pause and quit handlers.
void CloseGame(World& world);

}  // namespace trilane
