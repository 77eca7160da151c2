// Field lists of model records: each record names its fields once, and equality,
// overlay, emptiness tests and the native JSON writers and readers walk that list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

#include <doc/block_list.h>

namespace inkwright::doc {

template <class T>
bool value_eq(const T& a, const T& b);

/// A value held in its own heap allocation, with the interface of std::optional:
/// empty means unset, copies are deep and equality compares content.
template <class T>
class Box {
 public:
  Box() = default;
  Box(std::nullopt_t) {}
  Box(T value) : m_ptr(std::make_unique<T>(std::move(value))) {}
  Box(const Box& other) : m_ptr(other.m_ptr ? std::make_unique<T>(*other.m_ptr) : nullptr) {}
  Box(Box&&) noexcept = default;
  ~Box() = default;
  Box& operator=(const Box& other) {
    if (this != &other) m_ptr = other.m_ptr ? std::make_unique<T>(*other.m_ptr) : nullptr;
    return *this;
  }
  Box& operator=(Box&&) noexcept = default;
  Box& operator=(T value) {
    m_ptr = std::make_unique<T>(std::move(value));
    return *this;
  }
  Box& operator=(std::nullopt_t) {
    m_ptr.reset();
    return *this;
  }

  [[nodiscard]] bool has_value() const { return m_ptr != nullptr; }
  explicit operator bool() const { return m_ptr != nullptr; }
  T& operator*() { return *m_ptr; }
  const T& operator*() const { return *m_ptr; }
  T* operator->() { return m_ptr.get(); }
  const T* operator->() const { return m_ptr.get(); }
  /// Checked access: throws std::bad_optional_access when empty.
  T& value() {
    if (!m_ptr) throw std::bad_optional_access();
    return *m_ptr;
  }
  const T& value() const {
    if (!m_ptr) throw std::bad_optional_access();
    return *m_ptr;
  }
  T* get() { return m_ptr.get(); }
  const T* get() const { return m_ptr.get(); }
  void reset() { m_ptr.reset(); }
  /// Equal when both are empty, or both hold equal content (model equality).
  friend bool operator==(const Box& a, const Box& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a.has_value() || value_eq(*a, *b);
  }
  friend bool operator==(const Box& a, std::nullopt_t) { return !a.has_value(); }
  template <class... Args>
  T& emplace(Args&&... args) {
    m_ptr = std::make_unique<T>(std::forward<Args>(args)...);
    return *m_ptr;
  }

