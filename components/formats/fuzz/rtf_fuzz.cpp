// Fuzz entry: arbitrary bytes as RTF. A document read must export as RTF and
// that RTF must read again; plain text of both must come out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <formats/plain_text.h>
#include <formats/rtf.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace inkwright;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto document = formats::rtf_import(bytes);
  if (!document) return 0;
  (void)formats::text_export(*document);
  auto again = formats::rtf_import(formats::rtf_export(*document));
  if (!again) __builtin_trap();
  (void)formats::text_export(*again);
  return 0;
}
