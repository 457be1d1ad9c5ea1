/*
 * Maps each song type to its shared text constant; a value outside the enum becomes its decimal
 * number, so 7 gives "7".
 */
#include "core/SONGTYPE.h"

#include "core/StringUtility.h"

namespace trilane {

std::string ToString(SONGTYPE type) {
  switch (type) {
    case SONGTYPE::Open: return StringUtility::TypeSongOpen;
    case SONGTYPE::Video: return StringUtility::TypeSongVideo;
    case SONGTYPE::Currency: return StringUtility::TypeSongCurrency;
    case SONGTYPE::UpLoad: return StringUtility::TypeSongUpload;
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace trilane
