#pragma once

namespace trilane {

class World;

// Ends the game the way a phone closes an app: the app is paused, then quits, so the save
// record and the preferences are written by their pause and quit handlers. Preference
// writes that the store kept in memory and still cannot store are lost with the process:
// the player is told so, once, in plain words (on the terminal, and in a message box
// when there is a window).
void CloseGame(World& world);

}  // namespace trilane
