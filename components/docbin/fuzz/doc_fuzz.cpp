// libFuzzer entry: any bytes through the Word 97-2003 reader, with and
// without a password. Every failure must be a value.
#include <cstddef>
#include <cstdint>
#include <span>

#include <string>

#include <docbin/reader.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  (void)inkwright::docbin::is_encrypted_doc(bytes);
  auto read = inkwright::docbin::read_doc(bytes, std::nullopt);
  if (!read && read.error().kind == inkwright::docbin::DocError::Kind::PasswordRequired) {
    (void)inkwright::docbin::read_doc(bytes, "password");
  }
  return 0;
}

#ifdef DOCBIN_FUZZ_NO_LOGGER
// The fuzz build leaves the logger out: warnings go nowhere.
namespace inkwright::docbin::detail {
void warn_media(const std::string&) {}
}  // namespace inkwright::docbin::detail
#endif
