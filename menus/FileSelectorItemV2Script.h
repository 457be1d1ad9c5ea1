#pragma once
#include <functional>
#include <string>

#include "engine/ui/ListViewCell.h"
#include "menus/FileSelectorV2Script.h"

namespace trilane {

class Button;
class Text;

// A row of the music browser: a file's readable name; a tap on it asks to import the file.
class FileSelectorItemV2Script : public ListViewCell {
 public:
  static constexpr int kTitleLength = 29;

  Text* title = nullptr;
  std::string path;
  Button* btnClick = nullptr;
  std::function<void(FileSelectorItemV2Script&)> onItemClick;

  void SetFile(const FileSelectorV2Script::FileInfo& fileInfo, std::function<void(FileSelectorItemV2Script&)> onClick);
  void btnClickOnClick();

 protected:
  void Awake() override;
  void OnCloned(const CloneMap& map) override;
};

}  // namespace trilane
