#include "core/TextCase.h"

#include <locale.h>

#include <cctype>
#include <climits>
#include <cwchar>
#include <cwctype>

namespace trilane {

namespace {

// The C library's Unicode character tables, whatever locale the process runs in; none on
// a C library without them, where only A to Z fold.
locale_t UnicodeCharacters() {
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return unicode;
}

std::string FoldAscii(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// Switches this thread to a locale for as long as it lives.
class UsingLocale {
 public:
  explicit UsingLocale(locale_t locale) : previous_(uselocale(locale)) {}
  ~UsingLocale() { uselocale(previous_); }
  UsingLocale(const UsingLocale&) = delete;
  UsingLocale& operator=(const UsingLocale&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

std::string TextCase::Fold(std::string_view utf8) {
  const locale_t unicode = UnicodeCharacters();
  if (!unicode) return FoldAscii(utf8);
  const UsingLocale scope(unicode);
  std::string folded;
  folded.reserve(utf8.size());
  std::mbstate_t reading{}, writing{};
  for (std::size_t at = 0; at < utf8.size();) {
    wchar_t c = 0;
    const std::size_t used = std::mbrtowc(&c, utf8.data() + at, utf8.size() - at, &reading);
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2) || used == 0) {
      folded += utf8[at++];  // a stray byte, a cut-off character or a NUL: kept
      reading = {};
      continue;
    }
    char out[MB_LEN_MAX];
    const std::size_t written =
        std::wcrtomb(out, static_cast<wchar_t>(std::towlower(std::towupper(static_cast<wint_t>(c)))), &writing);
    if (written == static_cast<std::size_t>(-1))
      folded.append(utf8.substr(at, used));
    else
      folded.append(out, written);
    at += used;
  }
  return folded;
}

bool TextCase::Contains(std::string_view text, std::string_view term) {
  return Fold(text).find(Fold(term)) != std::string::npos;
}

}  // namespace trilane
