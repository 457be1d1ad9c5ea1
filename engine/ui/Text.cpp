/*
 * Splits a label's string into coloured runs on demand and reuses the result until text, colour or
 * rich-text flag changes.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RichText.h"

namespace trilane {

const std::vector<TextRun>& Text::runs() const {
  if (parsed_ && parsedText_ == text && parsedColor_ == color && parsedRich_ == richText) return runs_;
  runs_ = richText ? RichText::Parse(text, color) : std::vector<TextRun>{};
  // An empty plain label gives no runs, not one empty run.
  if (!richText && !text.empty()) runs_.push_back({text, color});
  parsedText_ = text;
  parsedColor_ = color;
  parsedRich_ = richText;
  parsed_ = true;
  return runs_;
}

std::string Text::plainText() const {
  std::string plain;
  for (const TextRun& run : runs()) plain += run.text;
  return plain;
}

}  // namespace trilane
