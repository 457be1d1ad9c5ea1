/*
 * Turns remote values into typed fields along two paths. MergeValue starts from plain text and
 * parses it with AsDouble, AsLong or AsBool; ConvertMember starts from a JSON value and accepts
 * several JSON types for one field. Both report bad input as a failed Status and leave the field
 * as it was, so its default survives. The two paths differ in what they accept and how they treat
 * whole numbers.
 */
#include "services/RemoteConfigUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace trilane {

namespace {

// The unsigned char matters: tolower is undefined for negative char values, which bytes beyond
// ASCII can be.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

Status NotA(const char* kind, std::string_view text) {
  return Status::Failure("'" + std::string(text) + "' is not " + kind);
}

// Writes the field only when parsing succeeded and otherwise passes the error on.
template <typename T>
Status Assign(const Result<T>& value, T& out) {
  if (!value.ok()) return Status::Failure(value.error());
  out = value.value();
  return Status::Ok();
}

// A JSON number rounded to the nearest int as a converter of numbers would (halves to even);
// out of range is an error.
Status RoundToInt(double number, int& out) {
  // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::nearbyint(number);
  // Written as a negated range test so that NaN is refused too: every comparison with NaN is
  // false. AsDouble can yield one, as from_chars reads the text "nan".
  if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
    return Status::Failure("value was either too large or too small for an Int32");
  out = static_cast<int>(rounded);
  return Status::Ok();
}

}  // namespace

Result<double> RemoteConfigUtils::AsDouble(std::string_view text) {
  if (text.empty()) return 0.0;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12abc" fails although 12 was read. Leading spaces and a
  // plus sign fail as well.
  if (error != std::errc() || end != text.data() + text.size()) return Result<double>::Failure(NotA("a number", text).error());
  return value;
}

// Accepts whole numbers only: "7.5" stops at the point and fails, and a value beyond 64 bits is an
// error.
Result<std::int64_t> RemoteConfigUtils::AsLong(std::string_view text) {
  if (text.empty()) return std::int64_t{0};
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return Result<std::int64_t>::Failure(NotA("a whole number", text).error());
  return value;
}

// Case does not matter, and empty text counts as false.
Result<bool> RemoteConfigUtils::AsBool(std::string_view text) {
  const std::string lower = Lower(text);
  for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
    if (lower == yes) return true;
  for (const char* no : {"", "0", "false", "f", "no", "n", "off"})
    if (lower == no) return false;
  return Result<bool>::Failure(NotA("a bool", text).error());
}

Status RemoteConfigUtils::MergeValue(const std::string& text, std::string& out) {
  // Empty text keeps the default here, while for the number and bool overloads it means 0 or false
  // and overwrites the field.
  if (!text.empty()) out = text;
  return Status::Ok();
}

Status RemoteConfigUtils::MergeValue(const std::string& text, float& out) {
  const Result<double> value = AsDouble(text);
  if (!value.ok()) return Status::Failure(value.error());
  out = static_cast<float>(value.value());
  return Status::Ok();
}

Status RemoteConfigUtils::MergeValue(const std::string& text, int& out) {
  const Result<std::int64_t> value = AsLong(text);
  if (!value.ok()) return Status::Failure(value.error());
  // Wraps where RoundToInt would fail: 4294967297 is stored as 1.
  out = static_cast<int>(static_cast<std::uint32_t>(value.value()));  // the low 32 bits
  return Status::Ok();
}

Status RemoteConfigUtils::MergeValue(const std::string& text, bool& out) { return Assign(AsBool(text), out); }

Status RemoteConfigUtils::ConvertMember(const JsonValue& value, std::string& out) {
  // Anything but a string is kept as its JSON text, so the number 5 becomes "5" and an object its
  // serialized form.
  out = value.is_string() ? value.get<std::string>() : value.dump();
  return Status::Ok();
}

Status RemoteConfigUtils::ConvertMember(const JsonValue& value, float& out) {
  if (value.is_number()) {
    out = value.get<float>();
    return Status::Ok();
  }
  if (value.is_boolean()) {
    out = value.get<bool>() ? 1.0f : 0.0f;
    return Status::Ok();
  }
  // Null, arrays and objects are refused; a string goes through the same parser as plain text, so
  // an empty one gives 0.
  if (!value.is_string()) return NotA("a number", value.dump());
  const Result<double> number = AsDouble(value.get<std::string>());
  if (!number.ok()) return Status::Failure(number.error());
  out = static_cast<float>(number.value());
  return Status::Ok();
}

Status RemoteConfigUtils::ConvertMember(const JsonValue& value, int& out) {
  if (value.is_number()) return RoundToInt(value.get<double>(), out);
  if (value.is_boolean()) {
    out = value.get<bool>() ? 1 : 0;
    return Status::Ok();
  }
  if (!value.is_string()) return NotA("a whole number", value.dump());
  // Parsed as a double and then rounded, so the string "7.5" gives 8 here, while MergeValue
  // refuses it for an int.
  const Result<double> number = AsDouble(value.get<std::string>());
  if (!number.ok()) return Status::Failure(number.error());
  return RoundToInt(number.value(), out);
}

Status RemoteConfigUtils::ConvertMember(const JsonValue& value, bool& out) {
  if (value.is_boolean()) {
    out = value.get<bool>();
    return Status::Ok();
  }
  if (value.is_number()) {
    out = value.get<double>() != 0;
    return Status::Ok();
  }
  if (!value.is_string()) return NotA("a bool", value.dump());
  const std::string lower = Lower(value.get<std::string>());
  // Stricter than AsBool: "yes", "1" and the empty string are errors here.
  if (lower != "true" && lower != "false") return NotA("a bool", value.get<std::string>());
  out = lower == "true";
  return Status::Ok();
}

}  // namespace trilane
