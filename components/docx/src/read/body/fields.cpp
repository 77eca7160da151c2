// Complex-field assembly: the stack of open fields of a story and the routing
// of run content into the paragraph or into a field's collected result.
#include <algorithm>
#include <cctype>

#include "body_internal.h"
#include "docx/ooxml_values.h"
#include "docx/read_fields.h"

namespace inkwright::docx {

void ParagraphBuilder::push_object(doc::InlineObject object, const doc::CharProps& props) {
  text.append(doc::kObjectChar);
  objects.push_back(std::move(object));
  if (!runs.empty() && runs.back().props == props) {
    runs.back().len += doc::kObjectChar.size();
  } else {
    runs.push_back(doc::Run{doc::kObjectChar.size(), props});
  }
}

void ParagraphBuilder::push_text(std::string_view t, const doc::CharProps& props) {
  if (t.empty()) return;
  text.append(t);
  if (!runs.empty() && runs.back().props == props) {
    runs.back().len += t.size();
  } else {
    runs.push_back(doc::Run{t.size(), props});
  }
}

}  // namespace inkwright::docx

namespace inkwright::docx::body {
namespace {

constexpr std::size_t kMaxOpenFields = 32;
constexpr std::size_t kMaxResultItems = 100'000;
constexpr std::size_t kMaxInstrBytes = 2'097'151;
constexpr std::size_t kMaxInstrRuns = 64;

bool in_instruction(const OpenField& f) { return !f.emitted && !f.expanded && !f.in_result; }

bool ieq_prefix(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

std::string_view first_word(std::string_view text) {
  text = ooxml_trim(text);
  std::size_t end = 0;
  while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
  return text.substr(0, end);
}

// Walks from `skip_top` fields below the top; writes into the first field that
// decides, or into the paragraph.
template <typename Write, typename Keep>
void route(StoryReadState& state, std::size_t skip_top, Write&& to_paragraph, Keep&& to_field) {
  std::size_t n = state.fields.size() > skip_top ? state.fields.size() - skip_top : 0;
  for (std::size_t i = n; i-- > 0;) {
    OpenField& f = state.fields[i];
    if (f.expanded) continue;
    if (f.emitted) {
      to_paragraph();
      return;
    }
    if (f.in_result) {
      if (f.items.size() < kMaxResultItems) to_field(f);
      return;
    }
    return;  // instruction part: dropped
  }
  to_paragraph();
}

void emit_object_from(StoryReadState& state, std::size_t skip_top, ParagraphBuilder& builder, doc::InlineObject obj,
                      const doc::CharProps& props) {
  route(
      state, skip_top, [&] { builder.push_object(std::move(obj), props); },
      [&](OpenField& f) { f.items.push_back(FieldResultItem{std::move(obj), {}, props}); });
}

void emit_text_from(StoryReadState& state, std::size_t skip_top, ParagraphBuilder& builder, std::string_view text,
                    const doc::CharProps& props) {
  if (text.empty()) return;
  route(
      state, skip_top, [&] { builder.push_text(text, props); },
      [&](OpenField& f) { f.items.push_back(FieldResultItem{std::nullopt, std::string(text), props}); });
}

void emit_item(StoryReadState& state, ParagraphBuilder& builder, FieldResultItem item) {
  if (item.object) {
    emit_object_from(state, 0, builder, std::move(*item.object), item.props);
  } else {
    emit_text_from(state, 0, builder, item.text, item.props);
  }
}

std::string object_text(const doc::InlineObject& obj) {
  if (auto* f = obj.get<doc::InlineObject::Field>()) return f->result;
  if (auto* e = obj.get<doc::InlineObject::Equation>()) return e->linear;
  if (auto* r = obj.get<doc::InlineObject::Ruby>()) return r->base;
  if (obj.is<doc::InlineObject::PositionalTab>()) return "\t";
  if (auto* o = obj.get<doc::InlineObject::Opaque>()) return o->text;
  return {};
}

bool item_has_text(const FieldResultItem& p) {
  if (!p.object) return !p.text.empty();
  if (p.object->is<doc::InlineObject::PositionalTab>()) return true;
  return !object_text(*p.object).empty();
}

bool is_drawing(const doc::InlineObject& obj) {
  return obj.is<doc::InlineObject::Image>() || obj.is<doc::InlineObject::Graphic>() ||
         obj.is<doc::InlineObject::Shape>() || obj.is<doc::InlineObject::Group>();
}

doc::InlineObject field_start_of(const OpenField& f) {
  return doc::InlineObject::FieldStart{trimmed(f.instr), f.locked, f.dirty};
}

}  // namespace

bool field_is_toc_or_addin(std::string_view instr) {
  std::string_view t = ooxml_trim(instr);
  std::string_view w = first_word(t);
  return (w.size() == 3 && ieq_prefix(w, "toc")) || ieq_prefix(t, "addin");
}

std::optional<std::string> hyperlink_field_target(std::string_view instr) {
  std::string_view t = ooxml_trim(instr);
  std::string_view w = first_word(t);
  if (w.size() != 9 || !ieq_prefix(w, "hyperlink")) return std::nullopt;
  t.remove_prefix(w.size());
  std::string address;
  std::string location;
  bool next_is_location = false;
  std::size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    if (i >= t.size()) break;
    std::string arg;
    bool quoted = false;
    if (t[i] == '"') {
      quoted = true;
      ++i;
      while (i < t.size() && t[i] != '"') arg.push_back(t[i++]);
      if (i < t.size()) ++i;
    } else {
      while (i < t.size() && !std::isspace(static_cast<unsigned char>(t[i]))) arg.push_back(t[i++]);
    }
    if (!quoted && arg.size() == 2 && arg[0] == '\\') {
      char sw = static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1])));
      next_is_location = sw == 'l';
      // Switches with an argument of their own.
      if (sw == 'o' || sw == 't') {
        while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
        if (i < t.size() && t[i] == '"') {
          ++i;
          while (i < t.size() && t[i] != '"') ++i;
          if (i < t.size()) ++i;
        } else {
          while (i < t.size() && !std::isspace(static_cast<unsigned char>(t[i]))) ++i;
        }
      }
      continue;
    }
    if (next_is_location) {
      location = arg;
      next_is_location = false;
    } else if (address.empty()) {
      address = arg;
    }
  }
  if (address.empty() && location.empty()) return std::nullopt;
  if (location.empty()) return address;
  return address + "#" + location;
}

