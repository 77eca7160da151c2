// Changes made everywhere in a document: footnotes to endnotes and back, style
// references, and objects passing a test. Blocks with nothing to change stay
// shared with other copies of the document.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <doc/document.h>

namespace inkwright::doc {

/// "FootnoteText" and "EndnoteText", "FootnoteReference" and "EndnoteReference"
/// trade places; any other value stays.
void swap_note_style(std::optional<std::string>& style);
/// Turns every footnote part into an endnote part (and/or the reverse) with
/// the references to them and their note styles; returns the parts converted.
std::size_t convert_notes(Document& doc, bool footnotes, bool endnotes);
/// Replaces (none: removes) every paragraph, mark and run style equal to the
/// id; returns the number of paragraphs changed.
std::size_t replace_style_references(Document& doc, std::string_view style,
                                     const std::optional<std::string>& replacement);
/// Applies `change` to every object that passes `test`, restamping each
/// paragraph changed.
void update_objects_where(Document& doc, const std::function<bool(const InlineObject&)>& test,
                          const std::function<void(InlineObject&)>& change);

}  // namespace inkwright::doc
