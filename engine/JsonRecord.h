/*
 * Moves structs to and from JSON by walking a compile-time list of member pointers.
 * TRILANE_JSON_FIELDS expands to a JsonFields specialisation, and its fields() tuple drives both
 * directions. ReadAny and WriteAny unfold that tuple, pass each member through ReadField or
 * WriteField, and come back to themselves for nested records and vectors until a scalar or a raw
 * JsonValue is reached. A Status travels back up the same calls, so the first failure ends the
 * walk, while a chain of JsonPath links records the position for its message.
 */
#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Result.h"

namespace trilane {

// A parsed JSON document that keeps the order of object members, so records are written
// member by member in declaration order.
using JsonValue = nlohmann::ordered_json;

// One public field of a record, under its exact name.
template <typename Record, typename Member>
struct JsonField {
  // Points at the literal the macro makes from the member name, so it outlives every JsonPath that
  // views it.
  const char* name;
  Member Record::*member;
};

// Deduces both types from the member pointer, so the macro has to supply nothing but a name.
template <typename Record, typename Member>
constexpr JsonField<Record, Member> MakeJsonField(const char* name, Member Record::*member) {
  return {name, member};
}

// Specialised for each record by TRILANE_JSON_FIELDS: fields() returns the tuple of its
// JsonField entries in declaration order.
template <typename T>
struct JsonFields;

// The primary template has no definition, so this holds only once the macro has been used for T.
// Place the macro before the first read or write of T; otherwise T is taken for a scalar.
template <typename T>
concept JsonRecord = requires { JsonFields<T>::fields(); };

namespace json_detail {

// Where in the document a value sits, for error texts ("noteDatas[3].timeAppear"). Built
// on the stack as the reader descends; formatted only when something is wrong.
struct JsonPath {
  // Links point outward to the enclosing value and own nothing, so a path is valid only while the
  // calls that built it are running. For noteDatas[3].timeAppear the chain from the inside is key
  // timeAppear, index 3, key noteDatas, then the caller's root.
  const JsonPath* parent = nullptr;
  std::string_view key;
  std::size_t index = 0;
  bool isIndex = false;
  [[nodiscard]] std::string ToString() const;
};

// The non-const reference makes the match exact: a member of another arithmetic type, such as
// long, fails to compile instead of being narrowed.
Status ReadScalar(const JsonValue& value, bool& out, const JsonPath& at);
Status ReadScalar(const JsonValue& value, int& out, const JsonPath& at);
Status ReadScalar(const JsonValue& value, float& out, const JsonPath& at);
Status ReadScalar(const JsonValue& value, double& out, const JsonPath& at);
Status ReadScalar(const JsonValue& value, std::string& out, const JsonPath& at);
Status ExpectKind(const JsonValue& value, JsonValue::value_t kind, const JsonPath& at);

// These report a Status as the readers do, so a scalar that fails to write ends the enclosing
// record in the same way.
Status WriteScalar(bool in, JsonValue& out, const JsonPath& at);
Status WriteScalar(int in, JsonValue& out, const JsonPath& at);
Status WriteScalar(float in, JsonValue& out, const JsonPath& at);
Status WriteScalar(double in, JsonValue& out, const JsonPath& at);
Status WriteScalar(const std::string& in, JsonValue& out, const JsonPath& at);

// For a std::vector the overload below is more specialised and wins, also for vectors inside
// vectors. This form is left with raw JSON, records and scalars.
template <typename T>
Status ReadAny(const JsonValue& value, T& out, const JsonPath& at);
template <typename T>
Status WriteAny(const T& in, JsonValue& out, const JsonPath& at);

template <typename T>
Status ReadAny(const JsonValue& value, std::vector<T>& out, const JsonPath& at) {
  // The kind is checked before clear(), so a value of the wrong kind leaves the old contents in
  // place. A failing element, by contrast, leaves the elements read before it.
  if (Status kind = ExpectKind(value, JsonValue::value_t::array, at); !kind) return kind;
  out.clear();
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A fresh element each round means that members missing from the JSON get T's defaults, not
    // values left from the previous element.
    T element{};
    const JsonPath elementAt{&at, {}, i, true};
    if (Status s = ReadAny(value[i], element, elementAt); !s) return s;
    out.push_back(std::move(element));
  }
  return Status::Ok();
}

template <typename T>
Status WriteAny(const std::vector<T>& in, JsonValue& out, const JsonPath& at) {
  // Set before the loop so that an empty vector is written as [] and not as null.
  out = JsonValue::array();
  for (std::size_t i = 0; i < in.size(); ++i) {
    JsonValue element;
    const JsonPath elementAt{&at, {}, i, true};
    if (Status s = WriteAny(in[i], element, elementAt); !s) return s;
    out.push_back(std::move(element));
  }
  return Status::Ok();
}

// T is deduced apart from the field's own Record, so a member inherited from a base class, whose
// pointer belongs to that base, still applies to out.
template <typename T, typename Field>
Status ReadField(const JsonValue& object, T& out, const Field& field, const JsonPath& at) {
  const auto found = object.find(field.name);
  if (found == object.end()) return Status::Ok();  // missing: the field keeps its value
  // A member present with the value null is not missing and goes through ReadAny like any other.
  // The temporary path lives until this full expression ends, which covers the nested reads.
  return ReadAny(*found, out.*(field.member), JsonPath{&at, field.name});
}

template <typename T, typename Field>
Status WriteField(const T& in, JsonValue& object, const Field& field, const JsonPath& at) {
  // Indexing adds the key before the value is written, which fixes its place in the output; after
  // a failure the key is still there.
  return WriteAny(in.*(field.member), object[field.name], JsonPath{&at, field.name});
}

template <typename T>
Status ReadAny(const JsonValue& value, T& out, const JsonPath& at) {
  // Raw JSON is tested first and copied whole with no check of its kind, so a record can carry a
  // member of free shape.
  if constexpr (std::is_same_v<T, JsonValue>) {
    out = value;
    return Status::Ok();
  } else if constexpr (JsonRecord<T>) {
    if (Status kind = ExpectKind(value, JsonValue::value_t::object, at); !kind) return kind;
    // The fold assigns each field's status here, so afterwards it holds the first failure, or Ok
    // when all fields passed. Fields read before a failure have already changed out.
    Status result = Status::Ok();
    // Stops at the first failing field: the caller discards the whole record then.
    std::apply([&](const auto&... field) { (void)((result = ReadField(value, out, field, at)).ok() && ...); },
               JsonFields<T>::fields());
    return result;
  } else {
    return ReadScalar(value, out, at);
  }
}

template <typename T>
Status WriteAny(const T& in, JsonValue& out, const JsonPath& at) {
  if constexpr (std::is_same_v<T, JsonValue>) {
    out = in;
    return Status::Ok();
  } else if constexpr (JsonRecord<T>) {
    // Replaces whatever out held, so no stale members remain beside the record's own.
    out = JsonValue::object();
    Status result = Status::Ok();
    std::apply([&](const auto&... field) { (void)((result = WriteField(in, out, field, at)).ok() && ...); },
               JsonFields<T>::fields());
    return result;
  } else {
    return WriteScalar(in, out, at);
  }
}

}  // namespace json_detail
}  // namespace trilane

