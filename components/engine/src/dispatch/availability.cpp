// Command availability for the interface, and the protection side that
// mirrors the dispatcher's gate.
#include <engine/availability.h>

#include <algorithm>

#include <doc/controls.h>
#include <doc/story.h>
#include <engine/text_clean.h>

namespace inkwright::engine {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool ascii_iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool is_one_of(std::string_view id, std::initializer_list<std::string_view> ids) {
  for (auto candidate : ids)
    if (id == candidate) return true;
  return false;
}

using OpenRanges = std::vector<std::pair<std::uint32_t, PermRange>>;

void collect_list_perm_ranges(const doc::StoryRef& story, const doc::BlockList& blocks, doc::Path& prefix,
                              std::uint32_t depth, OpenRanges& open, std::vector<PermRange>& out) {
  if (depth > 16) return;
  for (std::uint32_t i = 0; i < blocks.size(); ++i) {
    if (!blocks[i]) continue;
    prefix.push_back(i);
    if (const doc::Paragraph* para = blocks[i]->paragraph()) {
      auto offsets = doc::object_char_offsets(para->text);
      for (std::size_t k = 0; k < offsets.size() && k < para->objects.size(); ++k) {
        doc::Pos at{story, prefix, offsets[k]};
        if (const auto* start = para->objects[k].get<doc::InlineObject::PermStart>()) {
          open.emplace_back(start->id, PermRange{story, at, at, start->group, start->editor});
        } else if (const auto* end = para->objects[k].get<doc::InlineObject::PermEnd>()) {
          auto it = std::find_if(open.begin(), open.end(), [&](const auto& o) { return o.first == end->id; });
          if (it == open.end()) continue;
          PermRange done = std::move(it->second);
          open.erase(it);
          done.end = at;
          out.push_back(std::move(done));
        }
      }
    } else if (const doc::Table* table = blocks[i]->table()) {
      for (std::uint32_t r = 0; r < table->rows.size(); ++r) {
        for (std::uint32_t c = 0; c < table->rows[r].cells.size(); ++c) {
          prefix.push_back(r);
          prefix.push_back(c);
          collect_list_perm_ranges(story, table->rows[r].cells[c].blocks, prefix, depth + 1, open, out);
          prefix.resize(prefix.size() - 2);
        }
      }
    }
    prefix.pop_back();
  }
}

void collect_story_perm_ranges(const doc::Document& document, const doc::StoryRef& story, std::vector<PermRange>& out) {
  const doc::BlockList* blocks = doc::story_blocks(document, story);
  if (!blocks) return;
  OpenRanges open;
  doc::Path prefix;
  collect_list_perm_ranges(story, *blocks, prefix, 0, open, out);
  // A range that is never closed runs to its story's end.
  doc::Pos end = doc::story_end_pos(document, story);
  for (auto& [id, range] : open) {
    range.end = end;
    out.push_back(std::move(range));
  }
}

}  // namespace

std::vector<PermRange> collect_perm_ranges(const doc::Document& document) {
  std::vector<PermRange> ranges;
  collect_story_perm_ranges(document, doc::StoryRef::body(), ranges);
  for (const auto& [id, part] : document.parts) collect_story_perm_ranges(document, doc::StoryRef::of_part(id), ranges);
  return ranges;
}

bool protection_exempt(std::string_view id, const base::JsonValue& args) {
  if (is_one_of(id, {"edit.undo", "edit.redo", "review.restrict"})) return true;
  if (id == "file.inspect") {
    const base::JsonValue* remove = args.find("remove");
    const auto* list = remove ? remove->as_array() : nullptr;
    return !(list && !list->empty());
  }
  return starts_with(id, "file.") && !is_one_of(id, {"file.setAuthor", "file.properties", "file.privacyOptions"});
}

EditableRegions editable_regions_for_author(const Session& session) {
  EditableRegions regions;
  std::string_view author = trim_white_space(session.author);
  for (const auto& range : collect_perm_ranges(session.document)) {
    if (ascii_iequal(range.group, "everyone") || (!range.editor.empty() && ascii_iequal(range.editor, author))) {
      regions.author_may_edit = true;
      break;
    }
  }
  auto count = [&](const doc::StoryRef& story) {
    for (const auto& span : doc::story_content_controls(session.document, story))
      if (span.control.lock == doc::ControlLock::Unlocked || span.control.lock == doc::ControlLock::SdtLocked)
        ++regions.editable_controls;
  };
  count(doc::StoryRef::body());
  for (const auto& [id, part] : session.document.parts) count(doc::StoryRef::of_part(id));
  return regions;
}

EditableRegions editable_regions_cached(const Session& session) {
  std::string author = session.author;
  const std::uint64_t serial = session.document_serial;
  const std::uint64_t generation = session.generation;
  EditableRegionsCache& cache = *session.editable_regions_cache;
  std::lock_guard guard(cache.lock);
  if (!cache.entry || cache.entry->document_serial != serial || cache.entry->generation != generation ||
      cache.entry->author != author) {
    cache.entry = EditableRegionsCache::Entry{serial, generation, std::move(author), editable_regions_for_author(session)};
    ++cache.computed;
  }
  return cache.entry->regions;
}

std::optional<std::string_view> protection_availability(const Session& session, std::string_view id) {
  const auto& protection = session.document.settings.protection;
  if (!protection) return std::nullopt;
  if (protection_exempt(id, base::JsonValue())) return std::nullopt;
  const std::string& mode = *protection;
  if (mode == "forms") {
    if (is_one_of(id, {"developer.picture", "developer.richText", "developer.checkBox", "developer.comboBox",
                       "developer.dropDown", "developer.plainText", "developer.datePicker", "developer.buildingBlock",
                       "developer.repeatingSection"}))
      return "stop protection before inserting a content control";
    if (id == "developer.properties") return "stop protection before changing a content control's properties";
    if (id == "developer.removeControl") return "stop protection before removing a content control";
  }
  const bool comment_command =
      (starts_with(id, "review.") && id.find("Comment") != std::string_view::npos) || id == "review.reply";
  const bool review_decision =
      is_one_of(id, {"review.accept", "review.reject", "review.acceptAll", "review.rejectAll", "review.trackChanges"});
  if (mode == "forms") {
    if (editable_regions_cached(session).editable_controls > 0) return std::nullopt;
    return "the document is protected (read only)";
  }
  if (mode == "trackedChanges") {
    if (review_decision) return "changes to this document are tracked";
    return std::nullopt;
  }
  if (mode == "readOnly") {
    if (editable_regions_cached(session).author_may_edit) return std::nullopt;
    return "the document is protected (read only)";
  }
  if (mode == "comments") {
    if (comment_command || editable_regions_cached(session).author_may_edit) return std::nullopt;
    return "only comments are allowed in this document";
  }
  return std::nullopt;
}

std::optional<std::string_view> command_availability(const Session& session, std::string_view id) {
  if (!session.registry) return std::nullopt;
  const CommandSpec* spec = session.registry->find(id);
  if (!spec) return std::nullopt;
  if (spec->available) {
    if (auto reason = spec->available(session)) return reason;
  }
  if (spec->edits) return protection_availability(session, id);
  return std::nullopt;
}

}  // namespace inkwright::engine
