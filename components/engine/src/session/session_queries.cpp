// Read-only session queries.
#include <engine/session_queries.h>

#include <algorithm>

#include <base/unicode.h>
#include <doc/paragraph.h>
#include <doc/story.h>
#include <doc/walks.h>
#include <engine/edit_primitives.h>
#include <engine/selection_ranges.h>
#include <engine/text_clean.h>

namespace inkwright::engine {

namespace {

std::string region_of(const Session& session) {
  if (session.prefs.region) {
    std::string_view tag = *session.prefs.region;
    auto dash = tag.find_first_of("-_");
    return dash == std::string_view::npos ? std::string() : std::string(tag.substr(dash + 1));
  }
  return session.locale.region;
}

std::string language_of(const Session& session) {
  if (session.prefs.region) {
    std::string_view tag = *session.prefs.region;
    return std::string(tag.substr(0, tag.find_first_of("-_")));
  }
  return session.locale.language;
}

}  // namespace

std::string selection_text(const Session& session) {
  std::string out;
  if (const auto* ranges = multi_selection_ranges(session)) {
    for (std::size_t i = 0; i < ranges->size(); ++i) {
      if (i > 0) out.push_back('\n');
      out += range_text_in_paragraph(session, (*ranges)[i].anchor, (*ranges)[i].focus);
    }
    return out;
  }
  auto [start, end] = selection_bounds(session);
  auto paths = doc::paragraph_paths_in_range(session.document, start, end);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const doc::Paragraph* para = doc::paragraph_at(session.document, start.story, paths[i]);
    if (!para) continue;
    std::uint64_t from = paths[i] == start.path ? std::min<std::uint64_t>(start.off, para->text.size()) : 0;
    std::uint64_t to = paths[i] == end.path ? std::min<std::uint64_t>(end.off, para->text.size()) : para->text.size();
    if (i > 0) out.push_back('\n');
    doc::Paragraph piece = *para;
    if (to < piece.text.size()) (void)doc::para_delete_range(piece, to, piece.text.size());
    if (from > 0) (void)doc::para_delete_range(piece, 0, from);
    out += doc::para_plain_text(piece);
  }
  return out;
}

doc::Selection selection_caret_at(const doc::Pos& pos) { return doc::Selection::caret(pos); }

bool selection_covers_story(const Session& session) {
  auto [start, end] = selection_bounds(session);
  const doc::StoryRef& story = session.selection.focus.story;
  return start == doc::story_start_pos(session.document, story) && end == doc::story_end_pos(session.document, story);
}

std::size_t current_section_index(const Session& session) {
  auto sections = doc::document_sections(session.document);
  const doc::Pos& focus = session.selection.focus;
  if (focus.story.is_body()) {
    std::size_t block = focus.path.empty() ? 0 : focus.path.front();
    for (std::size_t i = 0; i < sections.size(); ++i)
      if (sections[i].last_block >= block) return i;
    return 0;
  }
  const std::uint32_t part = *focus.story.part;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const doc::SectionProps& props = *sections[i].props;
    for (const doc::HeaderSet* set : {&props.headers, &props.footers})
      if (set->default_ == part || set->first == part || set->even == part) return i;
  }
  return 0;
}

std::pair<std::string, std::string> document_file_name(const Session& session) {
  if (session.path) {
    std::string full = base::sanitize_utf8(*session.path);
    auto slash = full.find_last_of("/\\");
    std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
    if (name.empty()) name = full;
    return {name, full};
  }
  if (session.name) {
    std::string name = base::sanitize_utf8(*session.name);
    return {name, name};
  }
  return {"Document1", "Document1"};
}

std::string user_initials(const Session& session) {
  std::string_view given = trim_white_space(session.initials);
  if (!given.empty()) return std::string(given);
  return initials_from_name(session.author);
}

std::uint8_t session_units(const Session& session) {
  if (const auto& units = session.prefs.measurement_units) {
    if (*units == "inches") return 0;
    if (*units == "centimeters") return 1;
    if (*units == "millimeters") return 2;
    if (*units == "points") return 3;
    if (*units == "picas") return 4;
  }
  std::string region = region_of(session);
  return region == "US" || region == "LR" || region == "MM" ? 0 : 1;
}

std::optional<std::string> english_variant_tag(const Session& session) {
  if (language_of(session) != "en") return std::nullopt;
  std::string region = region_of(session);
  if (region.empty() || region == "US") return std::nullopt;
  if (region.size() != 2 && region.size() != 3) return std::nullopt;
  for (char& c : region) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return "en-" + region;
}

std::optional<CellBlock> stored_selection_match(const Session& session) {
  if (const CellBlock* block = matching_cell_block(session)) return *block;
  return std::nullopt;
}

std::optional<doc::Pos> go_back_target(Session& session) {
  const auto& positions = session.edit_positions;
  if (positions.empty()) return std::nullopt;
  if (positions.size() == 1) {
    ++session.go_back_index;
    return doc::clamp_position(session.document, positions.front());
  }
  const std::size_t n = positions.size();
  for (std::size_t attempt = 0; attempt < n; ++attempt) {
    const doc::Pos& entry = positions[n - 1 - static_cast<std::size_t>(session.go_back_index % n)];
    ++session.go_back_index;
    doc::Pos clamped = doc::clamp_position(session.document, entry);
    if (clamped != session.selection.focus) return clamped;
  }
  return doc::clamp_position(session.document, positions.back());
}

}  // namespace inkwright::engine
