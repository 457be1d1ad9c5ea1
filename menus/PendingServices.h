#pragma once
// TEMPORARY: the menus' calls into services that other branches are landing (the button
// sound, the one-line notice, the rewarded video, the loading panel). Each call site goes
// through here so that merging those branches swaps one body each; this file then goes.
#include <functional>
#include <string>

#include "engine/Log.h"

namespace trilane::pending {

inline void PlayButtonClick() {}
inline void ShowNotice(const std::string& text) { Log::Info("Notice: " + text); }
// Runs onRewarded when a rewarded video was watched to its end; no network yet: the notice.
inline void WatchRewardedVideo(const std::function<void()>& /*onRewarded*/) { ShowNotice("Video close to early or error!"); }
// Asks a yes/no question; onOk runs on yes.
inline void AskConfirm(const std::string& text, const std::function<void()>& /*onOk*/) { Log::Info("Ask: " + text); }
inline void ShowLoadingPanel(bool /*slash*/) {}
inline void HideLoadingPanel() {}
inline void FillLoadingBar(float /*value*/, float /*seconds*/) {}

}  // namespace trilane::pending