 private:
  std::unique_ptr<T> m_ptr;
};

/// Per-field rules. Overlay rules say how a set field of an upper layer lands on
/// the base; the Json rules say when the native writer leaves a key out (without
/// one, the key is always written, an unset value as null).
enum FieldFlag : std::uint32_t {
  kFieldPlain = 0,
  kNoOverlay = 1u << 0,       ///< the overlay never takes this field from the upper layer
  kOverlayMembers = 1u << 1,  ///< a boxed record merged member by member (base created empty first)
  kNoDiff = 1u << 2,          ///< left alone by the "minus a base" diff
  kJsonOmitUnset = 1u << 8,   ///< key left out when the value is unset
  kJsonOmitFalse = 1u << 9,   ///< key left out when false
  kJsonOmitZero = 1u << 10,   ///< key left out when the number is 0
  kJsonOmitDefault = 1u << 11,///< key left out when the value equals a default-constructed one
  kJsonOmitEmpty = 1u << 12,  ///< key left out when the record or container has nothing set/held
};

/// One field of a record: its JSON key, the member, and its rules (also as a
/// compile-time constant, so walks can choose code per field).
template <class T, class M, std::uint32_t Flags>
struct Field {
  std::string_view name;  ///< JSON key of the native format
  M T::*member;
  std::uint32_t flags;
  using Record = T;
  using Member = M;
  static constexpr std::uint32_t kFlags = Flags;
};

/// The field list of a record: a flat aggregate of its fields, cheaper to
/// compile than a tuple (every record header carries one, and a tuple's
/// constructors and accessors cost every file that includes the model).
template <std::size_t I, class F>
struct FieldSlot {
  F f;
};
template <class Seq, class... Fs>
struct FieldSlots;
template <std::size_t... I, class... Fs>
struct FieldSlots<std::index_sequence<I...>, Fs...> : FieldSlot<I, Fs>... {
  constexpr explicit FieldSlots(Fs... fs) : FieldSlot<I, Fs>{fs}... {}
  /// fn(field...) over the fields in declaration order.
  template <class Fn>
  constexpr decltype(auto) apply(Fn&& fn) const {
    return fn(static_cast<const FieldSlot<I, Fs>&>(*this).f...);
  }
};
template <class... Fs>
struct FieldList : FieldSlots<std::index_sequence_for<Fs...>, Fs...> {
  using FieldSlots<std::index_sequence_for<Fs...>, Fs...>::FieldSlots;
  static constexpr std::size_t size = sizeof...(Fs);
};
template <class... Fs>
FieldList(Fs...) -> FieldList<Fs...>;

namespace detail {
template <std::size_t I, class F>
constexpr const F& field_slot(const FieldSlot<I, F>& slot) {
  return slot.f;
}
}  // namespace detail

/// fn(field...) over a field list, in the argument order of std::apply.
template <class Fn, class List>
constexpr decltype(auto) apply_fields(Fn&& fn, const List& list) {
  return list.apply(fn);
}

/// The I-th field of a field list.
template <std::size_t I, class List>
constexpr const auto& field_at(const List& list) {
  return detail::field_slot<I>(list);
}

/// Records whose own type appears inside a member (a boxed earlier copy) call this
/// qualified, as `doc::field`, so that the argument-dependent lookup does not ask
/// for the record before it is complete.
template <std::uint32_t Flags = kFieldPlain, class T, class M>
constexpr Field<T, M, Flags> field(std::string_view name, M T::*member) {
  return Field<T, M, Flags>{name, member, Flags};
}

template <class T>
concept HasFields = requires { T::fields; };

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsOptional<Box<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
// Story lists read like a vector of block pointers.
template <> struct IsVector<BlockList> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T> struct IsVariant : std::false_type {};
template <class... Ts> struct IsVariant<std::variant<Ts...>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsPair : std::false_type {};
template <class A, class B> struct IsPair<std::pair<A, B>> : std::true_type {};

/// Calls f(field) for every field of record type T, in declaration order; stops
/// early when f returns false (f may also return void).
template <HasFields T, class F>
constexpr bool for_each_field(F&& f) {
  return T::fields.apply(
      [&](const auto&... fs) {
        bool go = true;
        [[maybe_unused]] auto one = [&](const auto& fd) {
          if (!go) return;
          if constexpr (std::is_void_v<decltype(f(fd))>) {
            f(fd);
          } else {
            go = static_cast<bool>(f(fd));
          }
        };
        (one(fs), ...);
        return go;
      });
}

/// Model equality: field by field in declaration order, floats by IEEE value (a NaN
/// is never equal), unset equal only to unset, boxed values by content, lists
/// element by element, variants by tag and then member.

namespace detail {
template <class T>
bool record_eq(const T& a, const T& b) {
  return for_each_field<T>([&](const auto& fd) { return value_eq(a.*(fd.member), b.*(fd.member)); });
}
}  // namespace detail

template <class T>
bool value_eq(const T& a, const T& b) {
  if constexpr (HasFields<T>) {
    return detail::record_eq(a, b);
  } else if constexpr (IsOptional<T>::value) {
    if (a.has_value() != b.has_value()) return false;
    return !a.has_value() || value_eq(*a, *b);
  } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!value_eq(a[i], b[i])) return false;
    return true;
  } else if constexpr (IsMap<T>::value) {
    if (a.size() != b.size()) return false;
    auto ib = b.begin();
    for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib)
      if (!value_eq(ia->first, ib->first) || !value_eq(ia->second, ib->second)) return false;
    return true;
  } else if constexpr (IsPair<T>::value) {
    return value_eq(a.first, b.first) && value_eq(a.second, b.second);
  } else if constexpr (IsVariant<T>::value) {
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& av) {
          using V = std::decay_t<decltype(av)>;
          return value_eq(av, std::get<V>(b));
        },
        a);
  } else {
    return a == b;
  }
}

/// True when every field of a record of all-optional fields is unset.
template <HasFields T>
bool record_is_empty(const T& r) {
  return for_each_field<T>([&](const auto& fd) { return !(r.*(fd.member)).has_value(); });
}

/// The overlay of layered formatting: every field set in `upper` replaces the
/// base's (as a whole, or member by member for kOverlayMembers); fields flagged
/// kNoOverlay are never taken; unset fields of `upper` change nothing.
template <HasFields T>
void record_overlay(T& base, const T& upper) {
  for_each_field<T>([&](const auto& fd) {
    using F = std::decay_t<decltype(fd)>;
    if constexpr (!(F::kFlags & kNoOverlay)) {
      const auto& up = upper.*(fd.member);
      if (!up.has_value()) return;
      auto& dst = base.*(fd.member);
      if constexpr ((F::kFlags & kOverlayMembers) != 0) {
        if (!dst.has_value()) dst.emplace();
        record_overlay(*dst, *up);
      } else {
        dst = up;
      }
    }
  });
}

/// Enumerations list their names (JSON forms) through an ADL function
/// `enum_names(E)` returning the names indexed by value.
template <class E>
std::string_view enum_name(E e) {
  auto names = enum_names(E{});
  auto i = static_cast<std::size_t>(e);
  return i < names.size() ? names[i] : std::string_view{};
}

/// The value whose name equals `name` exactly, or nothing.
template <class E>
std::optional<E> enum_from_name(std::string_view name) {
  auto names = enum_names(E{});
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace inkwright::doc