// Declares the JSON fields of a record, by their exact member names, in declaration order.
// Use inside namespace trilane:  TRILANE_JSON_FIELDS(NoteData, timeAppear, nodeID, ...)
#define TRILANE_JSON_FIELDS(Type, ...)                                                          \
  template <>                                                                                   \
  struct JsonFields<Type> {                                                                     \
    using Record = Type;                                                                        \
    static constexpr auto fields() { return std::make_tuple(TRILANE_JSON_EACH_(__VA_ARGS__)); } \
  }

// Record is the alias inside the JsonFields specialisation, so this works only there, and the
// member must be accessible. For timeAppear it gives MakeJsonField("timeAppear",
// &Record::timeAppear).
#define TRILANE_JSON_FIELD_(m) ::trilane::MakeJsonField(#m, &Record::m)
// Ends the chain. The preprocessor does not expand a macro inside itself, so each count has its
// own macro that emits one field and hands the rest to the next lower one.
#define TRILANE_JSON_E1_(a) TRILANE_JSON_FIELD_(a)
#define TRILANE_JSON_E2_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E1_(__VA_ARGS__)
#define TRILANE_JSON_E3_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E2_(__VA_ARGS__)
#define TRILANE_JSON_E4_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E3_(__VA_ARGS__)
#define TRILANE_JSON_E5_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E4_(__VA_ARGS__)
#define TRILANE_JSON_E6_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E5_(__VA_ARGS__)
#define TRILANE_JSON_E7_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E6_(__VA_ARGS__)
#define TRILANE_JSON_E8_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E7_(__VA_ARGS__)
#define TRILANE_JSON_E9_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E8_(__VA_ARGS__)
#define TRILANE_JSON_E10_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E9_(__VA_ARGS__)
#define TRILANE_JSON_E11_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E10_(__VA_ARGS__)
#define TRILANE_JSON_E12_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E11_(__VA_ARGS__)
#define TRILANE_JSON_E13_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E12_(__VA_ARGS__)
#define TRILANE_JSON_E14_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E13_(__VA_ARGS__)
#define TRILANE_JSON_E15_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E14_(__VA_ARGS__)
#define TRILANE_JSON_E16_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E15_(__VA_ARGS__)
#define TRILANE_JSON_E17_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E16_(__VA_ARGS__)
#define TRILANE_JSON_E18_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E17_(__VA_ARGS__)
#define TRILANE_JSON_E19_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E18_(__VA_ARGS__)
#define TRILANE_JSON_E20_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E19_(__VA_ARGS__)
#define TRILANE_JSON_E21_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E20_(__VA_ARGS__)
#define TRILANE_JSON_E22_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E21_(__VA_ARGS__)
#define TRILANE_JSON_E23_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E22_(__VA_ARGS__)
#define TRILANE_JSON_E24_(a, ...) TRILANE_JSON_FIELD_(a), TRILANE_JSON_E23_(__VA_ARGS__)
// Always yields its 25th argument.
#define TRILANE_JSON_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, \
                          _20, _21, _22, _23, _24, name, ...)                                                  \
  name