void open_field(StoryReadState& state, const doc::CharProps& props, std::string instr, bool locked, bool dirty,
                std::string form) {
  if (state.fields.size() >= kMaxOpenFields || state.field_overflow > 0) {
    ++state.field_overflow;
    return;
  }
  OpenField f;
  f.instr = std::move(instr);
  f.props = props;
  f.locked = locked;
  f.dirty = dirty;
  f.form = std::move(form);
  state.fields.push_back(std::move(f));
}

void separate_field(StoryReadState& state, ParagraphBuilder& builder) {
  if (state.field_overflow > 0 || state.fields.empty()) return;
  OpenField& f = state.fields.back();
  bool parent_in_instr = state.fields.size() >= 2 && in_instruction(state.fields[state.fields.size() - 2]);
  if (f.expanded) return;
  f.in_result = true;
  if (!f.emitted && !parent_in_instr && field_is_toc_or_addin(f.instr)) {
    f.expanded = true;
    doc::CharProps props = f.props;
    emit_object_from(state, 0, builder, field_start_of(f), props);
  }
}

void end_field(StoryReadState& state, ParagraphBuilder& builder) {
  if (state.field_overflow > 0) {
    --state.field_overflow;
    return;
  }
  if (state.fields.empty()) return;
  bool parent_in_instr = state.fields.size() >= 2 && in_instruction(state.fields[state.fields.size() - 2]);
  OpenField f = std::move(state.fields.back());
  state.fields.pop_back();
  if (f.expanded) {
    emit_object_from(state, 0, builder, doc::InlineObject::FieldEnd{}, f.props);
    return;
  }
  if (f.emitted) return;
  bool collapse = parent_in_instr;
  if (!collapse && !f.in_result && field_is_toc_or_addin(f.instr)) {
    emit_object_from(state, 0, builder, field_start_of(f), f.props);
    emit_object_from(state, 0, builder, doc::InlineObject::FieldEnd{}, f.props);
    return;
  }
  if (!collapse) {
    if (auto target = hyperlink_field_target(f.instr)) {
      for (FieldResultItem& p : f.items) {
        if (!p.props.link) p.props.link = *target;
        emit_item(state, builder, std::move(p));
      }
      return;
    }
  }
  bool mixed = false;
  bool drawing = false;
  for (const FieldResultItem& p : f.items) {
    if (p.props.ins != f.props.ins || p.props.del != f.props.del) mixed = true;
    if (p.object && is_drawing(*p.object)) drawing = true;
  }
  if (!parent_in_instr && (mixed || drawing)) {
    emit_object_from(state, 0, builder, field_start_of(f), f.props);
    for (FieldResultItem& p : f.items) emit_item(state, builder, std::move(p));
    emit_object_from(state, 0, builder, doc::InlineObject::FieldEnd{}, f.props);
    return;
  }
  std::string result;
  const doc::CharProps* props = nullptr;
  for (const FieldResultItem& p : f.items) {
    result += p.object ? object_text(*p.object) : p.text;
    if (!props && item_has_text(p)) props = &p.props;
  }
  if (parent_in_instr) {
    OpenField& parent = state.fields.back();
    if (parent.instr.size() <= kMaxInstrBytes) parent.instr += result;
    return;
  }
  std::string instr = trimmed(f.instr);
  if (auto form = enclosed_field_form(f.instr, f.instr_runs, f.props.size, result)) {
    instr = std::move(form->first);
    result = std::move(form->second);
  }
  doc::InlineObject::Field field{std::move(instr), std::move(result), f.locked, f.dirty, false, std::move(f.form)};
  doc::CharProps use = props ? *props : f.props;
  emit_object_from(state, 0, builder, std::move(field), use);
}

