#include "web/StorageNoticeFrames.h"

#include "backends/web/WebDataFolder.h"
#include "engine/Log.h"
#include "menus/NotifyPanel.h"

namespace trilane {

bool StorageNoticeFrames::RunFrame(InputRecorder& input) {
  // A scene without a notice box (between scenes) leaves the notice for the next one.
  if (NotifyPanel* box = NotifyPanel::instance) {
    if (const std::string notice = WebDataFolder::TakeNotice(); !notice.empty()) {
      Log::Warning(notice);
      box->ShowNotify(notice);
    }
  }
  return frames_->RunFrame(input);
}

}  // namespace trilane
