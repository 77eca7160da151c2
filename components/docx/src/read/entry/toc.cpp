// Table-of-contents clean-ups of the reader entry.
#include "docx/toc_fixups.h"

#include <algorithm>
#include <set>

#include <base/unicode.h>
#include <doc/controls.h>
#include <doc/fields.h>
#include <doc/range_edit.h>

#include "docx/ooxml_values.h"
#include "docx/read_sets.h"

namespace inkwright::docx {
namespace {

using Obj = doc::InlineObject;

// First word of the trimmed text: it ends at the first character with the
// Unicode White_Space property, whichever block that character comes from.
std::string_view first_word(std::string_view text) {
  text = ooxml_trim(text);
  std::size_t end = 0;
  while (end < text.size()) {
    const base::Utf8Char c = base::decode_utf8(text, end);
    if (base::is_white_space(c.code_point)) break;
    end += c.length == 0 ? 1 : c.length;
  }
  return text.substr(0, end);
}

bool is_entry(const doc::Block& b) {
  const doc::Paragraph* p = b.paragraph();
  if (!p || p->section || !p->props.style) return false;
  const std::string& s = *p->props.style;
  return s.starts_with("TOC") && s != "TOCHeading";
}

doc::CharProps first_run_props(const doc::Paragraph& p) {
  for (const doc::Run& r : p.runs) {
    if (r.len != 0) return r.props;
  }
  return p.mark;
}

}  // namespace

bool is_toc_instruction(std::string_view instr) {
  std::string_view w = first_word(instr);
  return w.size() == 3 && (w[0] | 0x20) == 't' && (w[1] | 0x20) == 'o' && (w[2] | 0x20) == 'c';
}

void normalize_toc_field(doc::BlockList& blocks, std::size_t index) {
  if (index == 0 || index - 1 >= blocks.size()) return;
  const doc::Paragraph* heading = blocks[index - 1]->paragraph();
  if (!heading) return;
  for (const Obj& o : heading->objects) {
    if (auto* f = o.get<Obj::Field>(); f && is_toc_instruction(f->instr)) return;
  }
  if (index >= blocks.size()) return;
  const doc::Paragraph* first = blocks[index]->paragraph();
  if (!first || !first->text.starts_with(doc::kObjectChar) || first->objects.empty()) return;
  const Obj& opening = first->objects[0];
  Obj::Field field;
  std::optional<std::size_t> closing_block;
  if (auto* f = opening.get<Obj::Field>()) {
    if (!f->result.empty() || !is_toc_instruction(f->instr)) return;
    field = *f;
  } else if (auto* s = opening.get<Obj::FieldStart>(); s && is_toc_instruction(s->instr)) {
    field = Obj::Field{s->instr, {}, s->locked, s->dirty, false, {}};
    std::int64_t depth = 0;
    for (std::size_t z = index; z < blocks.size() && !closing_block; ++z) {
      if (!is_entry(*blocks[z])) return;
      const doc::Paragraph& p = *blocks[z]->paragraph();
      std::vector<std::uint64_t> offsets = doc::object_char_offsets(p.text);
      for (std::size_t i = 0; i < p.objects.size() && i < offsets.size(); ++i) {
        if (p.objects[i].is<Obj::FieldStart>()) {
          ++depth;
        } else if (p.objects[i].is<Obj::FieldEnd>()) {
          if (depth == 0) return;
          if (--depth == 0) {
            if (offsets[i] + 3 != p.text.size()) return;
            if (z + 1 < blocks.size() && is_entry(*blocks[z + 1])) return;
            closing_block = z;
            break;
          }
        }
      }
    }
    if (!closing_block) return;
  } else {
    return;
  }
  doc::CharProps props = first_run_props(*first);
  if (closing_block) {
    doc::Paragraph& z = *blocks.mut_block(*closing_block).paragraph();
    (void)doc::para_delete_range(z, z.text.size() - 3, z.text.size());
  }
  doc::Paragraph& entry = *blocks.mut_block(index).paragraph();
  (void)doc::para_delete_range(entry, 0, 3);
  doc::Paragraph& head = *blocks.mut_block(index - 1).paragraph();
  (void)doc::para_insert_object(head, head.text.size(), std::move(field), props);
}

void normalize_toc_headings(doc::BlockList& blocks) {
  for (std::size_t i = 1; i < blocks.size(); ++i) {
    const doc::Paragraph* p = blocks[i - 1]->paragraph();
    if (p && p->props.style && *p->props.style == "TOCHeading") normalize_toc_field(blocks, i);
  }
}

namespace {

// One complete TOC field from `first` to `last` among the list's top-level fields.
bool toc_span_is(const doc::BlockList& blocks, std::size_t first, std::size_t last) {
  doc::FieldCollection fields = doc::collect_fields(doc::StoryRef::body(), blocks);
  std::size_t found = 0;
  bool match = false;
  for (const doc::FieldSpan& f : fields.fields) {
    if (!is_toc_instruction(f.instr) || f.start.path.size() != 1 || f.end.path.size() != 1) continue;
    ++found;
    match = f.start.path[0] == first && f.end.path[0] == last;
  }
  // A heading may now hold the field as one simple object.
  if (found == 0) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const doc::Paragraph* p = blocks[i]->paragraph();
      if (!p) continue;
      for (const Obj& o : p->objects) {
        if (auto* f = o.get<Obj::Field>(); f && is_toc_instruction(f->instr)) {
          ++found;
          match = i + 1 >= first && i <= last;
        }
      }
    }
  }
  return found == 1 && match;
}

