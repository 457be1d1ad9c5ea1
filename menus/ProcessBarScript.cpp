/*
 * Shows import progress as a title with moving dots, a percentage and a filling bar. Show starts
 * the title animation, SetProcess updates the figures, and both Hide and OnDisable stop the
 * animation.
 */
#include "menus/ProcessBarScript.h"

#include <algorithm>
#include <cmath>
#include <charconv>

#include "engine/GameObject.h"
#include "engine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace trilane {

namespace {
std::string WithoutDots(std::string text) {
  std::erase(text, '.');
  return text;
}
}  // namespace

std::string ProcessBarScript::FormatPercent(float percent) {
  // NaN is caught first because std::clamp would let it through. A share of 0.5 becomes "50.00 %",
  // and 1.7 becomes "100.00 %".
  const float p = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f);
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<double>(p) * 100.0,
                                     std::chars_format::fixed, 2);  // no locale's comma
  return std::string(digits, written.ptr) + " %";
}

void ProcessBarScript::Show(float percent) {
  gameObject().SetActive(true);
  if (txtTitle) txtTitle->text = kTitle;
  // A second Show would otherwise leave two animations writing the same title.
  StopCoroutine(startAnimTitle);
  startAnimTitle = StartCoroutine(AnimTitle(txtTitle));
  SetProcess(percent);
}

void ProcessBarScript::SetProcess(float percent) {
  if (txtProcess) txtProcess->text = FormatPercent(percent);
  if (sliderProcess) sliderProcess->SetFillAmount(std::isnan(percent) ? 0.0f : percent);
}

void ProcessBarScript::Hide() {
  StopCoroutine(startAnimTitle);
  gameObject().SetActive(false);
}

void ProcessBarScript::OnDisable() { StopCoroutine(startAnimTitle); }

Routine ProcessBarScript::AnimTitle(Text* text) {
  co_await NextFrame{};
  if (!text) co_return;
  const std::string base = WithoutDots(text->text);
  // Counts 1, 2, 3 and back to 1, since 3 % 3 + 1 is 1; the dots are added to the bare title each
  // time, so they don't pile up.
  for (int dots = 1;; dots = dots % 3 + 1) {
    text->text = base + std::string(static_cast<std::size_t>(dots), '.');
    co_await Seconds{0.5f};
  }
}

}  // namespace trilane
