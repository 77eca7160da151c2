// One inline object at its place in a paragraph: bookmarks, comment and
// permission ranges, note references, equations, ruby, positional tabs and
// kept markup; fields go to the field writer.
#include <algorithm>
#include <cmath>
#include <variant>

#include <doc/document.h>
#include <doc/inline_object.h>

#include "docx/xml_reader.h"
#include "docx/xml_writer.h"
#include "write/math/math_writer.h"
#include "write/story/fields_internal.h"
#include "write/story/story_internal.h"

namespace inkwright::docx {

namespace {

using doc::InlineObject;
using story::document_of;

/// Runs `content` inside the object run: wrappers, w:r, the run properties.
template <typename Content>
void object_run(WriterState& state, std::string& out, const doc::CharProps& props, bool tracked_rpr,
                Content&& content) {
  open_revision_wrappers(state, out, props);
  out += "<w:r>";
  if (tracked_rpr) {
    write_rpr_tracked(state, out, props);
  } else {
    write_rpr(out, props);
  }
  content();
  out += "</w:r>";
  close_revision_wrappers(state, out, props);
}

void write_preserved_text(std::string& out, std::string_view name, std::string_view text) {
  xml_write_text_element(out, name, {{"xml:space", "preserve"}}, text);
}

void write_note_ref(WriterState& state, std::string& out, const InlineObject::NoteRef& ref,
                    const doc::CharProps& props) {
  const doc::Document& document = document_of(state);
  doc::CharProps run_props = props;
  if (!run_props.style && !run_props.vert_align) run_props.vert_align = doc::VertAlign::Superscript;
  const bool own_mark = state.note_kind && *state.note_kind == ref.kind && state.note_id == ref.id;
  if (own_mark) {
    std::string mark = std::exchange(state.note_ref_mark, std::string());
    if (mark.empty()) return;
    open_revision_wrappers(state, out, props);
    out += "<w:r>";
    write_rpr_tracked(state, out, run_props);
    if (!ref.custom.empty()) {
      write_preserved_text(out, "w:t", ref.custom);
    } else {
      xml_write_empty(out, mark);
    }
    out += "</w:r>";
    close_revision_wrappers(state, out, props);
    return;
  }
  const bool foot = ref.kind == doc::NoteKind::Footnote;
  std::vector<std::uint32_t>& list = foot ? state.footnote_refs : state.endnote_refs;
  auto it = std::find(list.begin(), list.end(), ref.id);
  std::size_t place = static_cast<std::size_t>(it - list.begin());
  if (it == list.end()) list.push_back(ref.id);
  const doc::NoteSeparators& seps = foot ? document.footnoteSeparators : document.endnoteSeparators;
  const std::string number = std::to_string(place + 1 + (seps.continuationNotice ? 1 : 0));
  const std::string_view element = foot ? "w:footnoteReference" : "w:endnoteReference";
  open_revision_wrappers(state, out, props);
  out += "<w:r>";
  write_rpr_tracked(state, out, run_props);
  if (!ref.custom.empty()) {
    xml_write_empty(out, element, {{"w:customMarkFollows", "1"}, {"w:id", number}});
    write_preserved_text(out, "w:t", ref.custom);
  } else {
    xml_write_empty(out, element, {{"w:id", number}});
  }
  out += "</w:r>";
  close_revision_wrappers(state, out, props);
}

std::string half_points(float value) { return std::to_string(story::round_half_away(2.0 * value)); }

constexpr std::string_view kRubyAlignNames[] = {"center", "distributeLetter", "distributeSpace",
                                                "left",   "right",            "rightVertical"};
constexpr std::string_view kPtabAlignNames[] = {"left", "center", "right"};
constexpr std::string_view kPtabLeaderNames[] = {"none", "dot", "hyphen", "underscore", "middleDot"};

template <std::size_t N>
std::string_view name_at(const std::string_view (&names)[N], std::size_t index) {
  return names[index < N ? index : 0];
}

void write_ruby(WriterState& state, std::string& out, const InlineObject::Ruby& ruby, const doc::CharProps& props) {
  float size = std::isfinite(ruby.size) ? ruby.size : 5.0f;
  size = std::clamp(size, 1.0f, 1584.0f);
  float raise = std::isfinite(ruby.raise) ? ruby.raise : 0.0f;
  raise = std::clamp(raise, 0.0f, 1584.0f);
  float base = 10.5f;
  if (ruby.base_size > 0 && std::isfinite(ruby.base_size)) {
    base = ruby.base_size;
  } else if (props.size) {
    base = *props.size;
  }
  if (!std::isfinite(base)) base = 10.5f;
  base = std::clamp(base, 1.0f, 1584.0f);

  doc::CharProps text_props = props;
  doc::char_props_apply(text_props, ruby.props);
  text_props.size = size;
  const std::string_view text_element =
      story::place_deleted(document_of(state), props) ? "w:delText" : "w:t";

  object_run(state, out, props, false, [&] {
    out += "<w:ruby><w:rubyPr>";
    xml_write_val_element(out, "w:rubyAlign", name_at(kRubyAlignNames, static_cast<std::size_t>(ruby.align)));
    xml_write_val_element(out, "w:hps", half_points(size));
    xml_write_val_element(out, "w:hpsRaise", half_points(raise));
    xml_write_val_element(out, "w:hpsBaseText", half_points(base));
    xml_write_val_element(out, "w:lid", ruby.lang.empty() ? std::string_view("ja-JP") : ruby.lang);
    out += "</w:rubyPr><w:rt><w:r>";
    write_rpr(out, text_props);
    write_preserved_text(out, text_element, ruby.ruby);
    out += "</w:r></w:rt><w:rubyBase><w:r>";
    write_rpr(out, props);
    write_preserved_text(out, text_element, ruby.base);
    out += "</w:r></w:rubyBase></w:ruby>";
  });
}

bool predefined_reference(std::string_view name) {
  if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") return true;
  if (name.size() < 2 || name[0] != '#') return false;
  const bool hex = name[1] == 'x';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return false;
  return std::all_of(digits.begin(), digits.end(), [hex](char c) {
    return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
  });
}

/// Kept markup goes into the part byte for byte, so beyond parsing it must be
/// strictly well formed on its own: matching end tags, nothing left open, no
/// declaration or DTD, and only the predefined entities. Anything less would
/// break the whole part.
bool embeddable_markup(std::string_view xml) {
  if (!xml_parse(xml)) return false;
  XmlPullReader reader(xml, XmlStrictness::Strict);
  bool element = false;
  for (;;) {
    auto event = reader.next();
    if (!event) return false;
    switch (event->kind) {
      case XmlEventKind::EndOfInput: return element && reader.depth() == 0;
      case XmlEventKind::Declaration:
      case XmlEventKind::Doctype: return false;
      case XmlEventKind::Reference:
        if (!predefined_reference(event->name)) return false;
        break;
      case XmlEventKind::StartTag:
      case XmlEventKind::EmptyTag: element = true; break;
      default: break;
    }
  }
}

void write_opaque(WriterState& state, std::string& out, const InlineObject::Opaque& opaque,
                  const doc::CharProps& props) {
  if (opaque.format == "docx" && embeddable_markup(opaque.xml)) {
    out += opaque.xml;
    return;
  }
  if (opaque.text.empty()) return;
  object_run(state, out, props, true, [&] { write_preserved_text(out, "w:t", opaque.text); });
}

}  // namespace

std::string bookmark_id(WriterState& state, std::string_view name) {
  auto [it, inserted] = state.bookmarkIds.try_emplace(std::string(name), state.bookmarkIds.size());
  return std::to_string(it->second);
}

void write_inline_object(WriterState& state, std::string& out, const doc::InlineObject& object,
                         const doc::CharProps& props, RelationshipList& rels, std::uint32_t depth) {
  const doc::Document& document = document_of(state);
  std::visit(
      [&](const auto& o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, InlineObject::Field> || std::is_same_v<T, InlineObject::FieldStart> ||
                      std::is_same_v<T, InlineObject::FieldEnd>) {
          story::write_field_object(state, out, object, props);
        } else if constexpr (std::is_same_v<T, InlineObject::NoteRef>) {
          write_note_ref(state, out, o, props);
        } else if constexpr (std::is_same_v<T, InlineObject::BookmarkStart>) {
          xml_write_empty(out, "w:bookmarkStart", {{"w:id", bookmark_id(state, o.name)}, {"w:name", o.name}});
        } else if constexpr (std::is_same_v<T, InlineObject::BookmarkEnd>) {
          xml_write_empty(out, "w:bookmarkEnd", {{"w:id", bookmark_id(state, o.name)}});
        } else if constexpr (std::is_same_v<T, InlineObject::CommentStart>) {
          if (!document.comments.contains(o.id)) return;
          xml_write_empty(out, "w:commentRangeStart", {{"w:id", std::to_string(o.id)}});
        } else if constexpr (std::is_same_v<T, InlineObject::CommentEnd>) {
          if (!document.comments.contains(o.id)) return;
          const std::string id = std::to_string(o.id);
          xml_write_empty(out, "w:commentRangeEnd", {{"w:id", id}});
          out += "<w:r><w:rPr>";
          xml_write_val_element(out, "w:rStyle", comment_reference_style(document));
          out += "</w:rPr>";
          xml_write_empty(out, "w:commentReference", {{"w:id", id}});
          out += "</w:r>";
        } else if constexpr (std::is_same_v<T, InlineObject::PermStart>) {
          const std::string id = std::to_string(o.id);
          std::vector<XmlAttrView> attrs{{"w:id", id}};
          if (!o.group.empty()) attrs.emplace_back("w:edGrp", o.group);
          if (!o.editor.empty()) attrs.emplace_back("w:ed", o.editor);
          xml_write_empty(out, "w:permStart", std::span<const XmlAttrView>(attrs));
        } else if constexpr (std::is_same_v<T, InlineObject::PermEnd>) {
          xml_write_empty(out, "w:permEnd", {{"w:id", std::to_string(o.id)}});
        } else if constexpr (std::is_same_v<T, InlineObject::Equation>) {
          std::optional<doc::Rgb> colour;
          if (props.color && props.color->kind == doc::Color::Kind::Rgb) colour = props.color->rgb;
          std::optional<doc::Math> numbered = number_equation(o.math, o.display, state.equationCounter);
          write_omml(out, o.linear, o.display, numbered ? *numbered : o.math, colour);
        } else if constexpr (std::is_same_v<T, InlineObject::Ruby>) {
          write_ruby(state, out, o, props);
        } else if constexpr (std::is_same_v<T, InlineObject::PositionalTab>) {
          object_run(state, out, props, true, [&] {
            xml_write_empty(out, "w:ptab",
                            {{"w:relativeTo", o.relative_to == doc::PtabRelative::Margin ? "margin" : "indent"},
                             {"w:alignment", name_at(kPtabAlignNames, static_cast<std::size_t>(o.align))},
                             {"w:leader", name_at(kPtabLeaderNames, static_cast<std::size_t>(o.leader))}});
          });
        } else if constexpr (std::is_same_v<T, InlineObject::Opaque>) {
          write_opaque(state, out, o, props);
        } else if constexpr (std::is_same_v<T, InlineObject::Image> || std::is_same_v<T, InlineObject::Graphic> ||
                             std::is_same_v<T, InlineObject::Shape> || std::is_same_v<T, InlineObject::Group>) {
          story::write_drawing_object(state, out, object, props, rels, depth);
        }
        // Content-control boundaries are written around the runs by the
        // paragraph content writer; nothing here.
      },
      object.v);
}

}  // namespace inkwright::docx
