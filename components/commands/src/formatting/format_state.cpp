// The formatting state at the selection: one flat object that the Font
// dialog, the style gallery and the colour and language boxes read.
#include <cmath>
#include <functional>

#include <doc/colour.h>
#include <doc/story.h>
#include <doc/style_resolution.h>

#include <commands/formatting.h>

#include "formatting/char_commands.h"
#include "formatting/char_target.h"
#include "support.h"

namespace inkwright::commands {

namespace {

using Format = doc::EffectiveCharFormat;

// The value when every record agrees, null when they differ or there is none.
base::JsonValue common(const std::vector<Format>& formats, const std::function<base::JsonValue(const Format&)>& get) {
  if (formats.empty()) return nullptr;
  base::JsonValue first = get(formats.front());
  for (std::size_t i = 1; i < formats.size(); ++i)
    if (!(get(formats[i]) == first)) return nullptr;
  return first;
}

// True when every record has the property (and for no record at all).
bool every(const std::vector<Format>& formats, bool (*has)(const Format&)) {
  for (const Format& f : formats)
    if (!has(f)) return false;
  return true;
}

base::JsonValue number(float v) {
  if (!std::isfinite(v)) return nullptr;
  return static_cast<double>(v);
}

base::JsonValue optional_text(const std::optional<std::string>& text) {
  if (!text) return nullptr;
  return *text;
}

}  // namespace

base::JsonValue format_state_query(const engine::Session& session) {
  const auto formats = formatting::selection_char_formats(session);
  std::string style = "Normal";
  doc::Pos where = session.selection.focus;
  if (auto box = formatting::selected_text_box_story(session)) where = box->first;
  if (const doc::Paragraph* para = doc::paragraph_at(session.document, where.story, where.path);
      para && para->props.style)
    style = *para->props.style;
  const doc::Style* found = doc::style_by_id(session.document.styles, style);
  std::string style_name = found ? found->name : style;

  std::vector<base::JsonObject::Member> members;
  auto add = [&](std::string key, base::JsonValue value) { members.emplace_back(std::move(key), std::move(value)); };
  add("font", common(formats, [](const Format& f) { return base::JsonValue(f.font); }));
  add("fontEastAsia", common(formats, [](const Format& f) { return optional_text(f.font_ea); }));
  add("size", common(formats, [](const Format& f) { return number(f.size); }));
  add("bold", every(formats, [](const Format& f) { return f.bold; }));
  add("italic", every(formats, [](const Format& f) { return f.italic; }));
  add("underline", every(formats, [](const Format& f) { return f.underline != doc::Underline::None; }));
  add("underlineColor", common(formats, [](const Format& f) {
        return base::JsonValue(f.underline_color ? doc::rgb_to_hex(*f.underline_color) : std::string("auto"));
      }));
  add("strike", every(formats, [](const Format& f) { return f.strike; }));
  add("border", every(formats, [](const Format& f) { return f.border.has_value(); }));
  add("subscript", every(formats, [](const Format& f) { return f.vert_align == doc::VertAlign::Subscript; }));
  add("superscript", every(formats, [](const Format& f) { return f.vert_align == doc::VertAlign::Superscript; }));
  add("smallCaps", every(formats, [](const Format& f) { return f.small_caps; }));
  add("caps", every(formats, [](const Format& f) { return f.caps; }));
  add("hidden", every(formats, [](const Format& f) { return f.hidden; }));
  add("spacing", common(formats, [](const Format& f) { return number(f.spacing); }));
  add("kern", common(formats, [](const Format& f) { return number(f.kern); }));
  add("color", common(formats, [](const Format& f) {
        return base::JsonValue(f.color.is_auto() ? std::string("auto") : doc::rgb_to_hex(f.color.rgb));
      }));
  add("highlight", common(formats, [](const Format& f) {
        return f.highlight ? base::JsonValue(doc::rgb_to_hex(*f.highlight)) : base::JsonValue(nullptr);
      }));
  add("style", style);
  add("styleName", std::move(style_name));
  add("lang", common(formats, [](const Format& f) { return optional_text(f.lang); }));
  add("noProof", every(formats, [](const Format& f) { return f.no_proof; }));
  return base::JsonValue(base::JsonObject::from_members(std::move(members)));
}

namespace formatting {

namespace {

engine::CommandResult format_state(engine::Session& session, const base::JsonValue&) {
  return format_state_query(session);
}

}  // namespace

void install_state_command(engine::CommandRegistry& registry) {
  static constexpr HandlerRow kRows[] = {{"format.state", &format_state}};
  install_rows(registry, kRows);
}

}  // namespace formatting

}  // namespace inkwright::commands
