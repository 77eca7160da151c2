// The settings part reader: the theme language and colour map the property
// readers need (first pass) and the document-wide options (main pass).
#pragma once

#include <expected>
#include <functional>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <doc/doc_records.h>

#include "docx/package.h"
#include "docx/read_props.h"
#include "docx/relationships.h"
#include "docx/xml.h"

namespace inkwright::docx {

/// Reads equation settings (m:mathPr); supplied by the equation reader.
using MathPropsReader = std::function<std::optional<doc::MathProps>(const XmlElement& math_pr)>;

/// First pass: the complex-script theme language (as its script) and the
/// colour map go into the context.
void read_settings_theme_xml(const XmlElement& root, DocxReadContext& ctx);

/// Main pass over a parsed settings part. `rels` are the settings part's own
/// relationships (for the attached template); without a math reader, m:mathPr
/// is left alone.
void read_settings_xml(const XmlElement& root, std::span<const Relationship> rels, const MathPropsReader& math,
                       doc::Settings& settings);

/// Both passes over the named part. compatMode becomes 12 first, so a package
/// without settings reads in that mode. An absent part is success; a part that
/// does not parse gives the parse error with only compatMode changed.
[[nodiscard]] std::expected<void, DocxError> read_settings_part(const PartMap& parts, std::string_view part,
                                                                DocxReadContext& ctx, const MathPropsReader& math,
                                                                doc::Settings& settings);

// ---- Settings the model does not hold ------------------------------------

/// One top-level child of w:settings as written: its qualified name, the
/// offset of its "<" and the offset just past its closing ">".
struct SettingsChild {
  std::string name;
  std::size_t start = 0;
  std::size_t end = 0;
  friend bool operator==(const SettingsChild&, const SettingsChild&) = default;
};

/// The body of w:settings (just after its start tag up to the "<" of its last
/// end tag) and its top-level children in order.
struct SettingsScan {
  std::size_t body_start = 0;
  std::size_t body_end = 0;
  std::vector<SettingsChild> children;
};

/// Scans a settings text with a small tag scanner; nothing when it holds a
/// CDATA section or another "<!" construct, or is not balanced.
[[nodiscard]] std::optional<SettingsScan> scan_settings(std::string_view text);

/// True when the settings part is UTF-8, scans, and holds a top-level child
/// the settings writer cannot produce again; the reader then keeps the part.
[[nodiscard]] bool settings_need_keeping(std::span<const std::uint8_t> bytes);
[[nodiscard]] inline bool settings_needs_merge(std::span<const std::uint8_t> bytes) {
  return settings_need_keeping(bytes);
}

}  // namespace inkwright::docx
