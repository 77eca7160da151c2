// A tracked formatting change: the revision that made it and the complete
// property record as it was before.
#pragma once

#include <cstdint>
#include <tuple>

#include <doc/record_fields.h>

namespace inkwright::doc {

template <class T>
struct PropChange {
  std::uint32_t rev = 0;  ///< index of the change's Revision in the document's list
  T old{};
  static constexpr auto fields =
      FieldList{doc::field("rev", &PropChange::rev), doc::field("old", &PropChange::old)};
  friend bool operator==(const PropChange& a, const PropChange& b) { return value_eq(a, b); }
};

}  // namespace inkwright::doc
