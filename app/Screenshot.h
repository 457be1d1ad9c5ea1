#pragma once
#include <string>

#include "engine/Result.h"

namespace trilane {

class SdlCameraEffects;
class World;

// Draws the World as it is now into a picture of its screen's size and writes it as a
// PNG file.
Status WriteScreenshot(World& world, SdlCameraEffects& effects, const std::string& path);

}  // namespace trilane
