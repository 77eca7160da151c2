// Command availability for the interface, and the protection side that
// mirrors the dispatcher's gate.
#include <engine/availability.h>

#include <algorithm>

#include <base/ascii.h>
#include <doc/controls.h>
#include <doc/perm_bookmarks.h>
#include <doc/story.h>
#include <engine/text_clean.h>

namespace inkwright::engine {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool is_one_of(std::string_view id, std::initializer_list<std::string_view> ids) {
  for (auto candidate : ids)
    if (id == candidate) return true;
  return false;
}

}  // namespace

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
  for (const auto& range : doc::collect_perm_ranges(session.document)) {
    if (base::ascii_iequals(range.group, "everyone") ||
        (!range.editor.empty() && base::ascii_iequals(range.editor, author))) {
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