void drop_hyperlink_styles(doc::Document& doc) {
  const std::set<std::string, std::less<>> styles = hyperlink_style_ids(doc.styles.styles);
  doc::FieldCollection fields = doc::collect_fields(doc::StoryRef::body(), doc.body);
  for (const doc::FieldSpan& f : fields.fields) {
    if (!is_toc_instruction(f.instr)) continue;
    (void)doc::format_range(doc, f.start, f.end, [&](doc::CharProps& p) {
      if (p.link && p.style && styles.contains(*p.style)) p.style.reset();
    });
  }
}

void unwrap_toc_control(doc::Document& doc) {
  std::vector<doc::ControlMark> marks = doc::collect_control_marks(doc.body);
  doc::ControlPairing pairing = doc::pair_control_marks(marks);
  for (const doc::ControlPair& pair : pairing.pairs) {
    const doc::ControlMark& s = marks[pair.start];
    const doc::ControlMark& e = marks[pair.end];
    if (s.kind != doc::ControlMark::Kind::InlineStart || e.kind != doc::ControlMark::Kind::InlineEnd) continue;
    if (pair.depth != 0 || !s.control) continue;
    const doc::Paragraph* sp = doc.body[s.block]->paragraph();
    const doc::Paragraph* ep = doc.body[e.block]->paragraph();
    if (!sp || !ep || s.offset != 0 || e.offset + 3 != ep->text.size()) continue;
    auto* gallery = std::get_if<doc::ControlGallery>(&s.control->kind);
    if (!gallery || gallery->list || gallery->gallery != "Table of Contents") continue;

    std::size_t start = s.block;
    std::size_t end = e.block;
    doc::BlockList copy = doc.body;
    {
      doc::Paragraph& last = *copy.mut_block(end).paragraph();
      (void)doc::para_delete_range(last, e.offset, e.offset + 3);
      doc::Paragraph& head = *copy.mut_block(start).paragraph();
      (void)doc::para_delete_range(head, 0, 3);
    }
    normalize_toc_headings(copy);
    if (toc_span_is(copy, start, end)) {
      doc.body = std::move(copy);
      return;
    }
    doc::BlockList second = copy;
    std::size_t new_end = end;
    const doc::Paragraph* endp = second[end]->paragraph();
    if (end >= start + 2 && endp && endp->text == doc::kObjectChar && !endp->section && !endp->objects.empty() &&
        endp->objects[0].is<Obj::FieldEnd>()) {
      second.erase(second.begin() + static_cast<std::ptrdiff_t>(end));
      new_end = end - 1;
      doc::Paragraph& before = *second.mut_block(new_end).paragraph();
      doc::CharProps props = first_run_props(before);
      (void)doc::para_insert_object(before, before.text.size(), Obj::FieldEnd{}, props);
    }
    const doc::Paragraph* startp = second[start]->paragraph();
    if (startp && startp->text.empty() && !startp->section) {
      normalize_toc_field(second, start + 1);
    } else {
      normalize_toc_headings(second);
    }
    if (toc_span_is(second, start, new_end)) doc.body = std::move(second);
    return;
  }
}

}  // namespace

void fix_up_toc(doc::Document& doc) {
  drop_hyperlink_styles(doc);
  unwrap_toc_control(doc);
}

}  // namespace inkwright::docx
