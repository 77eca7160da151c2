// Tables of on/off elements (w:b, w:keepNext, ...) and the property each sets,
// shared by the paragraph and run property readers and writers. The tables
// list the elements in the order the writers emit them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <doc/char_props.h>
#include <doc/para_props.h>

#include "docx/ooxml_values.h"
#include "docx/xml.h"

namespace inkwright::docx {

template <class Props>
struct OnOffFlag {
  std::string_view name;
  std::optional<bool> Props::*field;
};

/// Run toggles: the first 14 are written together after w:rFonts; w:rtl and
/// w:cs (the last two) are written after w:vertAlign.
inline constexpr OnOffFlag<doc::CharProps> kRunOnOffFlags[] = {
    {"w:b", &doc::CharProps::bold},           {"w:bCs", &doc::CharProps::bold_cs},
    {"w:i", &doc::CharProps::italic},         {"w:iCs", &doc::CharProps::italic_cs},
    {"w:caps", &doc::CharProps::caps},        {"w:smallCaps", &doc::CharProps::small_caps},
    {"w:strike", &doc::CharProps::strike},    {"w:dstrike", &doc::CharProps::double_strike},
    {"w:outline", &doc::CharProps::outline},  {"w:shadow", &doc::CharProps::shadow},
    {"w:emboss", &doc::CharProps::emboss},    {"w:imprint", &doc::CharProps::engrave},
    {"w:noProof", &doc::CharProps::no_proof}, {"w:vanish", &doc::CharProps::hidden},
    {"w:rtl", &doc::CharProps::rtl},          {"w:cs", &doc::CharProps::cs},
};
inline constexpr std::size_t kRunToggleCount = 14;

/// Paragraph flags in the schema order of w:pPr (other children fall between).
inline constexpr OnOffFlag<doc::ParaProps> kParaOnOffFlags[] = {
    {"w:keepNext", &doc::ParaProps::keep_next},
    {"w:keepLines", &doc::ParaProps::keep_lines},
    {"w:pageBreakBefore", &doc::ParaProps::page_break_before},
    {"w:widowControl", &doc::ParaProps::widow_control},
    {"w:suppressLineNumbers", &doc::ParaProps::suppress_line_numbers},
    {"w:suppressAutoHyphens", &doc::ParaProps::suppress_hyphens},
    {"w:kinsoku", &doc::ParaProps::kinsoku},
    {"w:wordWrap", &doc::ParaProps::word_wrap},
    {"w:overflowPunct", &doc::ParaProps::overflow_punct},
    {"w:topLinePunct", &doc::ParaProps::top_line_punct},
    {"w:autoSpaceDE", &doc::ParaProps::auto_space_de},
    {"w:autoSpaceDN", &doc::ParaProps::auto_space_dn},
    {"w:bidi", &doc::ParaProps::bidi},
    {"w:snapToGrid", &doc::ParaProps::snap_to_grid},
    {"w:contextualSpacing", &doc::ParaProps::contextual_spacing},
    {"w:mirrorIndents", &doc::ParaProps::mirror_indents},
};

/// Sets the property that `element` names in `flags`; false when it names none.
template <class Props, std::size_t N>
bool read_on_off_flag(const OnOffFlag<Props> (&flags)[N], const XmlElement& element, Props& props) {
  for (const auto& f : flags) {
    if (f.name == element.name) {
      props.*(f.field) = ooxml_on_off(element);
      return true;
    }
  }
  return false;
}

}  // namespace inkwright::docx
