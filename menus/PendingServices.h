#pragma once
// TEMPORARY: the mode choice's calls into the loading panel, which the boot branch is
// landing; merging it swaps these bodies for LoadingPanel's and this file goes.

namespace trilane::pending {

inline void ShowLoadingPanel(bool /*slash*/) {}
inline void HideLoadingPanel() {}
inline void FillLoadingBar(float /*value*/, float /*seconds*/) {}

}  // namespace trilane::pending
