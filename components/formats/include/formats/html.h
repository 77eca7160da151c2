// HTML in and out: charset detection, the reader (tokenizer, tree builder,
// inline formatting and CSS declarations) and the body and page writers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <doc/document.h>
#include <doc/section_props.h>

#include <formats/im_model.h>

namespace inkwright::formats {

/// The bytes of a picture a page refers to, or nothing.
using HtmlImageResolver = std::function<std::optional<doc::SharedBytes>(std::string_view src)>;

/// HTML bytes as UTF-8 text: byte-order mark, then a charset label in the
/// first 2048 bytes, then UTF-8, then the detected legacy encoding.
[[nodiscard]] std::string html_decode_charset(std::string_view bytes);

/// The character of one reference (the text between '&' and ';'), or nothing.
[[nodiscard]] std::optional<std::string> lookup_char_ref(std::string_view name);

/// HTML text (already decoded) to the intermediate model. Never fails.
[[nodiscard]] ImDocument html_import_driver(std::string_view text, const HtmlImageResolver& images);

/// HTML text to a document with the default Letter page setup.
[[nodiscard]] doc::Document html_import(std::string_view text);

/// HTML text to a document with the caller's resolver and page setup.
[[nodiscard]] doc::Document html_import_with_page_setup(std::string_view text, const HtmlImageResolver& images,
                                                        const doc::SectionProps& page_setup);

/// A CSS length ("12pt", "16px", "1.5em", "2cm") in points, or nothing.
[[nodiscard]] std::optional<float> css_length_to_points(std::string_view text);

/// Text with &, <, > and " escaped.
[[nodiscard]] std::string escape_html(std::string_view text);

/// Appends the body markup of blocks at table nesting `depth`.
void html_write_blocks(const std::vector<ImBlock>& blocks, std::string& out, std::uint32_t depth);

/// The whole document as an HTML page. Never fails.
[[nodiscard]] std::string html_export(const doc::Document& doc);

/// The document's body as a clipboard HTML fragment.
[[nodiscard]] std::string html_clipboard_fragment(const doc::Document& doc);

}  // namespace inkwright::formats
