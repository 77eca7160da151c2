// The paragraph reader and what lies inside a paragraph: runs, the containers
// that give runs a link or a tracked change, inline content controls, simple
// fields and the characters and objects of a run.
#include <base/unicode.h>

#include <doc/para_props.h>

#include "body_internal.h"
#include "docx/ooxml_values.h"
#include "docx/read_controls.h"
#include "docx/read_drawing.h"
#include "docx/read_math.h"
#include "docx/read_ruby.h"
#include "docx/xml_writer.h"

namespace inkwright::docx::body {
namespace {

constexpr std::uint32_t kMaxDepth = 256;

std::optional<char32_t> sym_char(std::string_view text) {
  const auto parsed = parse_ooxml_hex(text);
  if (!parsed) return std::nullopt;
  const std::uint32_t v = *parsed;
  if (v < 0x20 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return std::nullopt;
  return static_cast<char32_t>(v);
}

doc::CharProps default_props(const RunContext& run) {
  doc::CharProps p;
  p.link = run.link;
  p.ins = run.ins;
  p.del = run.del;
  return p;
}

void write_pending_note(StoryReadState& state, ParagraphBuilder& builder, std::optional<PendingNoteRef>& note,
                        const doc::CharProps& props) {
  if (!note) return;
  emit_object(state, builder, doc::InlineObject::NoteRef{note->kind, note->part, note->custom.value_or("")}, props);
  note.reset();
}

void read_inline_sdt(ReadContext& ctx, StoryReadState& state, ParagraphBuilder& builder, const XmlElement& sdt,
                     std::span<const Relationship> rels, const RunContext& run, std::uint32_t depth) {
  const XmlElement* content = xml_child(sdt, "w:sdtContent");
  if (!content) return;
  doc::ContentControl control = read_sdt_props(ctx, xml_child(sdt, "w:sdtPr"), false);
  control.end_pr_xml = element_xml_capped(xml_child(sdt, "w:sdtEndPr"));
  doc::CharProps start_props = default_props(run);
  if (const XmlElement* rpr = xml_find_descendant(*content, "w:rPr")) start_props = run_props_of(ctx, rpr, run);
  std::size_t text_at = builder.text.size();
  std::size_t object_at = builder.objects.size();
  builder.push_object(doc::InlineObject::ControlStart{control}, start_props);
  read_inline_children(ctx, state, builder, *content, rels, run, depth + 1);
  if (control.showing_placeholder) {
    auto& start = *builder.objects[object_at].get<doc::InlineObject::ControlStart>();
    start.control.placeholder_text =
        control_display_text(doc::text_without_anchors(std::string_view(builder.text).substr(text_at + 3)));
  }
  doc::CharProps end_props = builder.runs.empty() ? start_props : builder.runs.back().props;
  builder.push_object(doc::InlineObject::ControlEnd{}, end_props);
}

void read_simple_field(ReadContext& ctx, StoryReadState& state, ParagraphBuilder& builder, const XmlElement& fld,
                       std::span<const Relationship> rels, const RunContext& run, std::uint32_t depth) {
  std::string instr(xml_attr(fld, "w:instr").value_or(""));
  doc::CharProps props = default_props(run);
  if (const XmlElement* r = xml_child(fld, "w:r")) {
    if (const XmlElement* rpr = xml_child(*r, "w:rPr")) props = run_props_of(ctx, rpr, run);
  }
  open_field(state, props, std::move(instr), xml_attr_on(fld, "w:fldLock"), xml_attr_on(fld, "w:dirty"), {});
  separate_field(state, builder);
  read_inline_children(ctx, state, builder, fld, rels, run, depth);
  end_field(state, builder);
}

void read_equation(StoryReadState& state, ParagraphBuilder& builder, const XmlElement& math, doc::MathJc jc,
                   bool display, const RunContext& run) {
  doc::InlineObject::Equation eq;
  // The plain text stays beside the tree: text export, find and word counts
  // read it without walking the equation.
  eq.linear = xml_all_text(math);
  eq.display = display;
  eq.math = read_equation(math, jc);
  doc::CharProps props = default_props(run);
  // A colour every run shares belongs to the run holding the equation, so the
  // equation can be recoloured as a whole.
  if (auto color = hoist_equation_color(eq.math.nodes)) props.color = doc::Color::from_rgb(*color);
  emit_object(state, builder, std::move(eq), props);
}

}  // namespace

doc::CharProps run_props_of(ReadContext& ctx, const XmlElement* rpr, const RunContext& run) {
  doc::CharProps p;
  if (rpr && ctx.readers.run_props) p = ctx.readers.run_props(ctx, *rpr);
  p.link = run.link;
  p.ins = run.ins;
  p.del = run.del;
  return p;
}

doc::ContentControl read_sdt_props(ReadContext& ctx, const XmlElement* sdt_pr, bool block) {
  doc::ContentControl c = read_sdt_properties(sdt_pr);
  c.block = block;
  if (sdt_pr) {
    if (const XmlElement* rpr = xml_child(*sdt_pr, "w:rPr"); rpr && ctx.readers.run_props)
      c.run_props = ctx.readers.run_props(ctx, *rpr);
  }
  return c;
}

void read_inline_children(ReadContext& ctx, StoryReadState& state, ParagraphBuilder& builder,
                          const XmlElement& element, std::span<const Relationship> rels, const RunContext& run,
                          std::uint32_t depth) {
  if (depth > kMaxDepth) return;
  for (const XmlNode& node : element.children) {
    if (const XmlElement* child = node.element()) read_inline(ctx, state, builder, *child, rels, run, depth);
  }
}

void read_inline(ReadContext& ctx, StoryReadState& state, ParagraphBuilder& builder, const XmlElement& element,
                 std::span<const Relationship> rels, const RunContext& run, std::uint32_t depth) {
  const std::string_view n = element.name;  // a view: literal comparisons need no strlen
  if (n == "w:r") {
    if (depth > kMaxDepth - 1) return;
    doc::CharProps props = run_props_of(ctx, xml_child(element, "w:rPr"), run);
    std::optional<PendingNoteRef> note;
    for (const XmlNode& node : element.children) {
      if (const XmlElement* child = node.element())
        read_run_child(ctx, state, builder, *child, props, rels, note, depth + 1);
    }
    write_pending_note(state, builder, note, props);
  } else if (n == "w:br" || n == "w:cr") {
    std::optional<PendingNoteRef> note;
    read_run_child(ctx, state, builder, element, default_props(run), rels, note, depth);
  } else if (n == "w:ins" || n == "w:moveTo") {
    RunContext inner = run;
    inner.ins = n == "w:ins" ? intern_revision(ctx, doc::RevisionKind::Insert, element, std::nullopt)
                             : move_revision(ctx, MoveDirection::To, element);
    if (depth <= kMaxDepth - 1) read_inline_children(ctx, state, builder, element, rels, inner, depth + 1);
  } else if (n == "w:del" || n == "w:moveFrom") {
    RunContext inner = run;
    inner.del = n == "w:del" ? intern_revision(ctx, doc::RevisionKind::Delete, element, std::nullopt)
                             : move_revision(ctx, MoveDirection::From, element);
    if (depth <= kMaxDepth - 1) read_inline_children(ctx, state, builder, element, rels, inner, depth + 1);
  } else if (n == "w:hyperlink") {
    RunContext inner = run;
    std::optional<std::string> target;
    if (auto id = xml_attr(element, "r:id")) {
      if (auto rel = find_relationship(rels, *id)) {
        std::string t = trimmed(rel->target);
        if (!t.empty()) target = std::move(t);
      }
    }
    std::optional<std::string_view> anchor = xml_attr(element, "w:anchor");
    if (target && anchor) {
      inner.link = *target + "#" + std::string(*anchor);
    } else if (target) {
      inner.link = std::move(target);
    } else if (anchor) {
      inner.link = "#" + std::string(*anchor);
    }
    if (depth <= kMaxDepth - 1) read_inline_children(ctx, state, builder, element, rels, inner, depth + 1);
  } else if (n == "w:smartTag" || n == "w:customXml" || n == "w:dir" || n == "w:bdo") {
    if (depth <= kMaxDepth - 1) read_inline_children(ctx, state, builder, element, rels, run, depth + 1);
  } else if (n == "w:sdt") {
    if (depth <= kMaxDepth - 1) read_inline_sdt(ctx, state, builder, element, rels, run, depth);
  } else if (n == "w:fldSimple") {
    if (depth <= kMaxDepth - 1) read_simple_field(ctx, state, builder, element, rels, run, depth + 1);
  } else if (n == "m:oMath") {
    read_equation(state, builder, element, doc::MathJc::CenterGroup, false, run);
  } else if (n == "m:oMathPara") {
    const doc::MathJc jc = math_para_jc(element);
    for (const XmlElement* m : xml_child_elements(element.children)) {
      if (m->name == "m:oMath") read_equation(state, builder, *m, jc, true, run);
    }
  } else if (n == "w:bookmarkStart" || n == "w:bookmarkEnd" || n == "w:commentRangeStart" ||
             n == "w:commentRangeEnd" || n == "w:permStart" || n == "w:permEnd") {
    if (auto marker = read_range_marker(ctx, element)) builder.push_object(std::move(*marker), default_props(run));
  } else if (n == "w:moveFromRangeStart" || n == "w:moveFromRangeEnd" || n == "w:moveToRangeStart" ||
             n == "w:moveToRangeEnd") {
    track_move_range(ctx, element);
  } else if (n == "mc:AlternateContent") {
    const XmlElement* branch = choose_alternate_content(element);
    if (branch && depth <= kMaxDepth - 1) read_inline_children(ctx, state, builder, *branch, rels, run, depth + 1);
  }
}

void read_run_child(ReadContext& ctx, StoryReadState& state, ParagraphBuilder& builder, const XmlElement& element,
                    const doc::CharProps& props, std::span<const Relationship> rels,
                    std::optional<PendingNoteRef>& note, std::uint32_t depth) {
  if (depth > kMaxDepth) return;
  const std::string_view n = element.name;
  if (note && note->custom && n == "w:t") {
    *note->custom += text_flatten_breaks(xml_element_text(element));
    return;
  }
  if (n != "w:rPr") write_pending_note(state, builder, note, props);

  if (n == "w:t" || n == "w:delText") {
    emit_text(state, builder, text_flatten_breaks(xml_element_text(element)), props);
  } else if (n == "w:tab") {
    emit_text(state, builder, "\t", props);
  } else if (n == "w:softHyphen") {
    emit_text(state, builder, "\u00AD", props);
  } else if (n == "w:noBreakHyphen") {
    emit_text(state, builder, "\u2011", props);
  } else if (n == "w:br" || n == "w:cr") {
    if (any_field_in_instruction(state)) return;
    std::string_view type = n == "w:br" ? xml_attr(element, "w:type").value_or("") : "";
    emit_text(state, builder, type == "page" ? "\f" : type == "column" ? "\x0E" : "\n", props);
  } else if (n == "w:sym") {
    auto c = sym_char(xml_attr(element, "w:char").value_or(""));
    if (!c) return;
    doc::CharProps p = props;
    std::string_view font = xml_attr(element, "w:font").value_or("");
    if (!ooxml_trim(font).empty()) p.sym_font = std::string(font);
    std::string text;
    base::append_utf8(text, *c);
    emit_text(state, builder, text, p);
  } else if (n == "w:ptab") {
    auto align = doc::parse_ptab_align(xml_attr(element, "w:alignment").value_or(""));
    auto rel = doc::parse_ptab_relative(xml_attr(element, "w:relativeTo").value_or(""));
    if (!align || !rel) {
      emit_text(state, builder, "\t", props);
      return;
    }
    std::string_view l = xml_attr(element, "w:leader").value_or("none");
    doc::TabLeader leader = l == "dot"          ? doc::TabLeader::Dot
                            : l == "hyphen"     ? doc::TabLeader::Hyphen
                            : l == "underscore" ? doc::TabLeader::Underscore
                            : l == "heavy"      ? doc::TabLeader::Underscore
                            : l == "middleDot"  ? doc::TabLeader::MiddleDot
                                                : doc::TabLeader::None;
    emit_object(state, builder, doc::InlineObject::PositionalTab{*align, *rel, leader}, props);
  } else if (n == "w:pgNum") {
    emit_object(state, builder, doc::InlineObject::Field{"PAGE", {}, false, false, false, {}}, props);
  } else if (n == "w:fldChar") {
    std::string_view type = xml_attr(element, "w:fldCharType").value_or("");
    if (type == "begin") {
      open_field(state, props, {}, xml_attr_on(element, "w:fldLock"), xml_attr_on(element, "w:dirty"),
                 element_xml_capped(xml_child(element, "w:ffData")));
    } else if (type == "separate") {
      separate_field(state, builder);
    } else if (type == "end") {
      end_field(state, builder);
    }
  } else if (n == "w:instrText" || n == "w:delInstrText") {
    add_instruction_text(state, xml_element_text(element), props.size);
  } else if (n == "w:footnoteReference" || n == "w:endnoteReference") {
    bool foot = n == "w:footnoteReference";
    auto id = parse_ooxml_int(xml_attr(element, "w:id").value_or(""));
    if (!id) return;
    const auto& ids = foot ? ctx.footnote_ids : ctx.endnote_ids;
    auto it = ids.find(*id);
    if (it == ids.end()) return;
    PendingNoteRef ref{it->second, foot ? doc::NoteKind::Footnote : doc::NoteKind::Endnote, std::nullopt};
    if (xml_attr_on(element, "w:customMarkFollows")) ref.custom = std::string();
    note = std::move(ref);
  } else if (n == "w:footnoteRef" || n == "w:endnoteRef") {
    doc::NoteKind kind = n == "w:footnoteRef" ? doc::NoteKind::Footnote : doc::NoteKind::Endnote;
    if (ctx.note_kind == kind) note = PendingNoteRef{ctx.note_part_id, kind, std::nullopt};
  } else if (n == "w:commentReference") {
    auto it = ctx.comment_ids.find(trimmed(xml_attr(element, "w:id").value_or("")));
    if (it == ctx.comment_ids.end() || ctx.closed_comments.contains(it->second)) return;
    ctx.closed_comments.insert(it->second);
    builder.push_object(doc::InlineObject::CommentEnd{it->second}, props);
  } else if (n == "w:separator" || n == "w:continuationSeparator") {
    if (!ctx.in_note_separator) return;
    emit_object(state, builder, doc::InlineObject::Opaque{"docx", "<w:r><" + element.name + "/></w:r>", {}}, props);
  } else if (n == "w:ruby") {
    if (auto ruby = read_ruby(ctx.props, element.children, props)) {
      if (ruby->ruby) {
        emit_object(state, builder, std::move(*ruby->ruby), ruby->base_props);
      } else {
        emit_text(state, builder, ruby->base_text, ruby->base_props);
      }
    }
  } else if (n == "w:drawing") {
    if (auto obj = read_drawing(ctx, state.nesting, element, rels)) emit_object(state, builder, std::move(*obj), props);
  } else if (n == "w:pict" || n == "w:object") {
    if (auto obj = read_vml_object(ctx, state.nesting, element, rels))
      emit_object(state, builder, std::move(*obj), props);
  } else if (n == "w:contentPart") {
    if (auto obj = read_content_part(ctx, element, rels)) emit_object(state, builder, std::move(*obj), props);
  } else if (n == "mc:AlternateContent") {
    if (auto obj = read_alternate_drawing(ctx, state.nesting, element, rels)) {
      emit_object(state, builder, std::move(*obj), props);
      return;
    }
    const XmlElement* branch = choose_alternate_content(element);
    if (!branch) return;
    for (const XmlElement* child : xml_child_elements(branch->children))
      read_run_child(ctx, state, builder, *child, props, rels, note, depth + 1);
  }
}

}  // namespace inkwright::docx::body

namespace inkwright::docx {

doc::Paragraph read_paragraph(ReadContext& ctx, StoryReadState& state, const XmlElement& element,
                              std::span<const Relationship> rels, std::uint32_t depth) {
  using namespace body;
  doc::Paragraph para = doc::paragraph_new();
  ParagraphBuilder builder;
  ctx.last_closed_move_from.reset();
  ctx.last_closed_move_to.reset();
  std::vector<doc::InlineObject> pending = std::move(state.pending);
  state.pending.clear();
  for (doc::InlineObject& m : pending) builder.push_object(std::move(m), doc::CharProps{});

  const XmlElement* move_to_mark = nullptr;
  const XmlElement* move_from_mark = nullptr;
  if (const XmlElement* ppr = xml_child(element, "w:pPr")) {
    if (ctx.readers.para_props) {
      auto [props, mark] = ctx.readers.para_props(ctx, *ppr);
      para.props = std::move(props);
      para.mark = std::move(mark);
      resolve_numbering_from_styles(ctx.doc.styles, para.props, "Normal");
    }
    if (const XmlElement* rpr = xml_child(*ppr, "w:rPr")) {
      for (const XmlElement* c : xml_child_elements(rpr->children)) {
        if (c->name == "w:ins") {
          para.mark.ins = intern_revision(ctx, doc::RevisionKind::Insert, *c, std::nullopt);
        } else if (c->name == "w:del") {
          para.mark.del = intern_revision(ctx, doc::RevisionKind::Delete, *c, std::nullopt);
        } else if (c->name == "w:moveTo") {
          move_to_mark = c;
        } else if (c->name == "w:moveFrom") {
          move_from_mark = c;
        }
      }
      para.mark.fmt_change = read_rpr_change(ctx.props, rpr->children, [&ctx](const XmlElement& change) {
        return intern_revision(ctx, doc::RevisionKind::Format, change, std::nullopt);
      });
    }
    if (const XmlElement* change = xml_child(*ppr, "w:pPrChange")) {
      doc::PropChange<doc::ParaProps> pc;
      if (const XmlElement* old = xml_child(*change, "w:pPr"); old && ctx.readers.para_props) {
        pc.old = ctx.readers.para_props(ctx, *old).first;
        resolve_numbering_from_styles(ctx.doc.styles, pc.old, "Normal");
        pc.old.num_change = std::nullopt;
        pc.old.fmt_change = std::nullopt;
      }
      pc.rev = intern_revision(ctx, doc::RevisionKind::Format, *change, std::nullopt);
      para.props.fmt_change = std::move(pc);
    }
    if (para.props.numbering) {
      if (const XmlElement* num_pr = xml_child(*ppr, "w:numPr")) {
        if (const XmlElement* nc = xml_child(*num_pr, "w:numberingChange")) {
          doc::NumChange change;
          change.original = utf8_prefix(xml_attr(*nc, "w:original").value_or(""), 256);
          change.rev = intern_revision(ctx, doc::RevisionKind::Format, *nc, std::nullopt);
          para.props.num_change = std::move(change);
        }
      }
    }
    if (const XmlElement* sect = xml_child(*ppr, "w:sectPr")) para.section = read_section(ctx, *sect, rels);
  }

  if (depth < kMaxDepth) {
    RunContext run;
    for (const XmlNode& node : element.children) {
      if (const XmlElement* child = node.element()) read_inline(ctx, state, builder, *child, rels, run, depth + 1);
    }
  }
  flush_fields_at_paragraph_end(state, builder);

  if (move_from_mark) {
    std::optional<std::string> name =
        ctx.move_from_ranges.empty() ? ctx.last_closed_move_from : ctx.move_from_ranges.back().second;
    para.mark.del = intern_revision(ctx, doc::RevisionKind::Delete, *move_from_mark, std::move(name));
  }
  if (move_to_mark) {
    std::optional<std::string> name =
        ctx.move_to_ranges.empty() ? ctx.last_closed_move_to : ctx.move_to_ranges.back().second;
    para.mark.ins = intern_revision(ctx, doc::RevisionKind::Insert, *move_to_mark, std::move(name));
  }
  para.text = std::move(builder.text);
  para.runs = std::move(builder.runs);
  para.objects = std::move(builder.objects);
  if (any_field_in_instruction(state) && doc::para_plain_text(para).empty()) para.mark.hidden = true;
  doc::para_normalize_runs(para);
  return para;
}

}  // namespace inkwright::docx
