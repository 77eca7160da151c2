// `styles.updateToMatch`: a style takes on the formatting shown at the start
// of the selection, and for a paragraph style the selected paragraphs take
// the style and drop the direct formatting it now provides. Properties are
// compared key by key in their native JSON form.
#include <array>

#include <doc/paragraph.h>
#include <doc/story.h>
#include <doc/style_resolution.h>
#include <doc/walks.h>
#include <engine/edit_primitives.h>
#include <engine/prop_edits.h>
#include <native/native_json.h>
#include <native/native_value_read.h>

#include <commands/args.h>

#include "styles/style_sheet_commands.h"
#include "support.h"

namespace inkwright::commands::styles {

using engine::CommandResult;
using engine::Session;

namespace {

// Keys never compared, copied into a style or stripped from the text: style
// references, list membership, outline level and tracked changes.
constexpr std::array<std::string_view, 5> kProtectedChar = {"style", "link", "ins", "del", "fmtChange"};
constexpr std::array<std::string_view, 5> kProtectedPara = {"style", "outlineLevel", "numbering", "numChange",
                                                            "fmtChange"};

bool is_protected(std::span<const std::string_view> keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

const base::JsonObject& members(const base::JsonValue& value) {
  static const base::JsonObject kEmpty;
  const base::JsonObject* object = value.as_object();
  return object ? *object : kEmpty;
}

// The style's own record moved towards the effective one: a key where the
// effective value differs from what the style yields now takes the effective
// value, or goes when only the base has it.
base::JsonValue merged_own(base::JsonValue own, const base::JsonValue& base_value, const base::JsonValue& effective,
                           std::span<const std::string_view> protected_keys) {
  if (!own.is_object()) own = base::JsonValue::object();
  base::JsonObject& out = *own.as_object();
  auto visit = [&](const std::string& key) {
    if (is_protected(protected_keys, key)) return;
    const base::JsonValue* b = members(base_value).find(key);
    const base::JsonValue* e = members(effective).find(key);
    if ((b && e && *b == *e) || (!b && !e)) return;
    if (e) out.insert_or_assign(key, *e);
    else out.erase(key);
  };
  for (const auto& [key, value] : members(base_value)) visit(key);
  for (const auto& [key, value] : members(effective)) visit(key);
  return own;
}

// The record less every key whose value equals the effective one.
base::JsonValue without_matching(base::JsonValue own, const base::JsonValue& effective,
                                 std::span<const std::string_view> protected_keys) {
  base::JsonObject* out = own.as_object();
  if (!out) return own;
  std::vector<std::string> drop;
  for (const auto& [key, value] : *out) {
    if (is_protected(protected_keys, key)) continue;
    const base::JsonValue* e = members(effective).find(key);
    if (e && *e == value) drop.push_back(key);
  }
  for (const std::string& key : drop) out->erase(key);
  return own;
}

void overlay_char_chain(const doc::StyleSheet& sheet, std::string_view id, doc::CharProps& into) {
  for (const doc::Style* style : doc::style_chain(sheet, id))
    if (style->kind == doc::StyleKind::Paragraph || style->kind == doc::StyleKind::Character)
      doc::char_props_apply(into, style->chr);
}

// The run properties of the first selected character (or at the caret).
doc::CharProps start_run_props(const doc::Paragraph& para, std::uint64_t off, bool caret) {
  if (caret) return doc::para_props_at(para, off);
  std::uint64_t end = 0;
  for (const doc::Run& run : para.runs) {
    end += run.len;
    if (end > off) return run.props;
  }
  return para.mark;
}

CommandResult update_to_match(Session& session, const base::JsonValue& args) {
  const auto [start, end] = engine::selection_bounds(session);
  const doc::Paragraph* para = paragraph_of(session, start);
  if (!para) return engine::selection_result(session);
  const doc::StyleSheet& sheet = session.document.styles;

  std::string target = para->props.style.value_or("Normal");
  if (auto given = json_get_str(args, "style")) {
    const doc::Style* found = doc::find_style(sheet, *given);
    if (!found) return bad("no style `" + std::string(*given) + "`");
    target = found->id;
  }
  const doc::Style* style = doc::style_by_id(sheet, target);
  if (!style) return bad("no style `" + target + "`");
  if (style->kind == doc::StyleKind::Table || style->kind == doc::StyleKind::Numbering)
    return failed("`" + style->name + "` can't be updated to match the selection");
  const bool paragraph_style = style->kind == doc::StyleKind::Paragraph;

  const bool caret = session.selection.anchor == session.selection.focus;
  doc::CharProps run = start_run_props(*para, start.off, caret);
  run.sym_font.reset();

  const std::string para_style = para->props.style.value_or("Normal");
  auto [p_n, c_n] = doc::resolve_para_style_chain(sheet, para_style, sheet.defaultPara, sheet.defaultChr);
  doc::CharProps effective_chr = c_n;
  if (run.style) overlay_char_chain(sheet, *run.style, effective_chr);
  doc::char_props_apply(effective_chr, doc::char_props_without_marks(run));
  doc::ParaProps effective_para = p_n;
  doc::para_props_apply(effective_para, doc::para_props_without_marks(para->props));

  doc::ParaProps base_para;
  doc::CharProps base_chr;
  if (paragraph_style) {
    std::tie(base_para, base_chr) = doc::resolve_para_style_chain(sheet, target, sheet.defaultPara, sheet.defaultChr);
  } else {
    base_chr = c_n;
    overlay_char_chain(sheet, target, base_chr);
  }

  const base::JsonValue e_c = native::docjson_char_props_to_value(effective_chr);
  const base::JsonValue e_p = native::docjson_para_props_to_value(effective_para);
  auto new_chr = native::char_props_from_value(merged_own(native::docjson_char_props_to_value(style->chr),
                                                          native::docjson_char_props_to_value(base_chr), e_c,
                                                          kProtectedChar));
  if (!new_chr) return failed(std::move(new_chr.error()));
  std::optional<doc::ParaProps> new_para;
  if (paragraph_style) {
    auto read = native::para_props_from_value(merged_own(native::docjson_para_props_to_value(style->para),
                                                         native::docjson_para_props_to_value(base_para), e_p,
                                                         kProtectedPara));
    if (!read) return failed(std::move(read.error()));
    new_para = std::move(*read);
  }

  for (doc::Style& s : session.document.styles.styles) {
    if (s.id != target) continue;
    s.chr = std::move(*new_chr);
    if (new_para) s.para = std::move(*new_para);
    break;
  }

  if (paragraph_style) {
    for (const doc::Path& path : doc::paragraph_paths_in_range(session.document, start, end)) {
      auto located = doc::locate_paragraph(session.document, start.story, path);
      if (!located) return std::unexpected(engine::cmd_error_from_edit(located.error()));
      doc::Paragraph& p = **located;
      p.props.style = target;
      if (auto kept = native::para_props_from_value(
              without_matching(native::docjson_para_props_to_value(p.props), e_p, kProtectedPara))) {
        p.props = std::move(*kept);
        p.props.style = target;
      }
      auto strip = [&effective_chr](doc::CharProps& props) {
        props = engine::strip_style_matching_props(props, effective_chr);
      };
      auto stripped = doc::para_format_range_with(p, 0, p.text.size(), strip);
      if (!stripped) return std::unexpected(engine::cmd_error_from_edit(stripped.error()));
      strip(p.mark);
      p.rev = doc::next_rev();
    }
  }
  session.pending_format.reset();
  session.modified = true;
  return engine::selection_result(session);
}

constexpr HandlerRow kRows[] = {{"styles.updateToMatch", &update_to_match}};

}  // namespace

void install_update_to_match(engine::CommandRegistry& registry) { install_rows(registry, kRows); }

}  // namespace inkwright::commands::styles
