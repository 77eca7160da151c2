// `format.enclose`: one full-width or up to two half-width characters drawn
// inside a shape, stored as an EQ field; and what the selection refers to
// for the Enclose Characters dialog.
#include "formatting/char_commands.h"

#include <doc/enclosed.h>
#include <doc/paragraph.h>
#include <doc/range_edit.h>
#include <doc/story.h>
#include <engine/edit_primitives.h>

#include <commands/args.h>

#include "support.h"

namespace inkwright::commands::formatting {

using engine::CommandResult;
using engine::Session;

namespace {

constexpr std::uint64_t kPlaceholder = 3;

const doc::CharProps& run_props_holding(const doc::Paragraph& para, std::uint64_t off) {
  std::uint64_t at = 0;
  for (const doc::Run& run : para.runs) {
    if (off >= at && off < at + run.len) return run.props;
    at += run.len;
  }
  return para.mark;
}

std::optional<doc::EnclosedChars> enclosure_object(const doc::Paragraph& para, std::uint64_t off) {
  const doc::InlineObject* object = doc::para_object_at(para, off);
  const auto* field = object ? object->get<doc::InlineObject::Field>() : nullptr;
  if (!field) return std::nullopt;
  return doc::parse_enclosure_field(field->instr);
}

EnclosureContext existing(const doc::Pos& at, const doc::Paragraph& para, doc::EnclosedChars chars) {
  EnclosureContext ctx;
  ctx.start = at;
  ctx.end = doc::Pos{at.story, at.path, at.off + kPlaceholder};
  ctx.text = chars.text;
  ctx.props = run_props_holding(para, at.off);
  ctx.existing = std::move(chars);
  return ctx;
}

}  // namespace

std::expected<EnclosureContext, engine::CommandError> enclosure_at_selection(const Session& session) {
  const auto [start, end] = engine::selection_bounds(session);
  if (start.story != end.story || start.path != end.path) return failed("select characters within one paragraph");
  const doc::Paragraph* para = paragraph_of(session, start);
  if (!para) return failed("no paragraph at the selection");
  if (start.off == end.off) {
    const std::uint64_t o = start.off;
    if (o >= kPlaceholder && decode_before(para->text, o).first == U'\uFFFC') {
      const doc::Pos before{start.story, start.path, o - kPlaceholder};
      if (auto chars = enclosure_object(*para, before.off)) return existing(before, *para, std::move(*chars));
    }
    if (auto chars = enclosure_object(*para, o)) return existing(start, *para, std::move(*chars));
    return failed("select the characters to enclose");
  }
  if (end.off > para->text.size() || !on_boundary(para->text, start.off) || !on_boundary(para->text, end.off))
    return failed("bad selection");
  if (end.off - start.off == kPlaceholder)
    if (auto chars = enclosure_object(*para, start.off)) return existing(start, *para, std::move(*chars));
  const std::string text = para->text.substr(start.off, end.off - start.off);
  if (!doc::enclosure_text_valid(text))
    return failed("select one full-width character or up to two half-width characters");
  EnclosureContext ctx;
  ctx.start = start;
  ctx.end = end;
  ctx.text = text;
  ctx.props = run_props_holding(*para, start.off);
  return ctx;
}

CommandResult enclose_chars(Session& session, const base::JsonValue& args) {
  const base::JsonValue* shape_arg = member(args, "shape");
  if (!shape_arg) return bad("`shape` is required: circle, square, triangle, diamond, or null to remove");
  std::optional<doc::EnclosureShape> shape;
  if (!shape_arg->is_null()) {
    const std::string* name = shape_arg->as_string();
    if (name) shape = doc::enclosure_from_name(*name);
    if (!shape) return bad("shape: circle|square|triangle|diamond|null");
  }
  std::optional<bool> enlarge;
  if (auto style = json_get_str(args, "style")) {
    enlarge = doc::enclosure_style_from_name(*style);
    if (!enlarge) return bad("style: shrink|enlarge");
  }
  std::optional<std::string> text;
  if (shape)
    if (auto given = json_get_str(args, "text")) {
      if (!doc::enclosure_text_valid(*given))
        return bad("text: one full-width character or up to two half-width characters");
      text = std::string(*given);
    }

  auto found = enclosure_at_selection(session);
  EnclosureContext ctx;
  if (found) {
    ctx = std::move(*found);
    if (text) ctx.text = *text;
  } else if (text && session.selection.anchor == session.selection.focus) {
    ctx.start = ctx.end = session.selection.focus;
    ctx.text = *text;
    ctx.props = engine::insertion_char_props(session);
  } else {
    return std::unexpected(std::move(found.error()));
  }
  if (!shape && !ctx.existing) return failed("no enclosed characters at the selection");

  session.selection = doc::Selection{ctx.start, ctx.end};
  auto at = engine::delete_selection(session);
  if (!at) return std::unexpected(std::move(at.error()));
  doc::EditResult<doc::Pos> after = [&]() -> doc::EditResult<doc::Pos> {
    if (!shape) return doc::insert_text_at(session.document, *at, ctx.text, ctx.props);
    doc::EnclosedChars chars;
    chars.text = ctx.text;
    chars.shape = *shape;
    chars.enlarge = enlarge.value_or(ctx.existing ? ctx.existing->enlarge : false);
    doc::InlineObject::Field field;
    field.instr = doc::enclosure_field_instr(chars);
    return doc::insert_object_at(session.document, *at, doc::InlineObject(std::move(field)), ctx.props);
  }();
  if (!after) return std::unexpected(engine::cmd_error_from_edit(after.error()));
  session.selection = doc::Selection{*at, *after};
  return engine::selection_result(session);
}

}  // namespace inkwright::commands::formatting
