#pragma once
#include <string>
#include <string_view>

#include "engine/JsonRecord.h"

namespace trilane {

Result<JsonValue> ParseJson(std::string_view text);

// The JSON serializer: maps the public fields of a record (declared with
// TRILANE_JSON_FIELDS) by their exact names, both ways. Reading: a missing member leaves the
// field as it was, members the record does not declare are ignored, and malformed text or
// a member of the wrong JSON type is an error naming the member; on any error the record is
// left untouched. Writing: every field, in declaration order, without white space.
// Supported field types: bool, int, float, double, std::string, std::vector of a supported
// type, records, and JsonValue (kept as parsed).
class Json {
 public:
  template <typename T>
  [[nodiscard]] static Result<T> Read(std::string_view text) {
    T record{};
    if (Status s = ReadInto(text, record); !s) return Result<T>::Failure(s.error());
    return record;
  }

  // Reads over the current values of `record`.
  template <typename T>
  static Status ReadInto(std::string_view text, T& record) {
    Result<JsonValue> document = ParseJson(text);
    if (!document) return Status::Failure(document.error());
    return ReadValue(document.value(), record);
  }

  template <typename T>
  static Status ReadValue(const JsonValue& value, T& record) {
    T copy = record;
    if (Status s = json_detail::ReadAny(value, copy, json_detail::JsonPath{}); !s) return s;
    record = std::move(copy);
    return Status::Ok();
  }

  template <typename T>
  [[nodiscard]] static Result<std::string> Write(const T& record) {
    JsonValue document;
    if (Status s = json_detail::WriteAny(record, document, json_detail::JsonPath{}); !s)
      return Result<std::string>::Failure(s.error());
    return DumpDocument(document);
  }

 private:
  // A text that is not UTF-8 (a device file name can be any bytes) cannot be written as
  // JSON: an error, not an exception out of the writer.
  [[nodiscard]] static Result<std::string> DumpDocument(const JsonValue& document);
};

}  // namespace trilane
