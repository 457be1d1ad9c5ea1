#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Result.h"
#include "engine/TypeName.h"
#include "platform/AnalyticsPlatform.h"
#include "platform/Json.h"

namespace trilane {

namespace remote_config_detail {
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
}  // namespace remote_config_detail

// The copy of remote values into a record's fields, driven by the record's field table
// (TRILANE_JSON_FIELDS: each field's name, its type through its member, and the member to
// set), and the cast of a JSON text into a record for fields of a class type.
class RemoteConfigUtils {
 public:
  // Lists are left as they are by the merge and by the cast.
  template <typename T>
  static constexpr bool IsGenericList = remote_config_detail::IsVector<T>::value;

  // The service's typed answers for a key's text: a key it does not hold ("") is 0 or
  // false; a text that is not of the type is an error.
  [[nodiscard]] static Result<double> AsDouble(std::string_view text);
  [[nodiscard]] static Result<std::int64_t> AsLong(std::string_view text);
  [[nodiscard]] static Result<bool> AsBool(std::string_view text);

  // Every field of `record` from the key of its name: numbers and bools whatever the
  // service answers, texts and records only when the service's text is not empty, lists
  // never. A field that fails is logged ("Invalid key: ") and keeps its value.
  template <JsonRecord T>
  static void MergeFields(T& record, const AnalyticsPlatform& service) {
    std::apply([&](const auto&... field) { (MergeField(record.*(field.member), field.name, service), ...); },
               JsonFields<T>::fields());
  }

  // A record of type T from a JSON object: the serializer's reading first, then each text,
  // number and bool field from the member of its name. A field whose member is missing or
  // does not convert is logged ("RemoteConfig dont have Key ") and keeps the default.
  // Malformed text is an error.
  template <JsonRecord T>
  [[nodiscard]] static Result<T> CastToClass(std::string_view json) {
    Result<JsonValue> document = ParseJson(json);
    if (!document.ok()) return Result<T>::Failure(document.error());
    if (!document.value().is_object()) return Result<T>::Failure("not a JSON object: " + std::string(json));
    T record{};
    (void)Json::ReadInto(json, record);  // leaves the defaults when any member is off
    std::apply([&](const auto&... field) { (CastField(document.value(), record.*(field.member), field.name, TypeName<T>()), ...); },
               JsonFields<T>::fields());
    return record;
  }

 private:
  static Status ConvertMember(const JsonValue& value, std::string& out);
  static Status ConvertMember(const JsonValue& value, float& out);
  static Status ConvertMember(const JsonValue& value, int& out);
  static Status ConvertMember(const JsonValue& value, bool& out);
  static Status MergeValue(const std::string& text, std::string& out);
  static Status MergeValue(const std::string& text, float& out);
  static Status MergeValue(const std::string& text, int& out);
  static Status MergeValue(const std::string& text, bool& out);

  template <typename M>
  static constexpr bool IsScalar = std::is_same_v<M, std::string> || std::is_same_v<M, float> ||
                                   std::is_same_v<M, int> || std::is_same_v<M, bool>;

  template <typename M>
  static void CastField(const JsonValue& object, M& out, const char* name, const std::string& typeName) {
    if constexpr (IsScalar<M>) {
      const auto found = object.find(name);
      const Status converted =
          found == object.end() ? Status::Failure("the given key was not present") : ConvertMember(*found, out);
      if (!converted.ok())
        Log::Error(std::string("RemoteConfig dont have Key ") + name + " on " + typeName + " \n " + converted.error());
    }
  }

  template <typename M>
  static void MergeField(M& out, const char* key, const AnalyticsPlatform& service) {
    Status merged = Status::Ok();
    if constexpr (IsGenericList<M>) {
      return;
    } else if constexpr (IsScalar<M>) {
      merged = MergeValue(service.RemoteString(key), out);
    } else if constexpr (JsonRecord<M>) {
      const std::string text = service.RemoteString(key);
      if (text.empty()) return;
      Result<M> cast = CastToClass<M>(text);
      if (cast.ok())
        out = std::move(cast.value());
      else
        merged = Status::Failure(cast.error());
    }
    if (!merged.ok()) Log::Error(std::string("Invalid key: ") + key + "--" + merged.error());
  }
};

}  // namespace trilane
