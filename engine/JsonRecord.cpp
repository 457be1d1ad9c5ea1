/*
 * Converts between JSON values and C++ scalars, and turns the JSON library's parse and dump
 * exceptions into failed results. Each ReadScalar overload checks the kind and, for numbers, the
 * range before it assigns out, so a failed read leaves the caller's old value in place. Read
 * failures begin with the position in the document, which JsonPath spells out from its chain of
 * parents.
 */
#include "engine/JsonRecord.h"
#include "platform/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace trilane::json_detail {

namespace {

const char* KindName(JsonValue::value_t kind) {
  switch (kind) {
    case JsonValue::value_t::null: return "null";
    case JsonValue::value_t::object: return "an object";
    case JsonValue::value_t::array: return "an array";
    case JsonValue::value_t::string: return "a string";
    case JsonValue::value_t::boolean: return "true/false";
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
    case JsonValue::value_t::number_float: return "a number";
    case JsonValue::value_t::binary: return "binary data";
    case JsonValue::value_t::discarded: return "nothing";
  }
  return "something else";
}

// For a value of the wrong kind; only the kind found is named. Invalid handles the right kind with
// an unusable value and prints the value itself.
Status Mismatch(const JsonPath& at, std::string_view expected, const JsonValue& found) {
  return Status::Failure(at.ToString() + ": expected " + std::string(expected) + ", found " +
                         KindName(found.type()));
}

Status Invalid(const JsonPath& at, std::string_view why, const JsonValue& found) {
  return Status::Failure(at.ToString() + ": " + std::string(why) + " (" + found.dump() + ")");
}

// The double nearest to the shortest decimal that reads back as `value`, so a float such as
// 0.1f is written "0.1" rather than "0.10000000149011612".
double ShortestDecimal(float value) {
  // to_chars without a precision writes the fewest digits that still give back the same float, but
  // no terminator, which strtod needs. The longest results, such as -1.17549435e-38, fit easily in
  // 32 characters.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

}  // namespace

std::string JsonPath::ToString() const {
  std::vector<const JsonPath*> chain;
  // Steps link only upwards, so they are gathered from leaf to root and printed in reverse. Keys
  // "items" and "name" around index 2 give "items[2].name"; a step with an empty key, such as a
  // root, adds nothing.
  for (const JsonPath* p = this; p; p = p->parent) chain.push_back(p);
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const JsonPath& step = **it;
    if (step.isIndex) {
      text += "[" + std::to_string(step.index) + "]";
    } else if (!step.key.empty()) {
      if (!text.empty()) text += ".";
      text += step.key;
    }
  }
  return text.empty() ? "document" : text;
}

Status ExpectKind(const JsonValue& value, JsonValue::value_t kind, const JsonPath& at) {
  // The kinds must be identical: the library's three number kinds do not stand in for one another
  // here.
  if (value.type() == kind) return Status::Ok();
  return Mismatch(at, KindName(kind), value);
}

Status ReadScalar(const JsonValue& value, bool& out, const JsonPath& at) {
  if (!value.is_boolean()) return Mismatch(at, "true/false", value);
  out = value.get<bool>();
  return Status::Ok();
}

Status ReadScalar(const JsonValue& value, int& out, const JsonPath& at) {
  if (!value.is_number()) return Mismatch(at, "an integer", value);
  // Unsigned values come first because is_number_integer is true for them as well. Read as signed,
  // 18446744073709551615 would turn into -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return Invalid(at, "integer out of range", value);
    out = static_cast<int>(n);
    return Status::Ok();
  }
  if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      return Invalid(at, "integer out of range", value);
    out = static_cast<int>(n);
    return Status::Ok();
  }
  const double d = value.get<double>();
  // A float with a whole value is accepted, so 3.0 reads as 3 while 2.5 is refused.
  if (!std::isfinite(d) || d != std::trunc(d)) return Invalid(at, "expected an integer", value);
  // Compared as doubles, which hold both int limits exactly; converting an out-of-range double to
  // int is undefined behaviour.
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    return Invalid(at, "integer out of range", value);
  out = static_cast<int>(d);
  return Status::Ok();
}

Status ReadScalar(const JsonValue& value, double& out, const JsonPath& at) {
  if (!value.is_number()) return Mismatch(at, "a number", value);
  const double d = value.get<double>();
  if (!std::isfinite(d)) return Invalid(at, "number out of range", value);
  out = d;
  return Status::Ok();
}

Status ReadScalar(const JsonValue& value, float& out, const JsonPath& at) {
  double d = 0;
  if (Status s = ReadScalar(value, d, at); !s) return s;
  // Checked before the cast, since a double such as 1e39 lies beyond float's range. Lost precision
  // is accepted: the value is simply rounded to a float.
  if (std::fabs(d) > std::numeric_limits<float>::max()) return Invalid(at, "number out of range", value);
  out = static_cast<float>(d);
  return Status::Ok();
}

Status ReadScalar(const JsonValue& value, std::string& out, const JsonPath& at) {
  if (!value.is_string()) return Mismatch(at, "a string", value);
  out = value.get<std::string>();
  return Status::Ok();
}

Status WriteScalar(bool in, JsonValue& out, const JsonPath&) {
  out = in;
  return Status::Ok();
}

Status WriteScalar(int in, JsonValue& out, const JsonPath&) {
  out = in;
  return Status::Ok();
}

Status WriteScalar(float in, JsonValue& out, const JsonPath& at) {
  // JSON has no notation for infinity or NaN, and the library would dump them as null, silently
  // losing the number.
  if (!std::isfinite(in)) return Status::Failure(at.ToString() + ": cannot write a number that is not finite");
  out = ShortestDecimal(in);
  return Status::Ok();
}

Status WriteScalar(double in, JsonValue& out, const JsonPath& at) {
  if (!std::isfinite(in)) return Status::Failure(at.ToString() + ": cannot write a number that is not finite");
  out = in;
  return Status::Ok();
}

Status WriteScalar(const std::string& in, JsonValue& out, const JsonPath&) {
  out = in;
  return Status::Ok();
}

}  // namespace trilane::json_detail

namespace trilane {

Result<JsonValue> ParseJson(std::string_view text) {
  try {
    return JsonValue::parse(text);
  } catch (const JsonValue::exception& e) {
    // Syntax errors and numbers too large to hold both land here. Drop the library's
    // "[json.exception.parse_error.101] " tag; keep where and why.
    std::string what = e.what();
    // Both conditions must hold, so a message without the tag is kept whole.
    if (const auto close = what.find("] "); what.starts_with("[json.exception") && close != std::string::npos)
      what.erase(0, close + 2);
    return Result<JsonValue>::Failure("malformed JSON: " + what);
  }
}

}  // namespace trilane

namespace trilane {

Result<std::string> Json::DumpDocument(const JsonValue& document) {
  try {
    // dump throws a type_error when a string is not valid UTF-8; callers get a failed result
    // instead of the exception.
    return document.dump();
  } catch (const JsonValue::type_error& e) {
    return Result<std::string>::Failure(std::string("cannot write JSON: ") + e.what());
  }
}

}  // namespace trilane
