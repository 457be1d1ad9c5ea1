/*
 * Renders the World once, through a target and a Renderer made for this one picture, and returns
 * the failure of making the target or of saving the file.
 */
#include "app/Screenshot.h"

#include "engine/World.h"

#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/SdlCameraEffects.h"

namespace trilane {

Status WriteScreenshot(World& world, SdlCameraEffects& effects, const std::string& path) {
  auto target = OffscreenTarget::Create(world.screen().width, world.screen().height);
  if (!target) return Status::Failure(target.error());
  Renderer renderer(*target.value());
  renderer.SetCameraEffects(&effects);
  renderer.Render(world);
  return target.value()->SavePng(path);
}

}  // namespace trilane
