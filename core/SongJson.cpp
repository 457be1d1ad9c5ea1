/*
 * Converts note charts to and from JSON: ReadFile fetches the text and hands it to FromText,
 * passing a file error on unchanged but putting the path in front of a parse error.
 */
#include "core/SongJson.h"

#include "core/Facilities.h"
#include "platform/FileSystem.h"

namespace trilane {

Result<SongJson> SongJson::FromText(std::string_view text) { return Json::Read<SongJson>(text); }

Result<SongJson> SongJson::ReadFile(const std::string& path) {
  Result<std::string> text = Files().ReadFile(path);
  if (!text) return Result<SongJson>::Failure(text.error());
  Result<SongJson> chart = FromText(text.value());
  if (!chart) return Result<SongJson>::Failure("chart " + path + ": " + chart.error());
  return chart;
}

Result<std::string> SongJson::ToText() const { return Json::Write(*this); }

}  // namespace trilane
