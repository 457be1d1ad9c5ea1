/*
 * Text clean-up for song names and paths, plus a folder probe and a walk over an object tree. The
 * name helpers build on one replace function, and a title is shortened last, so the limit applies
 * to the cleaned text.
 */
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "core/Utf16Text.h"
#include "engine/GameObject.h"
#include "platform/FileSystem.h"

namespace trilane {

namespace {

// Every occurrence of `from`, left to right, in one pass: what a removal uncovers stays.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  // The search resumes behind each match, so ".mp.mp33" without ".mp3" becomes ".mp3". `from` must
  // not be empty, or the position would never advance.
  for (std::size_t found; (found = text.find(from, at)) != std::string_view::npos; at = found + from.size()) {
    out.append(text, at, found - at);
    out.append(to);
  }
  out.append(text, at);
  return out;
}

}  // namespace

std::string ConstraintsProperty::PathDefine(std::string_view path) {
  return ReplaceAll(path, StringUtility::ExtendMp3, "");
}

std::string ConstraintsProperty::FileNameToTitle(std::string_view name, int length) {
  std::string title = ReplaceAll(ReplaceAll(name, ".mp3", ""), ".MP3", "");
  // For example, "my_song-1.mp3" ends up as "my song 1".
  for (const char separator : {'-', '_', ','}) title = ReplaceAll(title, std::string_view(&separator, 1), " ");
  return TruncateString(title, length);
}

std::string ConstraintsProperty::TruncateString(std::string_view str, int length) {
  // A negative length counts as 0; cast directly it would become a huge limit.
  const std::size_t limit = length > 0 ? static_cast<std::size_t>(length) : 0;
  if (Utf16Text::Length(str) <= limit) return std::string(str);
  // The dots come on top of the limit: "abcdef" cut to 3 gives "abc...", six characters.
  return std::string(Utf16Text::Prefix(str, limit)) + "...";
}

bool ConstraintsProperty::CanReadDirectory(const std::string& directory) {
  const FileSystem& files = Files();
  if (!files.DirectoryExists(directory)) return false;
  return files.ListDirectories(directory).ok();
}

void ConstraintsProperty::SetLayerRecursively(GameObject* object, int layerNumber) {
  if (!object) return;
  object->layer = layerNumber;
  for (GameObject* child : object->children()) SetLayerRecursively(child, layerNumber);
}

}  // namespace trilane
