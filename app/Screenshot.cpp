/*
 * Renders the World once, with the run's camera effects, into an offscreen target made for this
 * picture, so it works without a window.
 */
#include "app/Screenshot.h"

#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/SdlCameraEffects.h"

namespace trilane {

Status WriteScreenshot(World& world, SdlCameraEffects& effects, const std::string& path) {
  auto target = OffscreenTarget::Create(Renderer::kCanvasWidth, Renderer::kCanvasHeight);
  if (!target) return Status::Failure(target.error());
  Renderer renderer(*target.value());
  renderer.SetCameraEffects(&effects);
  renderer.Render(world);
  return target.value()->SavePng(path);
}

}  // namespace trilane
