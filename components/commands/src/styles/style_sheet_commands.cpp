// Commands that change or report the style sheet itself: creating,
// modifying and deleting styles, their two visibility flags, and the two
// style lists the interface and agents read.
#include "styles/style_sheet_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <base/unicode.h>
#include <doc/rewrites.h>
#include <doc/story.h>
#include <doc/style_resolution.h>
#include <engine/edit_primitives.h>
#include <native/native_value_read.h>

#include <commands/args.h>

#include "styles/apply_styles.h"
#include "support.h"

namespace inkwright::commands::styles {

using engine::CommandError;
using engine::CommandResult;
using engine::Session;

namespace {

constexpr std::string_view kSpaces = " \t\r\n\f\v";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

// The style named by the required `style` argument, as its id.
std::expected<std::string, CommandError> required_style(const Session& session, const base::JsonValue& args) {
  auto name = require_string(args, "style");
  if (!name) return std::unexpected(std::move(name.error()));
  const doc::Style* found = doc::find_style(session.document.styles, *name);
  if (!found) return std::unexpected(CommandError::bad_parameters("no style `" + std::string(*name) + "`"));
  return found->id;
}

doc::Style& style_for_change(Session& session, std::string_view id) {
  for (doc::Style& style : session.document.styles.styles)
    if (style.id == id) return style;
  throw std::out_of_range("style vanished while being changed");
}

CommandResult create_style(Session& session, const base::JsonValue& args) {
  auto given = require_string(args, "name");
  if (!given) return std::unexpected(std::move(given.error()));
  const std::string name(trimmed(*given));
  if (name.empty()) return bad("name is empty");
  const doc::StyleSheet& sheet = session.document.styles;
  if (doc::find_style(sheet, name)) return failed("a style named `" + name + "` already exists");

  doc::Style style;
  style.id = doc::unique_style_id(sheet, name);
  // Every suffix taken: refuse rather than overwrite the style holding the id.
  if (doc::style_by_id(sheet, style.id)) return failed("a style named `" + name + "` already exists");
  style.name = name;
  style.kind = doc::StyleKind::Paragraph;
  style.basedOn = "Normal";
  if (auto parent = json_get_str(args, "basedOn"))
    if (const doc::Style* found = doc::find_style(sheet, *parent)) style.basedOn = found->id;
  style.next = style.id;
  style.priority = 50;
  style.quick = true;

  if (json_get_bool(args, "fromSelection") != false) {
    if (const doc::Paragraph* para = paragraph_of(session, session.selection.focus)) {
      style.para = doc::para_props_without_marks(para->props);
      style.para.style.reset();
      style.para.numbering.reset();
      style.chr = doc::char_props_without_marks(doc::para_props_at(*para, session.selection.focus.off));
      style.chr.sym_font.reset();
      style.chr.style.reset();
    }
  }
  const std::string id = style.id;
  doc::style_sheet_put(session.document.styles, std::move(style));
  auto applied = apply_style(session, object({{"style", id}}));
  if (!applied) return applied;
  return object({{"id", id}});
}

CommandResult modify_style(Session& session, const base::JsonValue& args) {
  auto id = required_style(session, args);
  if (!id) return std::unexpected(std::move(id.error()));
  // Both records are read before anything changes, so a bad one leaves the
  // style as it was.
  std::optional<doc::CharProps> chr;
  if (const base::JsonValue* value = member(args, "chr")) {
    auto read = native::char_props_from_value(*value);
    if (!read) return bad(std::move(read.error()));
    chr = std::move(*read);
  }
  std::optional<doc::ParaProps> para;
  if (const base::JsonValue* value = member(args, "para")) {
    auto read = native::para_props_from_value(*value);
    if (!read) return bad(std::move(read.error()));
    para = std::move(*read);
  }
  doc::Style& style = style_for_change(session, *id);
  if (chr) doc::char_props_apply(style.chr, *chr);
  if (para) doc::para_props_apply(style.para, *para);
  if (auto next = json_get_str(args, "next")) style.next = std::string(*next);
  if (auto name = json_get_str(args, "name"); name && !trimmed(*name).empty()) style.name = std::string(*name);
  session.modified = true;
  return engine::selection_result(session);
}

bool is_builtin_table_style(const doc::Style& style) { return style.builtin; }

// Clears the table style `id` from every table of the list, nested ones too;
// blocks are shared with undo steps, so a changed table is a fresh copy.
bool walk_tables(doc::BlockList& blocks, const std::string& id, std::uint64_t& count, int depth = 0) {
  if (depth > 24) return false;
  bool changed_any = false;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const doc::Table* shared = blocks[i]->table();
    if (!shared) continue;
    doc::Table copy = *shared;
    bool changed = false;
    if (copy.props.style == id) {
      copy.props.style.reset();
      ++count;
      changed = true;
    }
    for (auto& row : copy.rows)
      for (auto& cell : row.cells) changed |= walk_tables(cell.blocks, id, count, depth + 1);
    if (changed) {
      blocks.set(i, doc::make_block(std::move(copy)));
      changed_any = true;
    }
  }
  return changed_any;
}

// Deleting a table style: its tables lose the reference and fall back to
// plain tables.
CommandResult delete_table_style(Session& session, const doc::Style& style) {
  if (is_builtin_table_style(style))
    return failed("`" + style.name + "` is a built-in table style and can't be deleted");
  const std::string id = style.id;
  (void)doc::style_sheet_remove(session.document.styles, id);
  std::uint64_t tables = 0;
  walk_tables(session.document.body, id, tables);
  for (auto& [part_id, part] : session.document.parts) walk_tables(part.blocks, id, tables);
  session.modified = true;
  return object({{"deleted", base::JsonValue(base::JsonArray{base::JsonValue(id)})}, {"restyled", tables}});
}

CommandResult delete_style(Session& session, const base::JsonValue& args) {
  auto id = required_style(session, args);
  if (!id) return std::unexpected(std::move(id.error()));
  const doc::StyleSheet& sheet = session.document.styles;
  const doc::Style& style = *doc::style_by_id(sheet, *id);
  if (style.kind == doc::StyleKind::Table) return delete_table_style(session, style);
  if (style.builtin) return failed("`" + style.name + "` is a built-in style and can't be deleted");

  std::vector<std::string> doomed{style.id};
  if (style.linked) {
    const doc::Style* partner = doc::style_by_id(sheet, *style.linked);
    if (partner && !partner->builtin && partner->linked == style.id) doomed.push_back(partner->id);
  }
  std::uint64_t restyled = 0;
  base::JsonArray deleted;
  for (const std::string& gone : doomed) {
    auto removed = doc::style_sheet_remove(session.document.styles, gone);
    if (!removed) continue;
    std::optional<std::string> replacement;
    if (removed->basedOn) {
      const doc::Style* parent = doc::style_by_id(session.document.styles, *removed->basedOn);
      if (parent && parent->kind == removed->kind) replacement = parent->id;
    }
    restyled += doc::replace_style_references(session.document, gone, replacement);
    deleted.push_back(base::JsonValue(gone));
  }
  session.modified = true;
  return object({{"deleted", base::JsonValue(std::move(deleted))}, {"restyled", restyled}});
}

bool in_gallery(const doc::Style& style) {
  return style.quick && !style.hidden && style.kind != doc::StyleKind::Table;
}

CommandResult set_visibility(Session& session, const base::JsonValue& args) {
  auto id = required_style(session, args);
  if (!id) return std::unexpected(std::move(id.error()));
  const auto gallery = json_get_bool(args, "gallery");
  const auto hidden = json_get_bool(args, "hidden");
  if (!gallery && !hidden) return bad("give `gallery` and/or `hidden`");
  doc::Style& style = style_for_change(session, *id);
  if (hidden) style.hidden = *hidden;
  if (gallery) {
    style.quick = *gallery;
    if (*gallery) style.hidden = false;
  }
  session.modified = true;
  return object({{"hidden", style.hidden}, {"inGallery", in_gallery(style)}, {"style", style.id}});
}

CommandResult add_to_gallery(Session& session, const base::JsonValue& args) {
  auto id = required_style(session, args);
  if (!id) return std::unexpected(std::move(id.error()));
  style_for_change(session, *id).quick = json_get_bool(args, "value").value_or(true);
  session.modified = true;
  return engine::selection_result(session);
}

std::string_view kind_name(doc::StyleKind kind) {
  switch (kind) {
    case doc::StyleKind::Paragraph: return "paragraph";
    case doc::StyleKind::Character: return "character";
    case doc::StyleKind::Table: return "table";
    case doc::StyleKind::Numbering: return "numbering";
  }
  return "paragraph";
}

CommandResult list_styles(Session& session, const base::JsonValue&) {
  base::JsonArray out;
  for (const doc::Style& style : session.document.styles.styles) {
    out.push_back(object({{"basedOn", style.basedOn ? base::JsonValue(*style.basedOn) : base::JsonValue()},
                          {"id", style.id},
                          {"kind", kind_name(style.kind)},
                          {"name", style.name},
                          {"quick", style.quick}}));
  }
  return base::JsonValue(std::move(out));
}

// True when the style and the one its `linked` names point at each other.
bool linked_both_ways(const doc::StyleSheet& sheet, const doc::Style& style, doc::StyleKind partner_kind) {
  if (!style.linked) return false;
  const doc::Style* partner = doc::style_by_id(sheet, *style.linked);
  return partner && partner->kind == partner_kind && partner->linked == style.id;
}

base::JsonValue number_or_null(float value) {
  return std::isfinite(value) ? base::JsonValue(static_cast<double>(value)) : base::JsonValue();
}

std::string_view align_name(doc::Align align) {
  switch (align) {
    case doc::Align::Left: return "left";
    case doc::Align::Center: return "center";
    case doc::Align::Right: return "right";
    case doc::Align::Justify: return "justify";
    case doc::Align::Distribute: return "distribute";
  }
  return "left";
}

base::JsonValue format_summary(const doc::Style& style) {
  base::JsonValue out = base::JsonValue::object();
  const doc::CharProps& c = style.chr;
  const doc::ParaProps& p = style.para;
  if (c.font) out.set("font", *c.font);
  if (c.size) out.set("size", number_or_null(*c.size));
  if (c.bold) out.set("bold", *c.bold);
  if (c.italic) out.set("italic", *c.italic);
  if (c.caps) out.set("caps", *c.caps);
  if (c.small_caps) out.set("smallCaps", *c.small_caps);
  if (c.color) {
    if (c.color->kind == doc::Color::Kind::Rgb) {
      const doc::Rgb* rgb = &c.color->rgb;
      char hex[8];
      std::snprintf(hex, sizeof hex, "%02X%02X%02X", rgb->r, rgb->g, rgb->b);
      out.set("color", std::string(hex));
    }
  }
  if (p.align) out.set("align", align_name(*p.align));
  if (p.space_before) out.set("spaceBefore", number_or_null(*p.space_before));
  if (p.space_after) out.set("spaceAfter", number_or_null(*p.space_after));
  if (p.indent_left) out.set("indentLeft", number_or_null(*p.indent_left));
  if (p.line_spacing && p.line_spacing->rule == doc::LineSpacing::Rule::Multiple)
    out.set("lineSpacing", number_or_null(p.line_spacing->value));
  return out;
}

std::string_view manage_type(const doc::StyleSheet& sheet, const doc::Style& style) {
  switch (style.kind) {
    case doc::StyleKind::Character: return "character";
    case doc::StyleKind::Table: return "table";
    default: break;
  }
  if (!style.linked) return "paragraph";
  const doc::Style* partner = doc::style_by_id(sheet, *style.linked);
  if (!partner) return "linked";
  return partner->kind == doc::StyleKind::Character && partner->linked == style.id ? "linked" : "paragraph";
}

CommandResult manage_styles(Session& session, const base::JsonValue& args) {
  bool alphabetical = false;
  if (auto sort = json_get_str(args, "sort")) {
    if (*sort == "alphabetical") alphabetical = true;
    else if (*sort != "recommended") return bad("unknown sort `" + std::string(*sort) + "` (recommended|alphabetical)");
  }
  const doc::StyleSheet& sheet = session.document.styles;
  struct Listed {
    const doc::Style* style;
    std::uint32_t priority;
    std::string key;
  };
  std::vector<Listed> listed;
  for (const doc::Style& style : sheet.styles) {
    if (style.kind == doc::StyleKind::Numbering) continue;
    if (style.kind == doc::StyleKind::Character && linked_both_ways(sheet, style, doc::StyleKind::Paragraph)) continue;
    listed.push_back({&style, style.priority.value_or(99), base::to_lower(style.name)});
  }
  std::stable_sort(listed.begin(), listed.end(), [&](const Listed& a, const Listed& b) {
    if (!alphabetical && a.priority != b.priority) return a.priority < b.priority;
    return a.key < b.key;
  });
  base::JsonArray out;
  for (const Listed& entry : listed) {
    const doc::Style& style = *entry.style;
    const doc::Style* parent = style.basedOn ? doc::style_by_id(sheet, *style.basedOn) : nullptr;
    out.push_back(object({
        {"basedOn", parent ? base::JsonValue(parent->name) : base::JsonValue()},
        {"builtIn", style.builtin || (style.kind == doc::StyleKind::Table && is_builtin_table_style(style))},
        {"format", format_summary(style)},
        {"hidden", style.hidden},
        {"id", style.id},
        {"inGallery", in_gallery(style)},
        {"name", style.name},
        {"priority", style.priority ? base::JsonValue(*style.priority) : base::JsonValue()},
        {"type", manage_type(sheet, style)},
    }));
  }
  engine::session_request_ui(session, object({{"open", "manageStyles"}}));
  return base::JsonValue(std::move(out));
}

constexpr HandlerRow kRows[] = {
    {"styles.create", &create_style},         {"styles.modify", &modify_style},
    {"styles.delete", &delete_style},         {"styles.setVisibility", &set_visibility},
    {"styles.addToGallery", &add_to_gallery}, {"styles.list", &list_styles},
    {"styles.manage", &manage_styles},
};

}  // namespace

void install_style_sheet_commands(engine::CommandRegistry& registry) { install_rows(registry, kRows); }

}  // namespace inkwright::commands::styles
