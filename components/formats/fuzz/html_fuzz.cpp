// Fuzz entry: arbitrary bytes as an HTML file. The page read must export as
// HTML and that HTML must read again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <formats/html.h>
#include <formats/plain_text.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace inkwright;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto document = formats::html_import(formats::html_decode_charset(bytes));
  (void)formats::text_export(document);
  const auto again = formats::html_import(formats::html_export(document));
  (void)formats::text_export(again);
  return 0;
}
