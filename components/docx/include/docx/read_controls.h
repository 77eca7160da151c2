// The content-control properties reader (w:sdtPr) and its small helpers.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include <doc/content_control.h>

#include "docx/xml.h"

namespace inkwright::docx {

/// A control's properties: kind, identifying texts, lock and placeholder; the
/// property elements not modelled are kept as XML in `extra`. Null gives the
/// default rich-text control.
[[nodiscard]] doc::ContentControl read_sdt_properties(const XmlElement* sdt_pr);

/// w:val (else w14:val, else w15:val) as a flag: only "0", "off", "false" are false.
[[nodiscard]] bool sdt_flag_on(const XmlElement& element);

/// A check-box state's character (hex w14:val) and font; the default character
/// stands in for a missing, control or object-marker character.
[[nodiscard]] std::pair<char32_t, std::string> read_checkbox_symbol(const XmlElement* state, char32_t fallback);

/// The text without U+0000..U+001F, U+007F..U+009F and U+FFFC, at most 1,024
/// of the kept characters.
[[nodiscard]] std::string clean_item_text(std::string_view text);

/// The list items among `nodes` named `child_name`, at most `limit`, their
/// display texts and values cleaned by `clean_item_text`.
[[nodiscard]] std::vector<doc::ListItem> collect_sdt_list_items(std::span<const XmlNode> nodes,
                                                                std::string_view child_name, std::size_t limit);

}  // namespace inkwright::docx
