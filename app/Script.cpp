/*
 * Splits a script into steps, a line at a time. Read fetches the file and hands its text to Parse,
 * which has Words cut up each line and keeps the lines that hold a word; the first unclosed quote
 * fails the whole script. A step from Parse therefore has a words[0], which ScriptPlayer relies
 * on.
 */
#include "app/Script.h"

#include <sstream>

#include "backends/desktop/RegularFile.h"

namespace trilane {

namespace {

// The words of one line up to its comment; a quoted word keeps its spaces and its "#".
Result<std::vector<std::string>> Words(const std::string& line, std::string& text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  std::size_t end = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Reached only between words, so the "#" in a#b stays part of that word.
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return Result<std::vector<std::string>>::Failure("a quote is not closed");
      word = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    end = i;
    words.push_back(std::move(word));
  }
  // `end` lies just after the last word: from the line `  tap "Play #1"  # go` the text kept is
  // `tap "Play #1"`.
  text = line.substr(0, end);
  const std::size_t first = text.find_first_not_of(" \t");
  text = first == std::string::npos ? std::string() : text.substr(first);
  return words;
}

}  // namespace

Result<Script> Script::Read(const std::string& path) {
  Result<std::string> text = RegularFile::Read(path);
  if (!text) return Result<Script>::Failure("the script: " + text.error());
  return Parse(text.value());
}

Result<Script> Script::Parse(const std::string& text) {
  Script script;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank lines count too, so messages give the line's place in the file.
    ++number;
    Step step;
    step.line = number;
    Result<std::vector<std::string>> words = Words(line, step.text);
    if (!words) return Result<Script>::Failure("line " + std::to_string(number) + ": " + words.error());
    if (words.value().empty()) continue;
    step.words = std::move(words).value();
    script.steps.push_back(std::move(step));
  }
  return script;
}

}  // namespace trilane
