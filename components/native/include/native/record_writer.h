// One walk over a record's field table that writes it to any output: the
// pretty or compact text writer, or the JSON value builder. Each record is
// described once (its keys in order, when a key is left out, how its value is
// written); the descriptions live in the description headers beside this one.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <doc/record_fields.h>
#include <doc/shared.h>

namespace inkwright::native {

// ---------------------------------------------------------------------------
// Description building blocks

/// A key whose value is computed from the whole record (a value kept in a form
/// the model stores differently, or a test no flag expresses).
template <class W, class O>
struct Computed {
  std::string_view name;
  W write;  ///< void(auto& out, const Record&)
  O omit;   ///< bool(const Record&): true leaves the key out
};
struct NeverOmit {
  template <class R>
  constexpr bool operator()(const R&) const { return false; }
};
template <class W>
constexpr Computed<W, NeverOmit> computed(std::string_view name, W write) {
  return {name, write, NeverOmit{}};
}
template <class W, class O>
constexpr Computed<W, O> computed(std::string_view name, W write, O omit) {
  return {name, write, omit};
}

template <class T> struct IsComputed : std::false_type {};
template <class W, class O> struct IsComputed<Computed<W, O>> : std::true_type {};

/// Field table of a model record that carries none of its own (or whose own
/// keys differ from the native ones): `static constexpr auto fields`.
template <class T> struct Describe;
/// Names of an enumeration, by value: `static constexpr std::array names`.
template <class E> struct Names;
/// A variant written as one object tagged by `key`, the alternative's name
/// first and its fields after it: `key` and `names`.
template <class V> struct Tagged;
/// A value with a hand-written form: `template <class Out> static void write(Out&, const T&)`.
template <class T> struct Special;

template <class T> concept Described = requires { Describe<T>::fields; };
template <class T> concept Record = Described<T> || doc::HasFields<T>;
template <class E> concept HasNames = requires { Names<E>::names; };
template <class V> concept IsTagged = requires { Tagged<V>::key; };
template <class T> concept IsSpecial = requires { Special<T>::kSpecial; };

template <class T>
constexpr const auto& fields_of() {
  if constexpr (Described<T>)
    return Describe<T>::fields;
  else
    return T::fields;
}

template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<doc::Shared<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class E>
std::string_view name_of(E e) {
  if constexpr (HasNames<E>) {
    const auto& names = Names<E>::names;
    auto i = static_cast<std::size_t>(e);
    return i < names.size() ? names[i] : std::string_view{};
  } else {
    return doc::enum_name(e);
  }
}

// ---------------------------------------------------------------------------
// Leave-out tests

template <class T>
bool is_empty_value(const T& v);

template <class R, class F>
bool field_is_empty(const R& rec, const F& f) {
  if constexpr (IsComputed<F>::value)
    return true;
  else
    return is_empty_value(rec.*(f.member));
}

template <class T>
bool is_unset(const T& v) {
  if constexpr (doc::IsOptional<T>::value || IsShared<T>::value || IsSharedPtr<T>::value)
    return !static_cast<bool>(v);
  else
    return false;
}

/// Empty: an unset optional, a container or text of length 0, a false flag, a
/// zero number, or a record of which every field is empty.
template <class T>
bool is_empty_value([[maybe_unused]] const T& v) {
  if constexpr (requires { v.empty(); }) {
    return v.empty();
  } else if constexpr (doc::IsOptional<T>::value || IsShared<T>::value || IsSharedPtr<T>::value) {
    return !static_cast<bool>(v);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    return v == T{};
  } else if constexpr (Record<T>) {
    return fields_of<T>().apply([&](const auto&... fd) { return (field_is_empty(v, fd) && ...); });
  } else {
    return v == T{};
  }
}

template <std::uint32_t Flags, class T>
bool omitted(const T& v) {
  if constexpr ((Flags & doc::kJsonOmitUnset) != 0)
    if (is_unset(v)) return true;
  if constexpr ((Flags & doc::kJsonOmitFalse) != 0)
    if (!v) return true;
  if constexpr ((Flags & doc::kJsonOmitZero) != 0)
    if (v == T{}) return true;
  if constexpr ((Flags & doc::kJsonOmitDefault) != 0)
    if (v == T{}) return true;
  if constexpr ((Flags & doc::kJsonOmitEmpty) != 0)
    if (is_empty_value(v)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// The walk

template <class Out, class T>
void put(Out& out, const T& v);

/// Records whose walk is compiled once per output, in the native component's
/// own files, and reached from everywhere else through a call: inlined into
/// every caller, the whole-document walk took minutes and gigabytes of memory
/// to compile. `put` hands these to `put_walked`; the list and the outputs
/// it is compiled for are in `walked_records.h`.
template <class T>
inline constexpr bool kWalkedOnce = false;

/// Defined (explicitly instantiated) only in the walk files.
template <class Out, class T>
void put_walked(Out& out, const T& v);

/// The walk itself, without the hop to the compiled copy: what the walk
/// files instantiate.
template <class Out, class T>
void put_inline(Out& out, const T& v);

/// Records of this size or more are fetched into the cache one element ahead
/// while a list is written: a document's blocks and runs are large and spread
/// over the heap, and the walk reads nearly every field of each to test it.
inline constexpr std::size_t kPrefetchSize = 256;
template <class T>
void prefetch_record([[maybe_unused]] const T* p) {
#if defined(__GNUC__)
  const char* bytes = reinterpret_cast<const char*>(p);
  for (std::size_t off = 0; off < sizeof(T); off += 64) __builtin_prefetch(bytes + off);
#endif
}

/// Writes a key taken from a field table (never from data).
template <class Out>
[[gnu::always_inline]] inline void field_key(Out& out, std::string_view name) {
  if constexpr (requires { out.field_key(name); })
    out.field_key(name);
  else
    out.key(name);
}

/// True for a record every key of which is left out when unset (the
/// character and paragraph properties): it writes nothing exactly when empty.
template <class F>
constexpr bool leaves_out_when_unset() {
  if constexpr (IsComputed<F>::value)
    return false;
  else
    return (F::kFlags & doc::kJsonOmitUnset) != 0;
}
template <class T>
consteval bool leaves_out_unset_only() {
  if constexpr (!Record<T>) {
    return false;
  } else {
    return ::inkwright::doc::apply_fields(
        [](const auto&... fd) { return (leaves_out_when_unset<std::decay_t<decltype(fd)>>() && ...); },
        fields_of<T>());
  }
}
template <class T>
concept LeavesOutUnsetOnly = leaves_out_unset_only<T>();

template <class T>
inline constexpr std::size_t kFieldCount = std::decay_t<decltype(fields_of<T>())>::size;

// The per-field steps below are forced inline into the walk of their record:
// with dozens of fields per record (the character and paragraph properties)
// a call per field would cost more than the field's own test, and inlined,
// each field's member offset and key are constants.

template <class Out, class T, std::size_t I>
[[gnu::always_inline]] inline void put_set_field(Out& out, const T& rec) {
  constexpr auto f = doc::field_at<I>(fields_of<T>());
  const auto& value = rec.*(f.member);
  if (is_unset(value)) return;
  field_key(out, f.name);
  put(out, value);
}

template <class T, std::size_t... I>
bool all_unset(const T& rec, std::index_sequence<I...>) {
  return (is_unset(rec.*(doc::field_at<I>(fields_of<T>()).member)) && ...);
}

template <class Out, class T, class Open, std::size_t... I>
void put_set_fields(Out& out, const T& rec, Open& open, std::index_sequence<I...> seq) {
  if (all_unset(rec, seq)) return;
  open();
  (put_set_field<Out, T, I>(out, rec), ...);
}

/// Writes the set fields of such a record, calling `open` before the first.
template <class Out, class T, class Open>
void put_fields_opening(Out& out, const T& rec, Open&& open) {
  put_set_fields(out, rec, open, std::make_index_sequence<kFieldCount<T>>{});
}

template <class Out, class T, std::size_t I>
[[gnu::always_inline]] inline void put_field(Out& out, [[maybe_unused]] const T& rec) {
  constexpr auto f = doc::field_at<I>(fields_of<T>());
  using F = std::decay_t<decltype(f)>;
  if constexpr (IsComputed<F>::value) {
    if (f.omit(rec)) return;
    field_key(out, f.name);
    f.write(out, rec);
  } else if constexpr ((F::kFlags & doc::kJsonOmitEmpty) != 0 && LeavesOutUnsetOnly<typename F::Member>) {
    // Empty here means no key of the nested record is written, so one walk
    // both tests and writes it: the key goes out with the first entry.
    bool opened = false;
    put_fields_opening(out, rec.*(f.member), [&] {
      field_key(out, f.name);
      out.begin_object();
      opened = true;
    });
    if (opened) out.end_object();
  } else {
    const auto& value = rec.*(f.member);
    if (omitted<F::kFlags>(value)) return;
    field_key(out, f.name);
    put(out, value);
  }
}

template <class Out, class T, std::size_t... I>
void put_fields_in_order(Out& out, const T& rec, std::index_sequence<I...>) {
  (put_field<Out, T, I>(out, rec), ...);
}

template <class Out, class T>
void put_fields(Out& out, [[maybe_unused]] const T& rec) {
  put_fields_in_order(out, rec, std::make_index_sequence<kFieldCount<T>>{});
}

template <class Out, class T>
void put_record(Out& out, const T& rec) {
  out.begin_object();
  put_fields(out, rec);
  out.end_object();
}

/// Writes a tagged variant's alternative into an object already opened.
template <class Out, class V>
void put_tagged_fields(Out& out, const V& v) {
  field_key(out, Tagged<V>::key);
  out.write_string(Tagged<V>::names.at(v.index()));
  std::visit([&](const auto& alt) { put_fields(out, alt); }, v);
}

template <class Out, class V>
void put_tagged(Out& out, const V& v) {
  out.begin_object();
  put_tagged_fields(out, v);
  out.end_object();
}

/// A single-precision number that is not optional: a non-finite value would
/// be written as null, which no reader takes for a plain number, so it is
/// written as 0 instead.
template <class Out>
void put_plain_f32(Out& out, float v) {
  out.write_f32(std::isfinite(v) ? v : 0.0f);
}

template <class Out, class T>
void put(Out& out, const T& v) {
  if constexpr (kWalkedOnce<T>)
    put_walked(out, v);
  else
    put_inline(out, v);
}

template <class Out, class T>
void put_inline(Out& out, const T& v) {
  if constexpr (IsSpecial<T>) {
    Special<T>::write(out, v);
  } else if constexpr (std::is_same_v<T, bool>) {
    out.write_bool(v);
  } else if constexpr (std::is_enum_v<T>) {
    out.write_string(name_of(v));
  } else if constexpr (std::is_same_v<T, float>) {
    put_plain_f32(out, v);
  } else if constexpr (std::is_same_v<T, double>) {
    out.write_f64(std::isfinite(v) ? v : 0.0);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    out.write_i64(static_cast<std::int64_t>(v));
  } else if constexpr (std::is_integral_v<T>) {
    out.write_u64(static_cast<std::uint64_t>(v));
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
    out.write_string(v);
  } else if constexpr (doc::IsOptional<T>::value) {
    if (!v.has_value()) {
      out.write_null();
    } else {
      using Inner = std::decay_t<decltype(*v)>;
      // A set but non-finite optional number is written as null: it reads back unset.
      if constexpr (std::is_same_v<Inner, float> || std::is_same_v<Inner, double>) {
        if (!std::isfinite(*v)) {
          out.write_null();
          return;
        }
        if constexpr (std::is_same_v<Inner, float>)
          out.write_f32(*v);
        else
          out.write_f64(*v);
      } else {
        put(out, *v);
      }
    }
  } else if constexpr (IsShared<T>::value || IsSharedPtr<T>::value) {
    if (!v)
      out.write_null();
    else
      put(out, *v);
  } else if constexpr (doc::IsVector<T>::value || doc::IsArray<T>::value) {
    out.begin_array();
    const auto end = v.end();
    for (auto it = v.begin(); it != end;) {
      auto next = it;
      ++next;
      if constexpr (IsSharedPtr<std::decay_t<decltype(*it)>>::value) {
        if (out.failed()) break;
        if (next != end) prefetch_record(next->get());
      } else if constexpr (sizeof(*it) >= kPrefetchSize) {
        if (next != end) prefetch_record(&*next);
      }
      put(out, *it);
      it = next;
    }
    out.end_array();
  } else if constexpr (doc::IsPair<T>::value) {
    out.begin_array();
    put(out, v.first);
    put(out, v.second);
    out.end_array();
  } else if constexpr (doc::IsMap<T>::value) {
    out.begin_object();
    [[maybe_unused]] char digits[24];
    for (const auto& [k, value] : v) {
      using K = std::decay_t<decltype(k)>;
      if constexpr (std::is_enum_v<K>)
        out.key(name_of(k));
      else if constexpr (std::is_integral_v<K>)
        out.key(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, k).ptr));
      else
        out.key(k);
      put(out, value);
    }
    out.end_object();
  } else if constexpr (IsTagged<T>) {
    put_tagged(out, v);
  } else if constexpr (Record<T>) {
    put_record(out, v);
  } else {
    static_assert(sizeof(T) == 0, "no native form for this type");
  }
}

}  // namespace inkwright::native
