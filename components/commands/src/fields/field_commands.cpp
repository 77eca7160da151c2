// The field commands: showing codes or results, editing an instruction,
// locking, unlinking, stepping from field to field and reporting the fields
// at the selection. They all act on the fields `target_fields` picks.
#include "fields/field_commands.h"

#include <algorithm>

#include <base/unicode.h>
#include <doc/controls.h>
#include <doc/fields.h>
#include <doc/story.h>
#include <engine/dispatch.h>
#include <engine/edit_primitives.h>
#include <native/native_json.h>

#include <commands/args.h>

#include "support.h"

namespace inkwright::commands::fields {

using engine::CommandResult;
using engine::Session;

namespace {

// Every placeholder is one U+FFFC, three bytes of UTF-8.
constexpr std::uint64_t kPlaceholder = 3;
constexpr std::size_t kMaxCode = 4096;
constexpr std::string_view kNoField = "there is no field in the selection";

doc::Pos after_placeholder(const doc::Pos& pos) { return doc::Pos{pos.story, pos.path, pos.off + kPlaceholder}; }

CommandResult view_field_codes(Session& session, const base::JsonValue& args) {
  const auto value = json_get_bool(args, "value");
  session.view.field_codes = value.value_or(!session.view.field_codes);
  session.view_layout.reset();
  session.layout_cache.clear();
  return object({{"value", session.view.field_codes}});
}

// Applies `change` to the Field or FieldStart of each field; other objects
// at the place are left alone.
template <class Change>
std::expected<void, engine::CommandError> change_fields(Session& session, const std::vector<FieldRef>& fields,
                                                        Change change) {
  for (const FieldRef& field : fields) {
    auto para = doc::locate_paragraph(session.document, field.start.story, field.start.path);
    if (!para) return std::unexpected(engine::cmd_error_from_edit(para.error()));
    if (doc::InlineObject* object = doc::para_object_at_mut(**para, field.start.off)) change(*object);
    (*para)->rev = doc::next_rev();
  }
  return {};
}

CommandResult toggle_code(Session& session, const base::JsonValue&) {
  std::vector<FieldRef> simple;
  for (FieldRef& field : target_fields(session))
    if (!field.end) simple.push_back(std::move(field));
  if (simple.empty()) return failed(std::string(kNoField));
  auto done = change_fields(session, simple, [](doc::InlineObject& object) {
    if (auto* f = object.get<doc::InlineObject::Field>()) f->code = !f->code;
  });
  if (!done) return std::unexpected(std::move(done.error()));
  return object({{"fields", simple.size()}});
}

CommandResult set_code(Session& session, const base::JsonValue& args) {
  auto given = require_string(args, "code");
  if (!given) return std::unexpected(std::move(given.error()));
  const std::string code(base::trim_white_space(*given));
  if (code.empty() || code.size() > kMaxCode || code.find("\xEF\xBF\xBC") != std::string::npos)
    return bad("bad field code");
  const std::vector<FieldRef> targets = target_fields(session);
  if (targets.empty()) return failed(std::string(kNoField));
  auto done = change_fields(session, {targets.front()}, [&code](doc::InlineObject& object) {
    if (auto* f = object.get<doc::InlineObject::Field>()) f->instr = code;
    else if (auto* s = object.get<doc::InlineObject::FieldStart>()) s->instr = code;
  });
  if (!done) return std::unexpected(std::move(done.error()));
  return object({{"instr", code}});
}

CommandResult set_locked(Session& session, bool locked) {
  const std::vector<FieldRef> targets = target_fields(session);
  if (targets.empty()) return failed(std::string(kNoField));
  auto done = change_fields(session, targets, [locked](doc::InlineObject& object) {
    if (auto* f = object.get<doc::InlineObject::Field>()) f->locked = locked;
    else if (auto* s = object.get<doc::InlineObject::FieldStart>()) s->locked = locked;
  });
  if (!done) return std::unexpected(std::move(done.error()));
  return object({{"fields", targets.size()}, {"locked", locked}});
}

CommandResult lock(Session& session, const base::JsonValue&) { return set_locked(session, true); }
CommandResult unlock(Session& session, const base::JsonValue&) { return set_locked(session, false); }

// True when the range overlaps the contents of a control whose contents are
// locked.
bool touches_locked_control(const std::vector<doc::ControlSpan>& controls, const doc::Pos& from, const doc::Pos& to) {
  for (const doc::ControlSpan& span : controls) {
    const auto lock = span.control.lock;
    if (lock != doc::ControlLock::ContentLocked && lock != doc::ControlLock::SdtContentLocked) continue;
    if (from < span.end && to > after_placeholder(span.start)) return true;
  }
  return false;
}

struct Edit {
  doc::Pos at;
  std::string text;
};

CommandResult unlink(Session& session, const base::JsonValue&) {
  const std::vector<FieldRef> targets = target_fields(session);
  if (targets.empty()) return failed(std::string(kNoField));
  const auto controls = doc::story_content_controls(session.document, targets.front().start.story);
  for (const FieldRef& field : targets) {
    if (touches_locked_control(controls, field.start, after_placeholder(field.end.value_or(field.start))))
      return failed("The contents of this content control can't be edited.");
  }
  std::vector<Edit> edits;
  for (const FieldRef& field : targets) {
    if (field.end) {
      edits.push_back({*field.end, ""});
      edits.push_back({field.start, ""});
    } else {
      edits.push_back({field.start, simple_field_value(session, field)});
    }
  }
  // Last position first, so that earlier offsets stay valid; a placeholder
  // reached twice is replaced once.
  std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
  edits.erase(std::unique(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at == b.at; }),
              edits.end());
  for (const Edit& edit : edits) {
    auto para = doc::locate_paragraph(session.document, edit.at.story, edit.at.path);
    if (!para) return std::unexpected(engine::cmd_error_from_edit(para.error()));
    doc::Paragraph& p = **para;
    if (!doc::para_object_at(p, edit.at.off)) continue;
    doc::CharProps props = p.mark;
    std::uint64_t run_end = 0;
    for (const doc::Run& run : p.runs) {
      if (edit.at.off >= run_end && edit.at.off < run_end + run.len) {
        props = run.props;
        break;
      }
      run_end += run.len;
    }
    auto deleted = doc::para_delete_range(p, edit.at.off, edit.at.off + kPlaceholder);
    if (!deleted) return std::unexpected(engine::cmd_error_from_edit(deleted.error()));
    if (!edit.text.empty()) {
      auto inserted = doc::para_insert_text(p, edit.at.off, edit.text, props);
      if (!inserted) return std::unexpected(engine::cmd_error_from_edit(inserted.error()));
    }
  }
  engine::clamp_selection(session);
  return object({{"fields", targets.size()}});
}

CommandResult goto_field(Session& session, bool forward) {
  const auto [start, end] = engine::selection_bounds(session);
  const std::vector<FieldRef> fields = story_field_refs(session, start.story);
  if (fields.empty()) return failed("the document has no fields");
  const bool caret = session.selection.anchor == session.selection.focus;
  const FieldRef* chosen = nullptr;
  if (forward) {
    for (const FieldRef& f : fields)
      if (caret ? f.start >= start : f.start > start) {
        chosen = &f;
        break;
      }
    if (!chosen) chosen = &fields.front();
  } else {
    for (const FieldRef& f : fields)
      if (f.start < start) chosen = &f;
    if (!chosen) chosen = &fields.back();
  }
  session.selection = doc::Selection{chosen->start, after_placeholder(chosen->end.value_or(chosen->start))};
  return engine::selection_result(session);
}

CommandResult next_field(Session& session, const base::JsonValue&) { return goto_field(session, true); }
CommandResult previous_field(Session& session, const base::JsonValue&) { return goto_field(session, false); }

CommandResult selected_fields(Session& session, const base::JsonValue&) {
  base::JsonArray out;
  for (const FieldRef& field : target_fields(session)) out.push_back(field_ref_json(field));
  return base::JsonValue(std::move(out));
}

constexpr HandlerRow kRows[] = {
    {"view.fieldCodes", &view_field_codes}, {"fields.toggleCode", &toggle_code}, {"fields.setCode", &set_code},
    {"fields.unlink", &unlink},             {"fields.lock", &lock},              {"fields.unlock", &unlock},
    {"fields.next", &next_field},           {"fields.previous", &previous_field},
    {"fields.selected", &selected_fields},
};

}  // namespace

