// WOFF 2.0 through the system's decoder library; the bounds are ours.
#include <woff2/decode.h>
#include <woff2/output.h>

#include "user/woff.h"

namespace inkwright::fonts::detail {

std::expected<std::vector<std::uint8_t>, WoffFailure> decode_woff2(std::span<const std::uint8_t> data) {
  // The header's total size is what the library would reserve: refuse a
  // bomb before it allocates.
  const std::size_t announced = woff2::ComputeWOFF2FinalSize(data.data(), data.size());
  if (announced == 0) return std::unexpected(WoffFailure{WoffFailure::Kind::Damaged, 0});
  if (announced > kMaxDecodedFontBytes)
    return std::unexpected(WoffFailure{WoffFailure::Kind::TooLarge, announced});
  std::string out;
  woff2::WOFF2StringOut sink(&out);
  sink.SetMaxSize(kMaxDecodedFontBytes);
  if (!woff2::ConvertWOFF2ToTTF(data.data(), data.size(), &sink))
    return std::unexpected(WoffFailure{WoffFailure::Kind::Damaged, 0});
  out.resize(sink.Size());
  return std::vector<std::uint8_t>(out.begin(), out.end());
}

}  // namespace inkwright::fonts::detail
