// Fuzz entry: arbitrary bytes as a native JSON document, read on the slice
// road and, wrapped in a snapshot, on the stream road. Whatever one road reads
// the other must read alike, and a document read must write and read back
// unchanged.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include <native/native_json.h>
#include <native/native_read.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace inkwright;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto document = native::read_document_json(bytes);

  std::string envelope =
      R"({"version":1,"info":{"id":"0123456789abcdef0123456789abcdef","name":"n","savedAt":"s"},)"
      R"("generation":1,"document":)";
  envelope.append(bytes);
  envelope += "}";
  std::istringstream in(envelope);
  // A small buffer makes values straddle refills.
  auto snapshot = native::read_snapshot_json(base::JsonStreamSource::from_istream(in, 61));
  if (!document) return 0;
  if (!snapshot || !(snapshot->document == *document)) __builtin_trap();

  const std::string written = native::docjson_document_compact_text(*document);
  auto again = native::read_document_json(written);
  if (!again || !(*again == *document)) __builtin_trap();
  if (native::docjson_document_compact_text(*again) != written) __builtin_trap();
  return 0;
}
