// Shared, immutable payloads of the document model: copies of a document share
// them, a change builds a new record, and equality compares content.
#pragma once

#include <memory>
#include <utility>

namespace inkwright::doc {

/// Handle to an immutable record held by several documents at once. Copying
/// the handle shares the record; two handles are equal when both are empty or
/// both hold equal records (identity does not matter).
template <typename T>
class Shared {
public:
  Shared() = default;
  Shared(T value) : m_ptr(std::make_shared<const T>(std::move(value))) {}
  explicit Shared(std::shared_ptr<const T> ptr) : m_ptr(std::move(ptr)) {}

  [[nodiscard]] const T& operator*() const { return *m_ptr; }
  [[nodiscard]] const T* operator->() const { return m_ptr.get(); }
  [[nodiscard]] const T* get() const { return m_ptr.get(); }
  [[nodiscard]] explicit operator bool() const { return m_ptr != nullptr; }
  [[nodiscard]] const std::shared_ptr<const T>& ptr() const { return m_ptr; }
  [[nodiscard]] long use_count() const { return m_ptr.use_count(); }

  friend bool operator==(const Shared& a, const Shared& b) {
    // By content even for one record held twice: a NaN inside never equals.
    if (!a.m_ptr || !b.m_ptr) return !a.m_ptr && !b.m_ptr;
    return *a.m_ptr == *b.m_ptr;
  }

private:
  std::shared_ptr<const T> m_ptr;
};

}  // namespace inkwright::doc