std::vector<FieldRef> story_field_refs(const Session& session, const doc::StoryRef& story) {
  std::vector<FieldRef> out;
  const doc::Document& document = session.document;
  for (const doc::Path& path : doc::story_paragraph_paths(document, story)) {
    const doc::Paragraph* para = doc::paragraph_at(document, story, path);
    if (!para) continue;
    for (std::uint64_t off : doc::object_char_offsets(para->text)) {
      const doc::InlineObject* object = doc::para_object_at(*para, off);
      const auto* field = object ? object->get<doc::InlineObject::Field>() : nullptr;
      if (field) out.push_back({doc::Pos{story, path, off}, field->instr, std::nullopt, field->locked, field->code});
    }
  }
  for (const doc::FieldSpan& span : doc::story_fields(document, story))
    out.push_back({span.start, span.instr, span.end, span.locked, false});
  std::stable_sort(out.begin(), out.end(), [](const FieldRef& a, const FieldRef& b) { return a.start < b.start; });
  return out;
}

std::vector<FieldRef> target_fields(const Session& session) {
  const auto [start, end] = engine::selection_bounds(session);
  std::vector<FieldRef> fields = story_field_refs(session, start.story);
  std::vector<FieldRef> out;
  if (start != end) {
    for (const FieldRef& f : fields)
      if (f.start >= start && f.start < end) out.push_back(f);
    if (!out.empty()) return out;
  }
  for (const FieldRef& f : fields)
    if (!f.end && f.start == start) return {f};
  if (start.off >= kPlaceholder) {
    const doc::Pos before{start.story, start.path, start.off - kPlaceholder};
    for (const FieldRef& f : fields)
      if (!f.end && f.start == before) return {f};
  }
  for (auto it = fields.rbegin(); it != fields.rend(); ++it)
    if (it->end && it->start < start && start <= *it->end) return {*it};
  return {};
}

std::expected<void, engine::CommandError> show_field_results(Session& session) {
  std::vector<FieldRef> shown;
  for (FieldRef& field : target_fields(session))
    if (!field.end && field.code) shown.push_back(std::move(field));
  return change_fields(session, shown, [](doc::InlineObject& object) {
    if (auto* f = object.get<doc::InlineObject::Field>()) f->code = false;
  });
}

std::string simple_field_value(const Session& session, const FieldRef& field) {
  const doc::Paragraph* para = doc::paragraph_at(session.document, field.start.story, field.start.path);
  const doc::InlineObject* object = para ? doc::para_object_at(*para, field.start.off) : nullptr;
  const auto* f = object ? object->get<doc::InlineObject::Field>() : nullptr;
  return f ? f->result : std::string();
}

base::JsonValue field_ref_json(const FieldRef& field) {
  return object({{"code", field.code},
                 {"instr", field.instr},
                 {"locked", field.locked},
                 {"pos", native::docjson_pos_to_value(field.start)},
                 {"range", field.end.has_value()}});
}

void install_field_commands(engine::CommandRegistry& registry) { install_rows(registry, kRows); }

}  // namespace inkwright::commands::fields
