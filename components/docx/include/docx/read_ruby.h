// Run properties with the marks of their surroundings, the tracked former
// formatting of a run, and phonetic guides (w:ruby).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <doc/char_props.h>
#include <doc/inline_object.h>

#include "docx/read_props.h"
#include "docx/xml.h"

namespace inkwright::docx {

/// What enclosing hyperlinks and revision wrappers give a run.
struct RunMarks {
  std::optional<std::string> link;
  std::optional<std::uint32_t> ins;
  std::optional<std::uint32_t> del;
};

/// Registers the formatting revision of a w:rPrChange and returns its index.
using RevisionInterner = std::function<std::uint32_t(const XmlElement& change)>;

/// The former formatting of the first w:rPrChange among `rpr_children`, or none.
[[nodiscard]] doc::Box<doc::PropChange<doc::CharProps>> read_rpr_change(const DocxReadContext& ctx,
                                                                        std::span<const XmlNode> rpr_children,
                                                                        const RevisionInterner& intern);

/// A run's properties: the w:rPr (null: none), the marks of its context, and
/// its former formatting.
[[nodiscard]] doc::CharProps read_run_props(const DocxReadContext& ctx, const XmlElement* rpr, const RunMarks& marks,
                                            const RevisionInterner& intern);

/// The text of one half of a ruby ("w:rubyBase" or "w:rt") and the properties
/// of its first run (none without runs).
[[nodiscard]] std::pair<std::string, std::optional<doc::CharProps>> read_ruby_piece(
    const DocxReadContext& ctx, std::span<const XmlNode> ruby_children, std::string_view piece);

/// What a w:ruby gives: nothing (empty base), plain base text, or a ruby object;
/// `base_props` go with either.
struct RubyRead {
  std::string base_text;
  doc::CharProps base_props;
  std::optional<doc::object::Ruby> ruby;
};
[[nodiscard]] std::optional<RubyRead> read_ruby(const DocxReadContext& ctx, std::span<const XmlNode> ruby_children,
                                                const doc::CharProps& run_props);

}  // namespace inkwright::docx