// The names push the macro list to the right, so the 25th argument is the expander for their
// count. With 3 names, E24 sits at position 4 and E3 at position 25. The limit is 24 fields; to
// raise it, extend the E macros, the PICK parameters and this list together.
#define TRILANE_JSON_EACH_(...)                                                                              \
  TRILANE_JSON_PICK_(__VA_ARGS__, TRILANE_JSON_E24_, TRILANE_JSON_E23_, TRILANE_JSON_E22_, TRILANE_JSON_E21_, \
                     TRILANE_JSON_E20_, TRILANE_JSON_E19_, TRILANE_JSON_E18_, TRILANE_JSON_E17_,              \
                     TRILANE_JSON_E16_, TRILANE_JSON_E15_, TRILANE_JSON_E14_, TRILANE_JSON_E13_,              \
                     TRILANE_JSON_E12_, TRILANE_JSON_E11_, TRILANE_JSON_E10_, TRILANE_JSON_E9_,               \
                     TRILANE_JSON_E8_, TRILANE_JSON_E7_, TRILANE_JSON_E6_, TRILANE_JSON_E5_, TRILANE_JSON_E4_, \
                     TRILANE_JSON_E3_, TRILANE_JSON_E2_, TRILANE_JSON_E1_)                                    \
  (__VA_ARGS__)
