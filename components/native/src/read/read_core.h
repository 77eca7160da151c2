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

/// Kept out of line: every record's and every field's reader stays a function
/// of its own, so no function grows with the size of the records it reads
/// (optimised and instrumented builds spend time superlinear in a function's
/// size).
#define INKWRIGHT_READ_OUTLINE [[gnu::noinline]]

namespace inkwright::native::read {

using base::JsonPeek;
using base::JsonReadError;
using Status = std::expected<void, JsonReadError>;

// ---------------------------------------------------------------------------
// Roads

/// What differs between the two text roads; everything else is shared.
struct RoadRules {
  /// Put before the base64 decoder's message when a byte buffer's text does
  /// not decode: `.json` files name the cause, snapshots pass the decoder's
  /// text on alone.
  std::string_view base64_prefix;
};

template <class Src>
struct Road;
template <>
struct Road<base::JsonSliceSource> {
  static constexpr RoadRules rules{"bytes are not valid base64: "};
};
template <>
struct Road<base::JsonStreamSource> {
  static constexpr RoadRules rules{""};
};

/// The state of one read: the pull reader and the scratch texts that keys and
/// strings are decoded into.
template <class Src>
struct Ctx {
  using Source = Src;
  static constexpr RoadRules kRoad = Road<Src>::rules;

  explicit Ctx(Src src, std::uint8_t depth = base::BasicJsonReader<Src>::kDefaultDepth)
      : json(std::move(src), depth) {}

