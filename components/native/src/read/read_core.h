// The one reading walk of the native format: scalars, names, lists, maps,
// fixed arrays, records in object and array form and tagged records, over a
// reading context that holds the JSON pull reader of one road. Everything
// here is templated on the context, so each record reader is written once and
// instantiated per road; the family sources instantiate it (read_walk.h).
#pragma once

#include <array>
#include <bitset>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <base/json.h>
#include <base/json_messages.h>
#include <base/json_reader.h>
#include <doc/record_fields.h>
#include <doc/shared.h>

#include <native/record_writer.h>

#include "read/read_road.h"
#include "read/read_tree.h"

/// Kept out of line: every record's and every field's reader stays a function
/// of its own, so no function grows with the size of the records it reads
/// (optimised and instrumented builds spend time superlinear in a function's
/// size).
#define INKWRIGHT_READ_OUTLINE [[gnu::noinline]]

namespace inkwright::native::read {

using base::JsonPeek;
using base::JsonReadError;

/// The outcome of one reading step. The error itself waits in the reading
/// context (`Ctx::error`): a step returns only whether it succeeded, which
/// keeps the many small reading functions small.
struct [[nodiscard]] Status {
  bool ok = true;
  constexpr explicit operator bool() const { return ok; }
};

// ---------------------------------------------------------------------------
// Roads

template <class Src>
struct Road;
template <>
struct Road<base::JsonSliceSource> {
  using Reader = base::BasicJsonReader<base::JsonSliceSource>;
  static constexpr bool kHeld = false;
  static constexpr const RoadRules& rules = kSliceRules;
};
template <>
struct Road<base::JsonStreamSource> {
  using Reader = base::BasicJsonReader<base::JsonStreamSource>;
  static constexpr bool kHeld = false;
  static constexpr const RoadRules& rules = kStreamRules;
};
/// The buffered and the value road share one reader (and one instantiation
/// of every record reader); their rules come with the source.
template <>
struct Road<TreeSource> {
  using Reader = TreeReader;
  static constexpr bool kHeld = true;
};

/// The state of one read: the pull reader and the scratch texts that keys and
/// strings are decoded into.
template <class Src>
struct Ctx {
  using Source = Src;
  using Reader = typename Road<Src>::Reader;
  /// Whether the road reads a value held whole rather than text.
  static constexpr bool kHeld = Road<Src>::kHeld;

  explicit Ctx(Src src, std::uint8_t depth = Reader::kDefaultDepth) : json(std::move(src), depth) {}

  [[nodiscard]] const RoadRules& rules() const {
    if constexpr (kHeld)
      return json.rules();
    else
      return Road<Src>::rules;
  }

