// Zip container → PartMap under the container limits.
#include <algorithm>
#include <limits>

#include "zip/zip_parts.h"

namespace inkwright::docx {

namespace detail {

std::expected<PartMap, DocxError> read_zip_parts_with(std::span<const std::uint8_t> bytes, const ZipLimits& limits) {
  auto archive = ZipArchive::open(bytes);
  if (!archive) return std::unexpected(DocxError::zip_package(std::move(archive.error())));
  const std::size_t n = archive->entry_count();
  if (n > limits.max_entries) return std::unexpected(DocxError::limit_exceeded(std::to_string(n) + " zip entries"));

  PartMap parts;
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t room = total >= limits.max_total ? 0 : limits.max_total - total;
    const std::uint64_t limit = std::min(limits.max_part, room);
    auto entry = archive->entry(i);
    if (!entry) {
      docx_warn(kLogPackage, "docx: skipping unreadable zip entry " + std::to_string(i) + ": " + entry.error());
      continue;
    }
    const std::string& raw = entry->name;
    if (!raw.empty() && (raw.back() == '/' || raw.back() == '\\')) continue;

    // Entry names are kept only in a form that cannot escape the package when
    // the parts are written back.
    auto name = normalize_part_name(raw);
    if (!name) {
      docx_warn(kLogPackage, "docx: skipping zip entry " + std::to_string(i) + ": part name \"" + raw +
                                 "\" leaves the package");
      continue;
    }
    if (entry->uncompressed_size > limits.max_part) {
      return std::unexpected(DocxError::limit_exceeded("part " + *name + " declares " +
                                                       std::to_string(entry->uncompressed_size) + " bytes"));
    }
    auto content = archive->read(*entry, limit + 1, limits.max_reserve);
    if (!content) {
      docx_warn(kLogPackage, "docx: zip entry " + *name + " unreadable: " + content.error());
      continue;
    }
    if (content->size() > limit) {
      return std::unexpected(DocxError::limit_exceeded("part " + *name + " decompresses past the size limit"));
    }
    const std::uint64_t size = content->size();
    total = size > std::numeric_limits<std::uint64_t>::max() - total ? std::numeric_limits<std::uint64_t>::max()
                                                                      : total + size;
    parts.insert_or_assign(std::move(*name), make_shared_bytes(std::move(*content)));
  }
  return parts;
}

}  // namespace detail

std::expected<PartMap, DocxError> read_zip_parts(std::span<const std::uint8_t> bytes) {
  return detail::read_zip_parts_with(bytes, detail::ZipLimits{});
}

}  // namespace inkwright::docx
