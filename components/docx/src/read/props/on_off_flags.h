// Tables of on/off elements (w:b, w:keepNext, ...) and the property each sets,
// shared by the paragraph and run property readers.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "docx/ooxml_values.h"
#include "docx/xml.h"

namespace inkwright::docx {

template <class Props>
struct OnOffFlag {
  std::string_view name;
  std::optional<bool> Props::*field;
};

/// Sets the property that `element` names in `flags`; false when it names none.
template <class Props, std::size_t N>
bool read_on_off_flag(const OnOffFlag<Props> (&flags)[N], const XmlElement& element, Props& props) {
  for (const auto& f : flags) {
    if (f.name == element.name) {
      props.*(f.field) = ooxml_on_off(element);
      return true;
    }
  }
  return false;
}

}  // namespace inkwright::docx
