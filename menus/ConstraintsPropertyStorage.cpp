// The storage roots of the device, which only the storage plug-in knows.
#include "core/ConstraintsProperty.h"
#include "menus/NativeFolder.h"

namespace trilane {

std::string ConstraintsProperty::GetAndroidExternalStoragePath() {
  return NativeFolder::instance ? NativeFolder::instance->AndroidSdCardPath() : "";
}

}  // namespace trilane
