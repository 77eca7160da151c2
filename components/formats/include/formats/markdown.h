// Markdown in and out: the reader (link definitions, blocks, lists, inlines)
// and the writer with its escaping. Reading never fails; every input gives a
// document, and nesting, brackets and link definitions are bounded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <doc/document.h>
#include <doc/section_props.h>

#include <formats/im_model.h>

namespace inkwright::formats {

/// Normalised label to destination (as written); the first definition wins.
using LinkDefs = std::unordered_map<std::string, std::string>;

/// White space runs made one space, ends trimmed, full Unicode lower case.
[[nodiscard]] std::string md_normalize_label(std::string_view label);

/// One paragraph's text to inlines; links and images nest at most 32 deep.
[[nodiscard]] std::vector<ImInline> md_parse_inlines(std::string_view text, const ImStyle& base, std::uint32_t depth,
                                                     const LinkDefs& defs);

/// Lines (tabs already expanded, definitions removed) to blocks.
[[nodiscard]] std::vector<ImBlock> md_parse_blocks(std::span<const std::string> lines, std::uint32_t depth,
                                                   std::uint8_t list_level, const LinkDefs& defs);

/// Leading tabs turned into spaces up to the next multiple of four columns.
[[nodiscard]] std::string md_expand_leading_tabs(std::string_view line);

/// (normalised label, destination) of a link reference definition line.
[[nodiscard]] std::optional<std::pair<std::string, std::string>> md_link_definition(std::string_view line);

/// The whole text to the intermediate model (never without a block).
[[nodiscard]] ImDocument md_parse(std::string_view text);

/// Markdown text to a document on a Letter page with one-inch margins.
[[nodiscard]] doc::Document markdown_import(std::string_view text);

/// Markdown text to a document with a copy of `section` as its last section.
[[nodiscard]] doc::Document markdown_import_with_section(std::string_view text, const doc::SectionProps& section);

/// The document as Markdown; lines end with LF, the text with exactly one.
[[nodiscard]] std::string markdown_export(const doc::Document& doc);

/// One paragraph's inlines as one Markdown line (hard breaks as "\" LF).
[[nodiscard]] std::string md_write_inlines(const std::vector<ImInline>& inlines, bool in_table);

/// Markdown punctuation backslash-escaped; U+000C and U+000E dropped.
[[nodiscard]] std::string md_escape_text(std::string_view text);

/// md_escape_line_start applied to every hard-break-separated part.
[[nodiscard]] std::string md_escape_lines(std::string_view text);

/// The line with its start escaped (or its indentation cut) when it would
/// read back as a block construct.
[[nodiscard]] std::string md_escape_line_start(std::string_view line);

/// A code span whose fence is longer than any backtick run inside.
[[nodiscard]] std::string md_code_span(std::string_view text);

/// A link target as written between "(" and ")".
[[nodiscard]] std::string md_link_destination(std::string_view target);

/// One of "*", "-", "_" at least three times with only spaces and tabs besides.
[[nodiscard]] bool md_looks_like_rule(std::string_view text);

}  // namespace inkwright::formats
