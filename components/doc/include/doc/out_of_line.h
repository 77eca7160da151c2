// Declaring the copy, move and destroy operations of a large record in its
// header and defining them once in the model's library: left implicit, they
// were compiled again, with those of every member, in each file that copies or
// destroys the record.
#pragma once

/// Inside the record: all six operations (the record keeps no aggregate
/// initialisation, which none of these records uses).
#define INKWRIGHT_RECORD_OUT_OF_LINE(T) \
  T();                                  \
  INKWRIGHT_RECORD_COPY_OUT_OF_LINE(T)
/// Inside a record that declares its own constructors: copy, move and destroy.
#define INKWRIGHT_RECORD_COPY_OUT_OF_LINE(T) \
  T(const T&);                               \
  T(T&&) noexcept;                           \
  T& operator=(const T&);                    \
  T& operator=(T&&) noexcept;                \
  ~T()

/// In the model's library, at namespace scope.
#define INKWRIGHT_RECORD_DEFINE(T) \
  T::T() = default;                \
  INKWRIGHT_RECORD_COPY_DEFINE(T)
#define INKWRIGHT_RECORD_COPY_DEFINE(T)          \
  T::T(const T&) = default;                      \
  T::T(T&&) noexcept = default;                  \
  T& T::operator=(const T&) = default;           \
  T& T::operator=(T&&) noexcept = default;       \
  T::~T() = default
