#pragma once

namespace trilane {

// SIGTERM and SIGINT end the game the way closing its window does: the handler only
// notes the request, and the frame loop closes the game at the end of its frame.
void InstallTerminationHandlers();
[[nodiscard]] bool TerminationRequested();

}  // namespace trilane
