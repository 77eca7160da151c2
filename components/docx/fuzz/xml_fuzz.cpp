// Fuzz entry: arbitrary bytes as an XML document, through the tree parser,
// the strict pull reader and the serialisers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "docx/xml.h"
#include "docx/xml_reader.h"
#include "docx/xml_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace inkwright::docx;
  auto root = xml_parse(std::span(data, size));
  if (root) {
    std::string out;
    xml_write_element(*root, out);
    xml_write_element_raw(*root, out);
    (void)xml_all_text(*root);
    (void)xml_find_descendant(*root, "w:p");
    // What the writer produces is escaped text that parses again.
    std::string text = xml_escape(xml_all_text(*root));
    auto again = xml_parse("<a>" + text + "</a>");
    if (!again) __builtin_trap();
  }
  std::string storage;
  XmlPullReader reader(xml_decode_input(std::span(data, size), storage), XmlStrictness::Strict);
  for (int i = 0; i < 1'000'000; ++i) {
    auto event = reader.next();
    if (!event || event->kind == XmlEventKind::EndOfInput) break;
    if (event->kind == XmlEventKind::StartTag || event->kind == XmlEventKind::EmptyTag) {
      for (const auto& attr : reader.attributes()) (void)xml_normalize_attr_value(attr.value);
      (void)reader.resolve("w");
    }
  }
  return 0;
}