  Reader json;
  std::string key;      ///< the key being matched; valid until the next key
  std::string text;     ///< the string being read; valid until the next string
  JsonReadError error;  ///< why the read failed, once a step has failed
};

using SliceCtx = Ctx<base::JsonSliceSource>;
using StreamCtx = Ctx<base::JsonStreamSource>;
using TreeCtx = Ctx<TreeSource>;

// ---------------------------------------------------------------------------
// Errors

/// Fails the read with `e`.
template <class C>
Status fail(C& c, JsonReadError e) {
  c.error = std::move(e);
  return Status{false};
}

template <class C>
Status fail_here(C& c, std::string message) {
  return fail(c, c.json.error_here(std::move(message)));
}

/// The outcome of one of the pull reader's own steps.
template <class C>
Status check(C& c, std::expected<void, JsonReadError>&& step) {
  if (step) return {};
  return fail(c, std::move(step.error()));
}

/// The invalid-type error for the value at the reader's position (read for
/// its description; at the end of the input the end-of-input error instead).
/// (read_values.cpp, for both roads)
template <class C>
Status fail_type(C& c, std::string_view what);

template <class C>
Status fail_eof_value(C& c) {
  return fail(c, c.json.error_at_end("EOF while parsing a value"));
}

/// A record's name as messages show it: a plain record name ("Border"), or a
/// variant of a tagged family ("variant InlineObject::Image", made from the
/// family and the variant's tag).
struct RecordName {
  std::string_view name;
  std::string_view family;
  [[nodiscard]] std::string text() const;
  [[nodiscard]] std::string expectation() const { return "struct " + text(); }
};

// ---------------------------------------------------------------------------
// Per-record reading data

/// What a field takes when its key or array element is absent.
enum class Absent : std::uint8_t {
  Default,   ///< the record default's value
  Required,  ///< the missing-field error (object) or invalid-length error (array)
  InArray,   ///< the default in the object form; the array form must reach it
};

/// How a field's value is read when its type alone does not say.
enum class Form : std::uint8_t {
  Value,        ///< by the value's type
  PairAsArray,  ///< a (possibly optional) pair read as "an array of length 2"
};

struct FieldRule {
  std::string_view key;
  Absent absent = Absent::Default;
  std::string_view expect = {};  ///< expectation of an integer field read under another name
  Form form = Form::Value;
};
constexpr FieldRule required(std::string_view key) { return {key, Absent::Required}; }
constexpr FieldRule in_array(std::string_view key) { return {key, Absent::InArray}; }
constexpr FieldRule named_int(std::string_view key, std::string_view expect, Absent absent = Absent::Default) {
  return {key, absent, expect};
}
constexpr FieldRule pair_as_array(std::string_view key) { return {key, Absent::Default, {}, Form::PairAsArray}; }

/// Reading data of a record, beside its field table: `name` (as messages show
/// it), `rules` (FieldRule exceptions), `family` for tagged variants,
/// `read_computed` for keys the writer computes, `finish` run after a read.
template <class T>
struct ReadRules {};
/// The value a record's absent fields take, when it is not the default
/// constructed record: `static T make()`.
template <class T>
struct RecordDefault {};
/// Field tables of records that only the reader needs (the writer gives them
/// hand-written forms).
template <class T>
struct ReadDescribe {};
/// Tag key and names of tagged records that the writer writes by hand.
template <class V>
struct ReadTagged {};
/// Hand-written value readers: `template <class C> static Status read(C&, T&)`.
template <class T>
struct ReadSpecial {};
/// Further names an enumeration accepts, and the list its unknown-variant
/// error shows then.
template <class E>
struct EnumAliases {};

/// Types whose reader is instantiated once in its family's source and reached
/// from elsewhere through `read_entry` (read_entries.h).
template <class T>
inline constexpr bool kEntry = false;

template <class T>
concept HasReadSpecial = requires { ReadSpecial<T>::kReadSpecial; };

template <class T>
constexpr const auto& read_fields() {
  if constexpr (requires { ReadDescribe<T>::fields; })
    return ReadDescribe<T>::fields;
  else
    return fields_of<T>();
}
template <class T>
concept ReadRecord = requires { ReadDescribe<T>::fields; } || Record<T>;

template <class T>
inline constexpr std::size_t kReadCount = std::decay_t<decltype(read_fields<T>())>::size;

template <class T, std::size_t... I>
constexpr auto keys_of(std::index_sequence<I...>) {
  return std::array<std::string_view, sizeof...(I)>{doc::field_at<I>(read_fields<T>()).name...};
}
template <class T>
inline constexpr auto kKeys = keys_of<T>(std::make_index_sequence<kReadCount<T>>{});

template <class T>
consteval FieldRule rule_of(std::string_view key) {
  if constexpr (requires { ReadRules<T>::rules; }) {
    for (const FieldRule& r : ReadRules<T>::rules)
      if (!r.key.empty() && r.key == key) return r;
  }
  return FieldRule{key};
}

/// Every rule names a field of its record (catches a misspelt rule).
template <class T>
consteval bool rules_name_fields() {
  if constexpr (requires { ReadRules<T>::rules; }) {
    for (const FieldRule& r : ReadRules<T>::rules) {
      if (r.key.empty()) continue;
      bool found = false;
      for (std::string_view k : kKeys<T>) found = found || k == r.key;
      if (!found) return false;
    }
  }
  return true;
}

template <class T, std::size_t... I>
constexpr std::array<Absent, sizeof...(I)> absent_table(std::index_sequence<I...>) {
  return {rule_of<T>(kKeys<T>[I]).absent...};
}
/// What each field takes when absent, by field position.
template <class T>
inline constexpr auto kAbsent = absent_table<T>(std::make_index_sequence<kReadCount<T>>{});

template <class T>
T make_default() {
  if constexpr (requires { RecordDefault<T>::make(); })
    return RecordDefault<T>::make();
  else
    return T{};
}

template <class T>
constexpr RecordName record_name() {
  static_assert(requires { ReadRules<T>::name; }, "a record read on its own needs its name in ReadRules");
  return RecordName{ReadRules<T>::name, {}};
}

// ---------------------------------------------------------------------------
// Non-template helpers (read_values.cpp)

/// The position of `text` among `names`, or nothing.
[[nodiscard]] std::optional<std::size_t> match_name(std::span<const std::string_view> names, std::string_view text);
/// The standard base64 decoder (canonical padding, zero unused bits): the
/// bytes, or its message ("Invalid symbol 61, offset 2." ...).
[[nodiscard]] std::expected<std::vector<std::uint8_t>, std::string> base64_decode_strict(std::string_view text);

// ---------------------------------------------------------------------------
// Scalars

template <class C>
Status read_bool(C& c, bool& out) {
  auto p = c.json.peek_value();
  if (p != JsonPeek::True && p != JsonPeek::False) return fail_type(c, "a boolean");
  auto b = c.json.read_bool();
  if (!b) return fail(c, std::move(b.error()));
  out = *b;
  return {};
}

template <class I>
constexpr std::string_view int_name() {
  constexpr bool s = std::is_signed_v<I>;
  switch (sizeof(I)) {
    case 1: return s ? "i8" : "u8";
    case 2: return s ? "i16" : "u16";
    case 4: return s ? "i32" : "u32";
    default: return s ? "i64" : "u64";
  }
}

/// An integer of the field's width: an integer literal within its range.
template <class C, class I>
Status read_int(C& c, I& out, std::string_view name = int_name<I>()) {
  if (c.json.peek_value() != JsonPeek::Number) return fail_type(c, name);
  auto n = c.json.read_number();
  if (!n) return fail(c, std::move(n.error()));
  using base::JsonNumber;
  switch (n->kind) {
    case JsonNumber::Kind::Unsigned:
      if (n->u > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
        return fail_here(c, base::json_invalid_value(base::json_found_integer(n->u), name));
      out = static_cast<I>(n->u);
      return {};
    case JsonNumber::Kind::Negative:
      if constexpr (std::is_signed_v<I>) {
        if (n->i >= static_cast<std::int64_t>(std::numeric_limits<I>::min())) {
          out = static_cast<I>(n->i);
          return {};
        }
      }
      return fail_here(c, base::json_invalid_value(base::json_found_integer(n->i), name));
    case JsonNumber::Kind::Float: break;
  }
  return fail_here(c, base::json_invalid_type(base::json_found_float(n->f), name));
}

/// A number of the field's float width. A number the JSON reader accepts is
/// always finite; the check keeps a non-finite value out of the model's
/// lengths should that ever change.
template <class C, class F>
Status read_float(C& c, F& out) {
  constexpr bool f32 = std::is_same_v<F, float>;
  if (c.json.peek_value() != JsonPeek::Number) return fail_type(c, f32 ? "f32" : "f64");
  auto n = c.json.read_number(f32 ? base::JsonFloatWidth::F32 : base::JsonFloatWidth::F64);
  if (!n) return fail(c, std::move(n.error()));
  const F v = static_cast<F>(n->f);
  if (!std::isfinite(v) && c.rules().f32_overflow_fails) return fail_here(c, "number out of range");
  out = v;
  return {};
}

template <class C>
Status read_string(C& c, std::string& out) {
  if (c.json.peek_value() != JsonPeek::String) return fail_type(c, "a string");
  auto s = c.json.read_string(c.text);
  if (!s) return fail(c, std::move(s.error()));
  out.assign(*s);
  return {};
}

// The scalar readers, compiled once per road in read_values.cpp.
#define INKWRIGHT_READ_SCALARS(X, C)                                                  \
  X template Status fail_type(C&, std::string_view);                                   \
  X template Status read_bool(C&, bool&);                                             \
  X template Status read_string(C&, std::string&);                                    \
  X template Status read_float(C&, float&);                                           \
  X template Status read_float(C&, double&);                                          \
  X template Status read_int(C&, std::uint8_t&, std::string_view);                    \
  X template Status read_int(C&, std::uint32_t&, std::string_view);                   \
  X template Status read_int(C&, std::uint64_t&, std::string_view);                   \
  X template Status read_int(C&, std::int32_t&, std::string_view);                    \
  X template Status read_int(C&, std::int64_t&, std::string_view);
INKWRIGHT_READ_SCALARS(extern, SliceCtx)
INKWRIGHT_READ_SCALARS(extern, StreamCtx)
INKWRIGHT_READ_SCALARS(extern, TreeCtx)

// ---------------------------------------------------------------------------
// Names

template <class E>
constexpr std::span<const std::string_view> enum_names_of() {
  if constexpr (HasNames<E>)
    return Names<E>::names;
  else
    return enum_names(E{});  // found beside the enumeration
}

/// The names of an enumeration, with the further names some accept.
struct NameTable {
  std::span<const std::string_view> names;
  std::span<const std::pair<std::string_view, std::uint8_t>> aliases = {};
  std::span<const std::string_view> listed = {};  ///< what an unknown name's error lists, when not `names`
};

template <class E>
constexpr NameTable name_table_of() {
  if constexpr (requires { EnumAliases<E>::aliases; })
    return NameTable{enum_names_of<E>(), EnumAliases<E>::aliases, EnumAliases<E>::expected};
  else
    return NameTable{enum_names_of<E>()};
}
template <class E>
inline constexpr NameTable kNameTable = name_table_of<E>();

/// The position of a name (or of the variant an alias names), or nothing.
[[nodiscard]] std::optional<std::size_t> match_name(const NameTable& table, std::string_view text);
/// The unknown-variant message for a name that matched nothing.
[[nodiscard]] std::string unknown_name(const NameTable& table, std::string_view text);

/// A name given as a string or as an object whose one key is the name and
/// whose value is null; anything else is not a value here ("expected value").
/// (read_values.cpp, for both roads)
template <class C>
Status read_name(C& c, const NameTable& table, std::size_t& out);
/// The tag of a tagged record: a string naming a variant.
template <class C>
Status read_tag(C& c, std::span<const std::string_view> names, std::size_t& out);

extern template Status read_name(SliceCtx&, const NameTable&, std::size_t&);
extern template Status read_name(StreamCtx&, const NameTable&, std::size_t&);
extern template Status read_name(TreeCtx&, const NameTable&, std::size_t&);
extern template Status read_tag(SliceCtx&, std::span<const std::string_view>, std::size_t&);
extern template Status read_tag(StreamCtx&, std::span<const std::string_view>, std::size_t&);
extern template Status read_tag(TreeCtx&, std::span<const std::string_view>, std::size_t&);

template <class E, class C>
Status match_enum(C& c, std::string_view text, E& out) {
  auto i = match_name(kNameTable<E>, text);
  if (!i) return fail_here(c, unknown_name(kNameTable<E>, text));
  out = static_cast<E>(*i);
  return {};
}

template <class C, class E>
Status read_enum(C& c, E& out) {
  std::size_t i = 0;
  if (auto st = read_name(c, kNameTable<E>, i); !st) return st;
  out = static_cast<E>(i);
  return {};
}

/// A name stored as its position in a table of names.
template <class C, class I>
Status read_name_index(C& c, I& out, std::span<const std::string_view> names) {
  std::size_t i = 0;
  if (auto st = read_name(c, NameTable{names}, i); !st) return st;
  out = static_cast<I>(i);
  return {};
}

// ---------------------------------------------------------------------------
// The value walk

template <class C, class T>
Status read_value(C& c, T& out);
template <class C, class T>
Status read_value_here(C& c, T& out);

template <class T> struct IsSharedBox : std::false_type {};
template <class T> struct IsSharedBox<doc::Shared<T>> : std::true_type { using Inner = T; };

/// Reads one element of a list and appends it.
template <class C>
using ElementFn = Status (*)(C&, void* list);

/// A list: a JSON array, each element read by `element`.
/// (read_values.cpp, for both roads)
template <class C>
Status read_list_of(C& c, void* list, ElementFn<C> element);
extern template Status read_list_of(SliceCtx&, void*, ElementFn<SliceCtx>);
extern template Status read_list_of(StreamCtx&, void*, ElementFn<StreamCtx>);
extern template Status read_list_of(TreeCtx&, void*, ElementFn<TreeCtx>);

template <class V, class C>
INKWRIGHT_READ_OUTLINE Status append_element(C& c, void* list) {
  typename V::value_type element{};
  if (auto st = read_value(c, element); !st) return st;
  static_cast<V*>(list)->push_back(std::move(element));
  return {};
}

template <class C, class V>
Status read_list(C& c, V& out) {
  V result;
  if (auto st = read_list_of(c, &result, &append_element<V, C>); !st) return st;
  out = std::move(result);
  return {};
}

template <class C, class T, std::size_t N>
Status read_fixed(C& c, std::array<T, N>& out) {
  static constexpr std::string_view kExpect = N == 2 ? "an array of length 2"
                                              : N == 4 ? "an array of length 4"
                                              : N == 6 ? "an array of length 6"
                                                       : "an array of fixed length";
  if (c.json.peek_value() != JsonPeek::Array) return fail_type(c, kExpect);
  if (auto open = c.json.begin_array(); !open) return fail(c, std::move(open.error()));
  std::array<T, N> result{};
  for (std::size_t i = 0; i < N; ++i) {
    auto more = c.json.array_step(i == 0);
    if (!more) return fail(c, std::move(more.error()));
    if (!*more) return fail_here(c, base::json_invalid_length(i, kExpect));
    if (auto st = read_value(c, result[i]); !st) return st;
  }
  if (auto end = c.json.array_end(); !end) return fail(c, std::move(end.error()));
  out = std::move(result);
  return {};
}

template <class C, class A, class B>
Status read_pair(C& c, std::pair<A, B>& out) {
  static constexpr std::string_view kExpect = "a tuple of size 2";
  if (c.json.peek_value() != JsonPeek::Array) return fail_type(c, kExpect);
  if (auto open = c.json.begin_array(); !open) return fail(c, std::move(open.error()));
  std::pair<A, B> result{};
  auto more = c.json.array_step(true);
  if (!more) return fail(c, std::move(more.error()));
  if (!*more) return fail_here(c, base::json_invalid_length(0, kExpect));
  if (auto st = read_value(c, result.first); !st) return st;
  more = c.json.array_step(false);
  if (!more) return fail(c, std::move(more.error()));
  if (!*more) return fail_here(c, base::json_invalid_length(1, kExpect));
  if (auto st = read_value(c, result.second); !st) return st;
  if (auto end = c.json.array_end(); !end) return fail(c, std::move(end.error()));
  out = std::move(result);
  return {};
}

/// A pair kept as a two-element array ("an array of length 2"), optional or not.
template <class C, class P>
Status read_pair_as_array(C& c, P& out) {
  if constexpr (doc::IsOptional<P>::value) {
    if (c.json.peek_value() == JsonPeek::Null) {
      if (auto n = c.json.read_null(); !n) return fail(c, std::move(n.error()));
      out.reset();
      return {};
    }
    out.emplace();
    return read_pair_as_array(c, *out);
  } else {
    std::array<typename P::first_type, 2> both{};
    if (auto st = read_fixed(c, both); !st) return st;
    out = P{both[0], both[1]};
    return {};
  }
}

/// A key of a map keyed by numbers: the digits inside the key's quotes.
template <class C, class K>
Status read_numeric_key(C& c, K& out) {
  auto n = c.json.read_numeric_key();
  if (!n) return fail(c, std::move(n.error()));
  using base::JsonNumber;
  constexpr std::string_view name = int_name<K>();
  switch (n->kind) {
    case JsonNumber::Kind::Unsigned:
      if (n->u > static_cast<std::uint64_t>(std::numeric_limits<K>::max()))
        return fail_here(c, base::json_invalid_value(base::json_found_integer(n->u), name));
      out = static_cast<K>(n->u);
      return {};
    case JsonNumber::Kind::Negative:
      if constexpr (std::is_signed_v<K>) {
        if (n->i >= static_cast<std::int64_t>(std::numeric_limits<K>::min())) {
          out = static_cast<K>(n->i);
          return {};
        }
      }
      return fail_here(c, base::json_invalid_value(base::json_found_integer(n->i), name));
    case JsonNumber::Kind::Float: break;
  }
  return fail_here(c, base::json_invalid_type(base::json_found_float(n->f), name));
}

template <class V>
constexpr std::string_view map_expectation() {
  if constexpr (std::is_same_v<V, doc::Shared<std::vector<std::uint8_t>>>)
    return "a map of part names to base64 text or byte arrays";
  else
    return "a map";
}

/// A map keyed by data: a repeated key replaces the earlier entry.
template <class C, class K, class V, class Cmp, class Al>
Status read_map(C& c, std::map<K, V, Cmp, Al>& out) {
  if (c.json.peek_value() != JsonPeek::Object) return fail_type(c, map_expectation<V>());
  if (auto open = c.json.begin_object(); !open) return fail(c, std::move(open.error()));
  std::map<K, V, Cmp, Al> result;
  for (bool first = true;; first = false) {
    auto more = c.json.object_step(first);
    if (!more) return fail(c, std::move(more.error()));
    if (!*more) break;
    K key{};
    if constexpr (std::is_integral_v<K>) {
      if (auto st = read_numeric_key(c, key); !st) return st;
    } else {
      auto text = c.json.read_key(c.key);
      if (!text) return fail(c, std::move(text.error()));
      if constexpr (std::is_enum_v<K>) {
        if (auto st = match_enum(c, *text, key); !st) return st;
      } else {
        key = K(*text);
      }
    }
    V value{};
    if (auto st = read_value(c, value); !st) return st;
    result.insert_or_assign(std::move(key), std::move(value));
  }
  out = std::move(result);
  return {};
}

// ---------------------------------------------------------------------------
// Records

template <class T, std::size_t I, class C>
INKWRIGHT_READ_OUTLINE Status read_field(C& c, T& rec) {
  constexpr auto f = doc::field_at<I>(read_fields<T>());
  using F = std::decay_t<decltype(f)>;
  if constexpr (IsComputed<F>::value) {
    return ReadRules<T>::read_computed(c, std::integral_constant<std::size_t, I>{}, rec);
  } else {
    constexpr FieldRule rule = rule_of<T>(f.name);
    if constexpr (!rule.expect.empty())
      return read_int(c, rec.*(f.member), rule.expect);
    else if constexpr (rule.form == Form::PairAsArray)
      return read_pair_as_array(c, rec.*(f.member));
    else
      return read_value(c, rec.*(f.member));
  }
}

template <class T>
void finish_record([[maybe_unused]] T& rec) {
  if constexpr (requires { ReadRules<T>::finish(rec); }) ReadRules<T>::finish(rec);
}

/// A record's reading data with its type erased, so that the walk over its
/// members and elements is compiled once per road rather than per record.
template <class C>
struct RecordTable {
  using FieldFn = Status (*)(C&, void*);
  std::span<const std::string_view> keys;
  std::span<const Absent> absent;
  std::span<const FieldFn> fields;
  void (*finish)(void*);
};

template <class T, std::size_t I, class C>
INKWRIGHT_READ_OUTLINE Status read_field_erased(C& c, void* rec) {
  return read_field<T, I>(c, *static_cast<T*>(rec));
}
template <class T>
void finish_erased(void* rec) {
  finish_record(*static_cast<T*>(rec));
}
template <class T, class C, std::size_t... I>
constexpr std::array<typename RecordTable<C>::FieldFn, sizeof...(I)> field_fns(std::index_sequence<I...>) {
  return {&read_field_erased<T, I, C>...};
}
template <class T, class C>
inline constexpr auto kFieldFns = field_fns<T, C>(std::make_index_sequence<kReadCount<T>>{});
template <class T, class C>
inline constexpr RecordTable<C> kTable{kKeys<T>, kAbsent<T>, kFieldFns<T, C>,
                                       requires(T& r) { ReadRules<T>::finish(r); } ? &finish_erased<T> : nullptr};

/// The members of a record's object after its opening brace (and, for a
/// tagged variant, after the tag's member): fields by key, unknown keys
/// skipped, repeats refused, absent fields settled at the closing brace.
/// (read_values.cpp, for both roads)
template <class C>
Status read_members_of(C& c, void* rec, const RecordTable<C>& table, bool first, std::string_view reserved);
/// The elements of a record's array after its opening bracket (and after the
/// tag of a tagged variant): fields in declaration order; an array may end
/// early only where every later field has a default.
template <class C>
Status read_elements_of(C& c, void* rec, const RecordTable<C>& table, RecordName name, bool first);

extern template Status read_members_of(SliceCtx&, void*, const RecordTable<SliceCtx>&, bool, std::string_view);
extern template Status read_members_of(StreamCtx&, void*, const RecordTable<StreamCtx>&, bool, std::string_view);
extern template Status read_members_of(TreeCtx&, void*, const RecordTable<TreeCtx>&, bool, std::string_view);
extern template Status read_elements_of(SliceCtx&, void*, const RecordTable<SliceCtx>&, RecordName, bool);
extern template Status read_elements_of(StreamCtx&, void*, const RecordTable<StreamCtx>&, RecordName, bool);
extern template Status read_elements_of(TreeCtx&, void*, const RecordTable<TreeCtx>&, RecordName, bool);

template <class T, class C>
Status read_members(C& c, T& rec, bool first, std::string_view reserved = {}) {
  static_assert(rules_name_fields<T>(), "a reading rule names no field of its record");
  static_assert(kReadCount<T> <= 64, "the walk marks seen fields in one 64-bit word");
  return read_members_of(c, &rec, kTable<T, C>, first, reserved);
}

template <class T, class C>
Status read_elements(C& c, T& rec, RecordName name, bool first) {
  static_assert(rules_name_fields<T>(), "a reading rule names no field of its record");
  return read_elements_of(c, &rec, kTable<T, C>, name, first);
}

template <class T>
void reset_erased(void* rec) {
  *static_cast<T*>(rec) = make_default<T>();
}

/// One record in object or array form; `reset` gives it its record default
/// before its fields are read. (read_values.cpp, for both roads)
template <class C>
Status read_record_of(C& c, void* rec, const RecordTable<C>& table, RecordName name, void (*reset)(void*));
extern template Status read_record_of(SliceCtx&, void*, const RecordTable<SliceCtx>&, RecordName, void (*)(void*));
extern template Status read_record_of(StreamCtx&, void*, const RecordTable<StreamCtx>&, RecordName, void (*)(void*));
extern template Status read_record_of(TreeCtx&, void*, const RecordTable<TreeCtx>&, RecordName, void (*)(void*));

/// One record in object or array form; absent fields take the record default.
template <class T, class C>
Status read_record(C& c, T& out, RecordName name) {
  static_assert(rules_name_fields<T>(), "a reading rule names no field of its record");
  static_assert(kReadCount<T> <= 64, "the walk marks seen fields in one 64-bit word");
  return read_record_of(c, &out, kTable<T, C>, name, &reset_erased<T>);
}

// ---------------------------------------------------------------------------
// Tagged records

/// How a family of tagged records names itself and its variants.
struct TagInfo {
  std::string_view key;                          ///< the tag's key ("type")
  std::span<const std::string_view> tags;        ///< variant names, by index
  std::string_view family;                       ///< "InlineObject": variants read as "variant InlineObject::Image"
  std::span<const std::string_view> alt_names;   ///< record names of the variants when `family` is empty
  std::string_view expectation;                  ///< "internally tagged enum InlineObject"
};

inline RecordName variant_name(const TagInfo& info, std::size_t index) {
  if (info.family.empty()) return RecordName{info.alt_names[index], {}};
  return RecordName{info.tags[index], info.family};
}

template <class C>
using AltFn = Status (*)(C&, void*, const TagInfo&, bool);

/// Sets the variant to its alternative I, holding the alternative's record
/// default, and reads its fields: the rest of an object (after the tag's
/// member) or of an array (after the tag).
template <class V, std::size_t I, class C>
INKWRIGHT_READ_OUTLINE Status read_alternative(C& c, void* variant, const TagInfo& info, bool object_form) {
  using Alt = std::variant_alternative_t<I, V>;
  Alt& alt = static_cast<V*>(variant)->template emplace<I>(make_default<Alt>());
  if (object_form) return read_members(c, alt, false, info.key);
  return read_elements(c, alt, variant_name(info, I), false);
}
template <class V, class C, std::size_t... I>
constexpr std::array<AltFn<C>, sizeof...(I)> alternative_fns(std::index_sequence<I...>) {
  return {&read_alternative<V, I, C>...};
}
template <class V, class C>
inline constexpr auto kAlternativeFns = alternative_fns<V, C>(std::make_index_sequence<std::variant_size_v<V>>{});

/// A record whose variant is named by a key inside it: the tag first in the
/// object (as written) is read straight through; elsewhere, the object is
/// gathered whole, members in written order, and read as a buffered value,
/// whose errors stand where the record ended. In array form the tag is the
/// first element. `again` reads the alternatives from a buffered value.
/// (read_values.cpp, for both roads)
template <class C>
Status read_tagged_of(C& c, void* variant, const TagInfo& info, std::span<const AltFn<C>> alternatives,
                      std::span<const AltFn<TreeCtx>> again);

extern template Status read_tagged_of(SliceCtx&, void*, const TagInfo&, std::span<const AltFn<SliceCtx>>,
                                      std::span<const AltFn<TreeCtx>>);
extern template Status read_tagged_of(StreamCtx&, void*, const TagInfo&, std::span<const AltFn<StreamCtx>>,
                                      std::span<const AltFn<TreeCtx>>);
extern template Status read_tagged_of(TreeCtx&, void*, const TagInfo&, std::span<const AltFn<TreeCtx>>,
                                      std::span<const AltFn<TreeCtx>>);

template <class C, class V>
Status read_tagged(C& c, V& out, const TagInfo& info) {
  return read_tagged_of(c, &out, info, std::span<const AltFn<C>>(kAlternativeFns<V, C>),
                        std::span<const AltFn<TreeCtx>>(kAlternativeFns<V, TreeCtx>));
}

template <class V>
TagInfo tag_info() {
  if constexpr (requires { ReadTagged<V>::key; }) {
    return TagInfo{ReadTagged<V>::key, ReadTagged<V>::names, ReadRules<V>::family, {}, ReadRules<V>::expectation};
  } else {
    return TagInfo{Tagged<V>::key, Tagged<V>::names, ReadRules<V>::family, {}, ReadRules<V>::expectation};
  }
}

// ---------------------------------------------------------------------------
// Dispatch by type

template <class C, class T>
INKWRIGHT_READ_OUTLINE Status read_value_here(C& c, T& out) {
  if constexpr (HasReadSpecial<T>) {
    return ReadSpecial<T>::read(c, out);
  } else if constexpr (std::is_same_v<T, bool>) {
    return read_bool(c, out);
  } else if constexpr (std::is_enum_v<T>) {
    return read_enum(c, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    return read_float(c, out);
  } else if constexpr (std::is_integral_v<T>) {
    return read_int(c, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return read_string(c, out);
  } else if constexpr (doc::IsOptional<T>::value) {
    if (c.json.peek_value() == JsonPeek::Null) {
      if (auto n = c.json.read_null(); !n) return fail(c, std::move(n.error()));
      out.reset();
      return {};
    }
    out.emplace();
    return read_value(c, *out);
  } else if constexpr (IsSharedBox<T>::value) {
    if (c.json.peek_value() == JsonPeek::Null) {
      if (auto n = c.json.read_null(); !n) return fail(c, std::move(n.error()));
      out = T{};
      return {};
    }
    typename IsSharedBox<T>::Inner inner{};
    if (auto st = read_value(c, inner); !st) return st;
    out = T(std::move(inner));
    return {};
  } else if constexpr (IsSharedPtr<T>::value) {
    using Inner = typename T::element_type;
    Inner inner{};
    if (auto st = read_value(c, inner); !st) return st;
    out = std::make_shared<Inner>(std::move(inner));
    return {};
  } else if constexpr (doc::IsVector<T>::value) {
    return read_list(c, out);
  } else if constexpr (doc::IsArray<T>::value) {
    return read_fixed(c, out);
  } else if constexpr (doc::IsPair<T>::value) {
    return read_pair(c, out);
  } else if constexpr (doc::IsMap<T>::value) {
    return read_map(c, out);
  } else if constexpr (IsTagged<T> || requires { ReadTagged<T>::key; }) {
    return read_tagged(c, out, tag_info<T>());
  } else if constexpr (ReadRecord<T>) {
    return read_record(c, out, record_name<T>());
  } else {
    static_assert(sizeof(T) == 0, "no native reading for this type");
  }
}

template <class C, class T>
Status read_value(C& c, T& out) {
  if constexpr (kEntry<T>)
    return read_entry(c, out);
  else
    return read_value_here(c, out);
}

}  // namespace inkwright::native::read
