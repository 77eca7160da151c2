// Equality of model records walked over the same field tables the writers
// use: every written field takes part, so what reads back equal is what was
// written. Floating-point values compare as numbers (a NaN equals nothing).
#pragma once

#include <cstddef>
#include <type_traits>
#include <variant>

#include <doc/block.h>

#include <native/record_writer.h>

namespace inkwright::native {

template <class T>
bool same(const T& a, const T& b);

template <class T>
constexpr bool has_computed_field() {
  if constexpr (!Record<T>) {
    return false;
  } else {
    return ::inkwright::doc::apply_fields([](const auto&... fd) { return (IsComputed<std::decay_t<decltype(fd)>>::value || ...); },
                      fields_of<T>());
  }
}

template <class T>
bool same_fields(const T& a, const T& b) {
  return ::inkwright::doc::apply_fields([&](const auto&... fd) { return (same(a.*(fd.member), b.*(fd.member)) && ...); },
                    fields_of<T>());
}

template <class T>
bool same(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, doc::Block>) {
    return same(a.v, b.v);
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || IsSpecial<T>) {
    return a == b;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return a == b;
  } else if constexpr (doc::IsOptional<T>::value || IsShared<T>::value || IsSharedPtr<T>::value) {
    if (static_cast<bool>(a) != static_cast<bool>(b)) return false;
    return !a || same(*a, *b);  // shared content is compared even when it is the same object
  } else if constexpr (doc::IsVector<T>::value || doc::IsArray<T>::value) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!same(a[i], b[i])) return false;
    return true;
  } else if constexpr (doc::IsMap<T>::value) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (!(ia->first == ib->first) || !same(ia->second, ib->second)) return false;
    return true;
  } else if constexpr (doc::IsPair<T>::value) {
    return same(a.first, b.first) && same(a.second, b.second);
  } else if constexpr (doc::IsVariant<T>::value) {
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& av) {
          using V = std::decay_t<decltype(av)>;
          return same(av, std::get<V>(b));
        },
        a);
  } else if constexpr (Record<T> && !has_computed_field<T>()) {
    return same_fields(a, b);
  } else {
    // Records with computed keys and the wrappers around a variant keep the
    // model's own field-by-field equality.
    return a == b;
  }
}

}  // namespace inkwright::native
