// The scripted player reads a file a tester wrote by hand: any bytes must give steps or an
// error that names the line, never a crash; a script that passes the check holds only
// known steps, with finite numbers where numbers go, so no step can wait forever.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"
#include "app/ScriptPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trilane;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Result<Script> script = Script::Parse(text);
  if (!script) {
    if (script.error().rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  int line = 0;
  for (const Script::Step& step : script.value().steps) {
    if (step.words.empty() || step.line <= line) std::abort();
    line = step.line;
  }
  if (!ScriptPlayer::Check(script.value())) return 0;
  for (const Script::Step& step : script.value().steps) {
    const std::string& name = step.words[0];
    const bool limited = (name == "until" || name == "gone") && step.words.size() == 3;
    if (name != "wait" && name != "drag" && !limited) continue;
    for (std::size_t i = limited ? 2 : 1; i < step.words.size(); ++i)
      if (!std::isfinite(std::strtod(step.words[i].c_str(), nullptr))) std::abort();
  }
  return 0;
}
