// Single-file XML packages: telling a flat OPC package from a Word 2003 XML
// document, and reading a flat OPC package into a document.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/document.h>

#include "docx/package.h"

namespace inkwright::docx {

enum class WordXmlKind : std::uint8_t { FlatOpc = 0, Word2003Xml = 1, Neither = 2 };

/// Classifies a file by its first element; never fails.
[[nodiscard]] WordXmlKind sniff_word_xml(std::span<const std::uint8_t> bytes);

/// The parts of a flat OPC package, with "[Content_Types].xml" made up when
/// the file has none.
[[nodiscard]] std::expected<PartMap, DocxError> flat_opc_parts(std::span<const std::uint8_t> bytes);
/// Reads a flat OPC package into a document.
[[nodiscard]] std::expected<doc::Document, DocxError> flat_opc_decode(std::span<const std::uint8_t> bytes);

/// The running state of the parts of one flat OPC read.
struct FlatPartSink {
  PartMap parts;
  std::vector<std::pair<std::string, std::string>> content_types;
  std::uint64_t total = 0;
};
/// The one place a flat part enters the map: size limits, first name wins.
[[nodiscard]] std::expected<void, DocxError> add_flat_part(FlatPartSink& sink, std::string_view name,
                                                           std::string_view content_type, Bytes bytes);

}  // namespace inkwright::docx
