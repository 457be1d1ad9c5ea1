/*
 * Fills a row with a file and forwards its tap. SetFile replaces path and handler together, so a
 * row given another file keeps nothing of the last one.
 */
#include "menus/FileSelectorItemV2Script.h"

#include "core/ConstraintsProperty.h"
#include "engine/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace trilane {

// A copied row comes with its template's listener, already pointed at the copy.
void FileSelectorItemV2Script::Awake() {
  if (btnClick && btnClick->onClick.listenerCount() == 0)
    btnClick->onClick.AddListener(this, &FileSelectorItemV2Script::btnClickOnClick);
}

void FileSelectorItemV2Script::SetFile(const FileSelectorV2Script::FileInfo& fileInfo,
                                       std::function<void(FileSelectorItemV2Script&)> onClick) {
  if (title) title->text = ConstraintsProperty::FileNameToTitle(fileInfo.name, kTitleLength);
  path = fileInfo.fullName;
  onItemClick = std::move(onClick);
}

void FileSelectorItemV2Script::btnClickOnClick() {
  if (onItemClick) onItemClick(*this);
}

void FileSelectorItemV2Script::OnCloned(const CloneMap& map) {
  // The copied fields still name the template's objects; without the remap, SetFile on a copy
  // would write its title into the template.
  title = map.Remap(title);
  btnClick = map.Remap(btnClick);
}

}  // namespace trilane
