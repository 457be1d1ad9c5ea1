// The null version of every facility: a Platform starts with them.
#include "backends/null/NullAdMediation.h"
#include "backends/null/NullAnalyticsPlatform.h"
#include "backends/null/NullApplicationFacts.h"
#include "backends/null/NullAudioDecoder.h"
#include "backends/null/NullAudioDevice.h"
#include "backends/null/NullCameraEffects.h"
#include "backends/null/NullDeviceBridge.h"
#include "backends/null/NullFileSystem.h"
#include "backends/null/NullHaptics.h"
#include "backends/null/NullHttpLoader.h"
#include "backends/null/NullNotificationService.h"
#include "backends/null/NullObjectSerializer.h"
#include "backends/null/NullOnsetAnalysis.h"
#include "backends/null/NullPermissionService.h"
#include "backends/null/NullPreferenceStore.h"
#include "backends/null/NullUrlOpener.h"
#include "platform/NullFacility.h"

namespace trilane {

// Each use defines the NullFacility specialization for one interface. The function-local static is
// built on the first call, thread-safely, so no facility depends on the initialization order of
// globals, and later calls return the same object. The pointer is borrowed: callers must not
// delete it, and any state in the facility is shared by everyone who asks for it.
#define TRILANE_NULL_FACILITY(Interface, Null) \
  template <>                                  \
  Interface* NullFacility<Interface>() {       \
    static Null facility;                      \
    return &facility;                          \
  }

// A new facility needs its header included above and a line here, naming the interface first and
// its null class second. The null class must derive from the interface and be
// default-constructible, or the expansion does not compile.
TRILANE_NULL_FACILITY(PreferenceStore, NullPreferenceStore)
TRILANE_NULL_FACILITY(FileSystem, NullFileSystem)
TRILANE_NULL_FACILITY(ObjectSerializer, NullObjectSerializer)
TRILANE_NULL_FACILITY(HttpLoader, NullHttpLoader)
TRILANE_NULL_FACILITY(ApplicationFacts, NullApplicationFacts)
TRILANE_NULL_FACILITY(AudioDevice, NullAudioDevice)
TRILANE_NULL_FACILITY(AudioDecoder, NullAudioDecoder)
TRILANE_NULL_FACILITY(OnsetAnalysis, NullOnsetAnalysis)
TRILANE_NULL_FACILITY(AdMediation, NullAdMediation)
TRILANE_NULL_FACILITY(AnalyticsPlatform, NullAnalyticsPlatform)
TRILANE_NULL_FACILITY(NotificationService, NullNotificationService)
TRILANE_NULL_FACILITY(Haptics, NullHaptics)
TRILANE_NULL_FACILITY(PermissionService, NullPermissionService)
TRILANE_NULL_FACILITY(CameraEffects, NullCameraEffects)
TRILANE_NULL_FACILITY(DeviceBridge, NullDeviceBridge)
TRILANE_NULL_FACILITY(UrlOpener, NullUrlOpener)

#undef TRILANE_NULL_FACILITY

}  // namespace trilane