  base::BasicJsonReader<Src> json;
  std::string key;   ///< the key being matched; valid until the next key
  std::string text;  ///< the string being read; valid until the next string
};

using SliceCtx = Ctx<base::JsonSliceSource>;
using StreamCtx = Ctx<base::JsonStreamSource>;

// ---------------------------------------------------------------------------
// Errors

inline std::unexpected<JsonReadError> fail(JsonReadError e) { return std::unexpected(std::move(e)); }

template <class C>
std::unexpected<JsonReadError> fail_here(C& c, std::string message) {
  return fail(c.json.error_here(std::move(message)));
}

/// The invalid-type error for the value at the reader's position (read for
/// its description; at the end of the input the end-of-input error instead).
template <class C>
std::unexpected<JsonReadError> fail_type(C& c, std::string_view what) {
  auto found = c.json.read_found();
  if (!found) return fail(std::move(found.error()));
  return fail_here(c, base::json_invalid_type(*found, what));
}

template <class C>
std::unexpected<JsonReadError> fail_eof_value(C& c) {
  return fail(c.json.error_at_end("EOF while parsing a value"));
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
inline constexpr std::size_t kReadCount = std::tuple_size_v<std::decay_t<decltype(read_fields<T>())>>;

template <class T, std::size_t... I>
constexpr auto keys_of(std::index_sequence<I...>) {
  return std::array<std::string_view, sizeof...(I)>{std::get<I>(read_fields<T>()).name...};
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
/// The text of a record in compact JSON with the member `first` moved to the
/// front (the other members keep their order, repeats included); objects
/// inside list the keys that name tagged variants first.
[[nodiscard]] std::string members_text(const std::vector<std::pair<std::string, base::JsonValue>>& members,
                                       std::size_t first);

// ---------------------------------------------------------------------------
// Scalars

template <class C>
Status read_bool(C& c, bool& out) {
  auto p = c.json.peek_value();
  if (p != JsonPeek::True && p != JsonPeek::False) return fail_type(c, "a boolean");
  auto b = c.json.read_bool();
  if (!b) return fail(std::move(b.error()));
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
  if (!n) return fail(std::move(n.error()));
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
  if (!n) return fail(std::move(n.error()));
  const F v = static_cast<F>(n->f);
  if (!std::isfinite(v)) return fail_here(c, "number out of range");
  out = v;
  return {};
}

template <class C>
Status read_string(C& c, std::string& out) {
  if (c.json.peek_value() != JsonPeek::String) return fail_type(c, "a string");
  auto s = c.json.read_string(c.text);
  if (!s) return fail(std::move(s.error()));
  out.assign(*s);
  return {};
}

// ---------------------------------------------------------------------------
// Names

template <class E>
constexpr std::span<const std::string_view> enum_names_of() {
  if constexpr (HasNames<E>)
    return Names<E>::names;
  else
    return enum_names(E{});  // found beside the enumeration
}

/// A name matched against an enumeration's names (and its aliases); the
/// unknown-variant error otherwise, standing where reading stopped.
template <class E, class C>
std::expected<E, JsonReadError> match_enum(C& c, std::string_view text) {
  if (auto i = match_name(enum_names_of<E>(), text)) return static_cast<E>(*i);
  if constexpr (requires { EnumAliases<E>::aliases; }) {
    for (const auto& [alias, value] : EnumAliases<E>::aliases)
      if (alias == text) return value;
    return fail_here(c, base::json_unknown_variant(text, EnumAliases<E>::expected));
  } else {
    return fail_here(c, base::json_unknown_variant(text, enum_names_of<E>()));
  }
}

/// A name given as a string or as an object whose one key is the name and
/// whose value is null; anything else is not a value here ("expected value").
template <class C, class Match>
Status read_name_form(C& c, Match&& match) {
  switch (c.json.peek_value()) {
    case JsonPeek::End: return fail_eof_value(c);
    case JsonPeek::String: {
      auto s = c.json.read_string(c.text);
      if (!s) return fail(std::move(s.error()));
      return match(*s);
    }
    case JsonPeek::Object: {
      if (auto open = c.json.begin_object(); !open) return open;
      const int next = c.json.skip_ws();
      if (next == '}') return fail(c.json.error_at_next("expected value"));
      auto more = c.json.object_step(true);
      if (!more) return fail(std::move(more.error()));
      auto key = c.json.read_key(c.key);
      if (!key) return fail(std::move(key.error()));
      if (auto m = match(*key); !m) return m;
      if (c.json.peek_value() == JsonPeek::Null) {
        if (auto n = c.json.read_null(); !n) return n;
      } else {
        return fail_type(c, "unit");
      }
      const int close = c.json.skip_ws();
      if (close == -1) return fail(c.json.error_at_end("EOF while parsing an object"));
      if (close != '}') return fail(c.json.error_at_next("expected value"));
      c.json.bump();
      c.json.leave_level();
      return {};
    }
    default: return fail(c.json.error_at_next("expected value"));
  }
}

template <class C, class E>
Status read_enum(C& c, E& out) {
  return read_name_form(c, [&](std::string_view text) -> Status {
    auto e = match_enum<E>(c, text);
    if (!e) return fail(std::move(e.error()));
    out = *e;
    return {};
  });
}

/// A name stored as its position in a table of names.
template <class C, class I, std::size_t N>
Status read_name_index(C& c, I& out, const std::array<std::string_view, N>& names) {
  return read_name_form(c, [&](std::string_view text) -> Status {
    auto i = match_name(names, text);
    if (!i) return fail_here(c, base::json_unknown_variant(text, names));
    out = static_cast<I>(*i);
    return {};
  });
}

/// The tag of a tagged record: a string naming a variant.
template <class C>
std::expected<std::size_t, JsonReadError> read_tag(C& c, std::span<const std::string_view> names) {
  if (c.json.peek_value() != JsonPeek::String) return fail_type(c, "variant identifier");
  auto s = c.json.read_string(c.text);
  if (!s) return fail(std::move(s.error()));
  if (auto i = match_name(names, *s)) return *i;
  return fail_here(c, base::json_unknown_variant(*s, names));
}

// ---------------------------------------------------------------------------
// The value walk

template <class C, class T>
Status read_value(C& c, T& out);
template <class C, class T>
Status read_value_here(C& c, T& out);

template <class T> struct IsSharedBox : std::false_type {};
template <class T> struct IsSharedBox<doc::Shared<T>> : std::true_type { using Inner = T; };

template <class C, class V>
Status read_list(C& c, V& out) {
  if (c.json.peek_value() != JsonPeek::Array) return fail_type(c, "a sequence");
  if (auto open = c.json.begin_array(); !open) return open;
  V result;
  for (bool first = true;; first = false) {
    auto more = c.json.array_step(first);
    if (!more) return fail(std::move(more.error()));
    if (!*more) break;
    typename V::value_type element{};
    if (auto st = read_value(c, element); !st) return st;
    result.push_back(std::move(element));
  }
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
  if (auto open = c.json.begin_array(); !open) return open;
  std::array<T, N> result{};
  for (std::size_t i = 0; i < N; ++i) {
    auto more = c.json.array_step(i == 0);
    if (!more) return fail(std::move(more.error()));
    if (!*more) return fail_here(c, base::json_invalid_length(i, kExpect));
    if (auto st = read_value(c, result[i]); !st) return st;
  }
  if (auto end = c.json.array_end(); !end) return end;
  out = std::move(result);
  return {};
}

template <class C, class A, class B>
Status read_pair(C& c, std::pair<A, B>& out) {
  static constexpr std::string_view kExpect = "a tuple of size 2";
  if (c.json.peek_value() != JsonPeek::Array) return fail_type(c, kExpect);
  if (auto open = c.json.begin_array(); !open) return open;
  std::pair<A, B> result{};
  auto more = c.json.array_step(true);
  if (!more) return fail(std::move(more.error()));
  if (!*more) return fail_here(c, base::json_invalid_length(0, kExpect));
  if (auto st = read_value(c, result.first); !st) return st;
  more = c.json.array_step(false);
  if (!more) return fail(std::move(more.error()));
  if (!*more) return fail_here(c, base::json_invalid_length(1, kExpect));
  if (auto st = read_value(c, result.second); !st) return st;
  if (auto end = c.json.array_end(); !end) return end;
  out = std::move(result);
  return {};
}

/// A pair kept as a two-element array ("an array of length 2"), optional or not.
template <class C, class P>
Status read_pair_as_array(C& c, P& out) {
  if constexpr (doc::IsOptional<P>::value) {
    if (c.json.peek_value() == JsonPeek::Null) {
      if (auto n = c.json.read_null(); !n) return n;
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
  if (!n) return fail(std::move(n.error()));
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
  if (auto open = c.json.begin_object(); !open) return open;
  std::map<K, V, Cmp, Al> result;
  for (bool first = true;; first = false) {
    auto more = c.json.object_step(first);
    if (!more) return fail(std::move(more.error()));
    if (!*more) break;
    K key{};
    if constexpr (std::is_integral_v<K>) {
      if (auto st = read_numeric_key(c, key); !st) return st;
    } else {
      auto text = c.json.read_key(c.key);
      if (!text) return fail(std::move(text.error()));
      if constexpr (std::is_enum_v<K>) {
        auto e = match_enum<K>(c, *text);
        if (!e) return fail(std::move(e.error()));
        key = *e;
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
  constexpr auto f = std::get<I>(read_fields<T>());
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
extern template Status read_elements_of(SliceCtx&, void*, const RecordTable<SliceCtx>&, RecordName, bool);
extern template Status read_elements_of(StreamCtx&, void*, const RecordTable<StreamCtx>&, RecordName, bool);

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

/// One record in object or array form; absent fields take the record default.
template <class T, class C>
Status read_record(C& c, T& out, RecordName name) {
  switch (c.json.peek_value()) {
    case JsonPeek::Object:
      if (auto open = c.json.begin_object(); !open) return open;
      out = make_default<T>();
      return read_members(c, out, true);
    case JsonPeek::Array:
      if (auto open = c.json.begin_array(); !open) return open;
      out = make_default<T>();
      return read_elements(c, out, name, true);
    case JsonPeek::End: return fail_eof_value(c);
    default: return fail_type(c, name.expectation());
  }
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

/// Sets the variant to its alternative I, holding the alternative's record
/// default, and reads its fields: the rest of an object (after the tag's
/// member) or of an array (after the tag).
template <class V, std::size_t I, class C>
INKWRIGHT_READ_OUTLINE Status read_alternative(C& c, V& out, const TagInfo& info, bool object_form) {
  using Alt = std::variant_alternative_t<I, V>;
  Alt& alt = out.template emplace<I>(make_default<Alt>());
  if (object_form) return read_members(c, alt, false, info.key);
  return read_elements(c, alt, variant_name(info, I), false);
}
template <class V, class C, std::size_t... I>
constexpr auto alternative_fns(std::index_sequence<I...>) {
  using Fn = Status (*)(C&, V&, const TagInfo&, bool);
  return std::array<Fn, sizeof...(I)>{&read_alternative<V, I, C>...};
}
template <class V, class C>
inline constexpr auto kAlternativeFns = alternative_fns<V, C>(std::make_index_sequence<std::variant_size_v<V>>{});

template <class C, class V>
Status read_tagged(C& c, V& out, const TagInfo& info);

/// A tagged record whose tag did not come first: its members were gathered
/// whole, and are read again from their text with the tag in front. Errors of
/// that second read stand where the record ended.
template <class C, class V>
Status read_tagged_again(C& c, V& out, const TagInfo& info,
                         const std::vector<std::pair<std::string, base::JsonValue>>& members, std::size_t tag) {
  const std::string text = members_text(members, tag);
  SliceCtx again(base::JsonSliceSource(text), c.json.remaining_depth());
  auto st = read_tagged(again, out, info);
  if (!st) {
    JsonReadError e = std::move(st.error());
    e.line = c.json.line();
    e.column = c.json.column();
    return fail(std::move(e));
  }
  return {};
}

/// A record whose variant is named by a key inside it: the tag first in the
/// object (as written) is read straight through; elsewhere, the object is
/// gathered and read again. In array form the tag is the first element.
template <class C, class V>
INKWRIGHT_READ_OUTLINE Status read_tagged(C& c, V& out, const TagInfo& info) {
  switch (c.json.peek_value()) {
    case JsonPeek::Object: {
      if (auto open = c.json.begin_object(); !open) return open;
      auto more = c.json.object_step(true);
      if (!more) return fail(std::move(more.error()));
      if (!*more) return fail_here(c, base::json_missing_field(info.key));
      auto key = c.json.read_key(c.key);
      if (!key) return fail(std::move(key.error()));
      if (*key == info.key) {
        auto tag = read_tag(c, info.tags);
        if (!tag) return fail(std::move(tag.error()));
        return kAlternativeFns<V, C>.at(*tag)(c, out, info, true);
      }
      std::vector<std::pair<std::string, base::JsonValue>> members;
      std::optional<std::size_t> tag;
      members.emplace_back(std::string(*key), base::JsonValue{});
      auto value = c.json.read_value();
      if (!value) return fail(std::move(value.error()));
      members.back().second = std::move(*value);
      for (;;) {
        more = c.json.object_step(false);
        if (!more) return fail(std::move(more.error()));
        if (!*more) break;
        key = c.json.read_key(c.key);
        if (!key) return fail(std::move(key.error()));
        if (*key == info.key) {
          if (tag) return fail_here(c, base::json_duplicate_field(info.key));
          tag = members.size();
        }
        members.emplace_back(std::string(*key), base::JsonValue{});
        value = c.json.read_value();
        if (!value) return fail(std::move(value.error()));
        members.back().second = std::move(*value);
      }
      if (!tag) return fail_here(c, base::json_missing_field(info.key));
      return read_tagged_again(c, out, info, members, *tag);
    }
    case JsonPeek::Array: {
      if (auto open = c.json.begin_array(); !open) return open;
      auto more = c.json.array_step(true);
      if (!more) return fail(std::move(more.error()));
      if (!*more) return fail_here(c, base::json_missing_field(info.key));
      auto tag = read_tag(c, info.tags);
      if (!tag) return fail(std::move(tag.error()));
      return kAlternativeFns<V, C>.at(*tag)(c, out, info, false);
    }
    case JsonPeek::End: return fail_eof_value(c);
    default: return fail_type(c, info.expectation);
  }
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
      if (auto n = c.json.read_null(); !n) return n;
      out.reset();
      return {};
    }
    out.emplace();
    return read_value(c, *out);
  } else if constexpr (IsSharedBox<T>::value) {
    if (c.json.peek_value() == JsonPeek::Null) {
      if (auto n = c.json.read_null(); !n) return n;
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
