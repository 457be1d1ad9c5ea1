#pragma once
#include <filesystem>
#include <string>

// Where the build put the official content it generated.
namespace trilane::content_folders {

inline std::filesystem::path Bin() { return TRILANE_BIN_DIR; }
inline std::filesystem::path Served() { return Bin().parent_path() / "content"; }
inline std::filesystem::path Assets() { return TRILANE_ASSETS_DIR; }

}  // namespace trilane::content_folders
