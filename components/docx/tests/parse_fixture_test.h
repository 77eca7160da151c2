// Parses the XML fixtures of the reader tests.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "docx/xml.h"

namespace inkwright::docx::testing {

/// The root element of `xml`; a failed test and an empty element when the
/// fixture does not parse.
inline XmlElement parse_fixture(std::string_view xml) {
  auto root = xml_parse(xml);
  EXPECT_TRUE(root.has_value()) << xml;
  return root ? std::move(*root) : XmlElement{};
}

}  // namespace inkwright::docx::testing