void emit_object(StoryReadState& state, ParagraphBuilder& builder, doc::InlineObject object,
                 const doc::CharProps& props) {
  emit_object_from(state, 0, builder, std::move(object), props);
}

void emit_text(StoryReadState& state, ParagraphBuilder& builder, std::string_view text,
               const doc::CharProps& props) {
  emit_text_from(state, 0, builder, text, props);
}

void flush_fields_at_paragraph_end(StoryReadState& state, ParagraphBuilder& builder) {
  for (OpenField& f : state.fields) {
    if (f.emitted || f.expanded) continue;
    builder.push_object(doc::InlineObject::Field{trimmed(f.instr), {}, f.locked, f.dirty, false, std::move(f.form)},
                        f.props);
    f.form.clear();
    for (FieldResultItem& p : f.items) {
      if (p.object) {
        builder.push_object(std::move(*p.object), p.props);
      } else {
        builder.push_text(p.text, p.props);
      }
    }
    f.items.clear();
    f.emitted = true;
  }
}

bool any_field_in_instruction(const StoryReadState& state) {
  return std::any_of(state.fields.begin(), state.fields.end(), [](const OpenField& f) { return !f.in_result; });
}

void add_instruction_text(StoryReadState& state, std::string_view text, std::optional<float> size) {
  if (state.fields.empty()) return;
  OpenField& f = state.fields.back();
  if (f.in_result || f.emitted || f.expanded || f.instr.size() > kMaxInstrBytes) return;
  if (f.instr_runs.size() < kMaxInstrRuns) f.instr_runs.emplace_back(f.instr.size(), size);
  f.instr.append(text);
}

}  // namespace inkwright::docx::body
