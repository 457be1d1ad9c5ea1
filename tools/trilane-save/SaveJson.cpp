#include "SaveJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace trilane {

namespace {

using Json = nlohmann::ordered_json;

struct ReadError {
  std::string text;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ReadError{where + ": " + what}; }

// The decimal that std::to_chars finds shortest for the float, as the double JSON carries.
double ShortestDouble(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

Json FloatToJson(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return ShortestDouble(value);
}

// Builds the document as the library does, except that a number with a fraction or an
// exponent keeps the float its text rounds to (read from the text itself, so there is one
// rounding, not text to double to float): 3.4028235e+38, the largest float as it prints,
// must read back although the double nearest to it lies above that float. A text beyond
// the largest float keeps an infinite double, which the note reader refuses.
class FloatDocumentBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  explicit FloatDocumentBuilder(Json& document) : json_sax_dom_parser(document, false) {}

  bool number_float(double number, const std::string& text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range)
      value = std::copysign(std::fabs(number) < 1 ? 0.0f : INFINITY, static_cast<float>(number));
    else if (error != std::errc() || end != text.data() + text.size())
      value = static_cast<float>(number);
    return json_sax_dom_parser::number_float(static_cast<double>(value), text);
  }
};

float ReadFloat(const Json& value, const std::string& where) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return INFINITY;
    if (text == "-Infinity") return -INFINITY;
  }
  // Whole numbers round once, straight from the integer to the float.
  if (value.is_number_unsigned()) return static_cast<float>(value.get<std::uint64_t>());
  if (value.is_number_integer()) return static_cast<float>(value.get<std::int64_t>());
  if (!value.is_number()) Fail(where, "expected a number");
  const double number = value.get<double>();
  if (!std::isfinite(number)) Fail(where, "the number is out of range");
  return static_cast<float>(number);
}

int ReadInt(const Json& value, const std::string& where) {
  const bool integer = value.is_number_integer();
  if (!integer) Fail(where, "expected a whole number");
  if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                 : value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                       value.get<std::int64_t>() > std::numeric_limits<int>::max())
    Fail(where, "the number is out of range");
  return value.get<int>();
}

bool ReadBool(const Json& value, const std::string& where) {
  if (!value.is_boolean()) Fail(where, "expected true or false");
  return value.get<bool>();
}

NoteData ReadNote(const Json& value, const std::string& where) {
  if (!value.is_object()) Fail(where, "expected an object");
  NoteData note;
  const auto field = [&](const char* name, auto& out, auto read) {
    if (const auto it = value.find(name); it != value.end()) out = read(*it, where + "." + name);
  };
  field("timeAppear", note.timeAppear, ReadFloat);
  field("nodeID", note.nodeID, ReadInt);
  field("duration", note.duration, ReadFloat);
  field("stringIndex", note.stringIndex, ReadInt);
  field("noteOrder", note.noteOrder, ReadInt);
  field("isSlash", note.isSlash, ReadBool);
  field("isShake", note.isShake, ReadBool);
  field("numberNoteID", note.numberNoteID, ReadInt);
  return note;
}

StoredSongsNotes ReadRecord(const Json& document) {
  if (!document.is_object()) Fail("the document", "expected an object");
  const auto songs = document.find("songsNotes");
  if (songs == document.end()) Fail("the document", "it has no songsNotes");
  StoredSongsNotes record;
  if (songs->is_null()) return record;
  if (!songs->is_object()) Fail("songsNotes", "expected an object or null");
  record.emplace();
  for (const auto& [path, notes] : songs->items()) {
    const std::string where = "songsNotes[" + Json(path).dump() + "]";
    if (!notes.is_array()) Fail(where, "expected an array of notes");
    std::vector<NoteData>& list = (*record)[path];
    for (std::size_t i = 0; i < notes.size(); ++i) list.push_back(ReadNote(notes[i], where + "[" + std::to_string(i) + "]"));
  }
  return record;
}

}  // namespace

std::string SaveJson::Write(const StoredSongsNotes& record) {
  Json document;
  if (!record) {
    document["songsNotes"] = nullptr;
  } else {
    Json& songs = document["songsNotes"] = Json::object();
    for (const auto& [path, notes] : *record) {
      Json& list = songs[path] = Json::array();
      for (const NoteData& note : notes) {
        list.push_back({{"timeAppear", FloatToJson(note.timeAppear)},
                        {"nodeID", note.nodeID},
                        {"duration", FloatToJson(note.duration)},
                        {"stringIndex", note.stringIndex},
                        {"noteOrder", note.noteOrder},
                        {"isSlash", note.isSlash},
                        {"isShake", note.isShake},
                        {"numberNoteID", note.numberNoteID}});
      }
    }
  }
  // Paths come from the device and may hold any bytes: replace what is not UTF-8 rather
  // than fail to show the rest.
  return document.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

Result<StoredSongsNotes> SaveJson::Read(std::string_view text) {
  Json document;
  FloatDocumentBuilder builder(document);
  if (!Json::sax_parse(text, &builder) || builder.is_errored()) return Result<StoredSongsNotes>::Failure("the text is not valid JSON");
  try {
    return ReadRecord(document);
  } catch (const ReadError& error) {
    return Result<StoredSongsNotes>::Failure(error.text);
  }
}

}  // namespace trilane
