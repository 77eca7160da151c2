// Fields: complex fields with their begin, instruction, separate, result and
// end runs; the table-of-contents field held back for the first entry
// paragraph; enclosed characters written as their EQ instruction.
#include <algorithm>
#include <cmath>

#include <doc/enclosed.h>
#include <doc/inline_object.h>
#include <doc/style_resolution.h>

#include "docx/toc_fixups.h"
#include "docx/xml_writer.h"
#include "write/story/fields_internal.h"
#include "write/story/story_internal.h"
#include "write/story/story_routines.h"

namespace inkwright::docx {

namespace {

using doc::InlineObject;
using story::document_of;

/// The text without Unicode white space at either end.
std::string_view trim_unicode(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    auto ch = story::decode_utf8(text, start);
    if (!story::is_unicode_space(ch.code)) break;
    start += ch.length;
  }
  std::size_t end = start;
  std::size_t i = start;
  while (i < text.size()) {
    auto ch = story::decode_utf8(text, i);
    i += ch.length;
    if (!story::is_unicode_space(ch.code)) end = i;
  }
  return text.substr(start, end - start);
}

void instr_run(std::string& out, const doc::CharProps& props, std::string_view element, std::string_view text) {
  out += "<w:r>";
  write_rpr(out, props);
  xml_write_text_element(out, element, {{"xml:space", "preserve"}}, text);
  out += "</w:r>";
}

void fld_char_run(std::string& out, const doc::CharProps& props, std::string_view type) {
  out += "<w:r>";
  write_rpr(out, props);
  xml_write_empty(out, "w:fldChar", {{"w:fldCharType", type}});
  out += "</w:r>";
}

float round_f(float v) { return std::round(v); }

void write_enclosed(WriterState& state, std::string& out, const doc::EnclosedChars& enclosure, bool locked,
                    const doc::CharProps& props) {
  const doc::Document& document = document_of(state);
  const std::string_view element = story::place_deleted(document, props) ? "w:delInstrText" : "w:instrText";
  float s = props.size ? *props.size : doc::resolve_char_props(document.styles, std::nullopt, nullptr, props).size;
  if (!std::isfinite(s)) s = 10.0f;  // only when a style carries a broken size
  s = std::clamp(s, 1.0f, 1638.0f);
  doc::CharProps a = props;
  doc::CharProps b = props;
  if (enclosure.enlarge) {
    a.size = round_f(2.0f * (1.5f * s)) * 0.5f;
    a.position = round_f(2.0f * (0.2f * s)) * -0.5f;
  } else {
    b.size = std::max(1.0f, round_f(2.0f * (0.7f * s)) * 0.5f);
    b.position = round_f(2.0f * (0.1f * s)) * 0.5f;
  }
  const std::string instr = doc::enclosure_eq_instr(enclosure);
  const std::size_t paren = instr.find('(');
  const std::size_t cut = paren == std::string::npos ? instr.size() : std::min(instr.size(), paren + 4);
  const std::string head = instr.substr(0, cut);
  const std::string_view tail = std::string_view(instr).substr(cut);
  std::string_view middle;
  auto is_continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  if (tail.size() >= 2 && !is_continuation(tail[1]) && static_cast<unsigned char>(tail.back()) < 0x80)
    middle = tail.substr(1, tail.size() - 2);

  open_revision_wrappers(state, out, props);
  out += "<w:r>";
  write_rpr(out, props);
  if (locked) {
    xml_write_empty(out, "w:fldChar", {{"w:fldCharType", "begin"}, {"w:fldLock", "1"}});
  } else {
    xml_write_empty(out, "w:fldChar", {{"w:fldCharType", "begin"}});
  }
  out += "</w:r>";
  instr_run(out, a, element, " " + head);
  instr_run(out, props, element, ",");
  instr_run(out, b, element, middle);
  instr_run(out, props, element, ")");
  fld_char_run(out, props, "end");
  close_revision_wrappers(state, out, props);
}

}  // namespace

void write_field_begin(const WriterState& state, std::string& out, std::string_view instr, bool locked, bool dirty,
                       std::string_view form, const doc::CharProps& props) {
  const bool deleted = story::place_deleted(document_of(state), props);
  out += "<w:r>";
  write_rpr(out, props);
  std::vector<XmlAttrView> attrs{{"w:fldCharType", "begin"}};
  if (locked) attrs.emplace_back("w:fldLock", "1");
  if (dirty) attrs.emplace_back("w:dirty", "true");
  if (form.empty()) {
    xml_write_empty(out, "w:fldChar", std::span<const XmlAttrView>(attrs));
  } else {
    xml_write_start(out, "w:fldChar", std::span<const XmlAttrView>(attrs));
    out += form;
    xml_write_end(out, "w:fldChar");
  }
  out += "</w:r>";
  std::string text = " ";
  text += trim_unicode(instr);
  text += ' ';
  instr_run(out, props, deleted ? "w:delInstrText" : "w:instrText", text);
  fld_char_run(out, props, "separate");
}

namespace story {

void write_field_object(WriterState& state, std::string& out, const doc::InlineObject& object,
                        const doc::CharProps& props) {
  if (const auto* start = object.get<InlineObject::FieldStart>()) {
    open_revision_wrappers(state, out, props);
    write_field_begin(state, out, start->instr, start->locked, start->dirty, {}, props);
    close_revision_wrappers(state, out, props);
    return;
  }
  if (object.is<InlineObject::FieldEnd>()) {
    open_revision_wrappers(state, out, props);
    fld_char_run(out, props, "end");
    close_revision_wrappers(state, out, props);
    return;
  }
  const auto* field = object.get<InlineObject::Field>();
  if (!field) return;
  if (state.in_toc_head && is_toc_instruction(field->instr)) {
    state.in_toc_head = false;
    auto deferred = std::make_shared<WriterState::DeferredField>();
    deferred->instr = field->instr;
    deferred->locked = field->locked;
    deferred->dirty = field->dirty;
    deferred->props = props;
    state.deferred_field = std::move(deferred);
    return;
  }
  if (auto enclosure = doc::parse_enclosure_field(field->instr)) {
    write_enclosed(state, out, *enclosure, field->locked, props);
    return;
  }
  const bool deleted = place_deleted(document_of(state), props);
  open_revision_wrappers(state, out, props);
  write_field_begin(state, out, field->instr, field->locked, field->dirty, field->form, props);
  if (!field->result.empty()) {
    out += "<w:r>";
    write_rpr(out, props);
    write_run_text(out, field->result, deleted);
    out += "</w:r>";
  }
  fld_char_run(out, props, "end");
  close_revision_wrappers(state, out, props);
}

}  // namespace story
}  // namespace inkwright::docx
