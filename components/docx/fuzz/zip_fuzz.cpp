// Fuzz entry: arbitrary bytes as a zip container, then every part as XML.
#include <cstddef>
#include <cstdint>

#include "docx/xml.h"
#include "docx/zip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    inkwright::docx::set_warning_sink([](std::string_view, std::string_view) {});
    return true;
  }();
  (void)quiet;
  auto parts = inkwright::docx::read_zip_parts(std::span(data, size));
  if (!parts) return 0;
  for (const auto& [name, bytes] : *parts) {
    auto root = inkwright::docx::xml_parse(std::span<const std::uint8_t>(*bytes));
    (void)root;
  }
  return 0;
}
