// The package read from a zip container, with its limits as parameters so the
// boundaries can be exercised without half-gigabyte inputs.
#pragma once

#include "docx/zip.h"

namespace inkwright::docx::detail {

struct ZipLimits {
  std::size_t max_entries = kZipMaxEntries;
  std::uint64_t max_part = kZipMaxPartSize;
  std::uint64_t max_total = kZipMaxTotalSize;
  std::uint64_t max_reserve = kZipMaxReserve;
};

[[nodiscard]] std::expected<PartMap, DocxError> read_zip_parts_with(std::span<const std::uint8_t> bytes,
                                                                    const ZipLimits& limits);

}  // namespace inkwright::docx::detail
