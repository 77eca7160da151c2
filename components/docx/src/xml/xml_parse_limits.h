// The tree parse with its limits as parameters, so the boundaries can be
// exercised without millions of elements.
#pragma once

#include "docx/xml.h"

namespace inkwright::docx::detail {

struct XmlLimits {
  std::size_t max_elements = kXmlMaxElements;
  std::size_t max_depth = kXmlMaxDepth;
};

[[nodiscard]] std::expected<XmlElement, DocxError> xml_parse_with(std::span<const std::uint8_t> bytes,
                                                                  std::span<const NsBinding> extra,
                                                                  const XmlLimits& limits);

}  // namespace inkwright::docx::detail
