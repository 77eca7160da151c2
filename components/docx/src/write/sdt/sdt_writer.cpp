// Content-control writer: the plan that places every control around whole
// blocks or inside its paragraph, and the opening markup of one control.
#include "write/sdt/sdt_writer.h"

#include <algorithm>
#include <variant>

#include <doc/block.h>
#include <doc/controls.h>
#include <doc/inline_object.h>
#include <doc/paragraph.h>

#include "docx/toc_fixups.h"
#include "docx/xml_writer.h"

namespace inkwright::docx {
namespace {

using Mark = doc::ControlMark;

struct Pair {
  std::size_t start = 0;  // index of the start mark
  std::size_t end = 0;    // index of the end mark
  std::size_t start_block = 0;
  std::size_t end_block = 0;
  bool block_level = false;
};

bool is_object_char_at(std::string_view text, std::size_t at) {
  return text.substr(at, doc::kObjectChar.size()) == doc::kObjectChar;
}

// True when the paragraph text before `start` holds only control-start anchors
// and the text after the anchor at `end` only control-end anchors: then the
// control spans the whole paragraph.
bool spans_whole_paragraph(const doc::Paragraph& p, std::uint64_t start, std::uint64_t end) {
  const std::string_view text = p.text;
  if (start > text.size() || end > text.size()) return false;
  std::size_t object = 0;
  std::size_t at = 0;
  while (at < start) {
    if (!is_object_char_at(text, at) || object >= p.objects.size() ||
        !p.objects[object].is<doc::InlineObject::ControlStart>())
      return false;
    ++object;
    at += doc::kObjectChar.size();
  }
  if (at != start) return false;
  // Count the anchors up to and including the end anchor.
  for (; at < text.size() && at <= end; ++at) {
    if (is_object_char_at(text, at)) {
      ++object;
      at += doc::kObjectChar.size() - 1;
    }
  }
  while (at < text.size()) {
    if (!is_object_char_at(text, at) || object >= p.objects.size() ||
        !p.objects[object].is<doc::InlineObject::ControlEnd>())
      return false;
    ++object;
    at += doc::kObjectChar.size();
  }
  return true;
}

bool flag_name_matches(std::string_view entry, std::string_view name) {
  if (entry.size() <= name.size() + 1 || entry[0] != '<' || entry.substr(1, name.size()) != name) return false;
  const char next = entry[name.size() + 1];
  return next == ' ' || next == '/' || next == '>';
}

// Binding, label and tab index come before the kind element in a control's
// properties; other kept children follow it.
bool is_early_extra(std::string_view entry) {
  return flag_name_matches(entry, "w:dataBinding") || flag_name_matches(entry, "w:label") ||
         flag_name_matches(entry, "w:tabIndex");
}

std::string code_point_hex(char32_t c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  auto v = static_cast<std::uint32_t>(c);
  do {
    out.insert(out.begin(), kDigits[v & 0xF]);
    v >>= 4;
  } while (v != 0);
  while (out.size() < 4) out.insert(out.begin(), '0');
  return out;
}

void write_checkbox_state(std::string& out, std::string_view name, char32_t c, const std::string& font) {
  const std::string val = code_point_hex(c);
  if (font.empty()) {
    xml_write_empty(out, name, {{"w14:val", val}});
  } else {
    xml_write_empty(out, name, {{"w14:val", val}, {"w14:font", font}});
  }
}

void write_list(std::string& out, std::string_view name, const std::vector<doc::ListItem>& items,
                const std::string& last_value) {
  if (last_value.empty()) {
    xml_write_start(out, name);
  } else {
    xml_write_start(out, name, {{"w:lastValue", last_value}});
  }
  for (const doc::ListItem& item : items) {
    const std::string& value = item.value.empty() ? item.display : item.value;
    xml_write_empty(out, "w:listItem", {{"w:displayText", item.display}, {"w:value", value}});
  }
  xml_write_end(out, name);
}

void write_val_if(std::string& out, std::string_view name, const std::string& value) {
  if (!value.empty()) xml_write_val_element(out, name, value);
}

void write_kind(std::string& out, const doc::ControlKind& kind) {
  std::visit(
      [&](const auto& k) {
        using T = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<T, doc::ControlText>) {
          if (k.multi_line) {
            xml_write_empty(out, "w:text", {{"w:multiLine", "1"}});
          } else {
            out += "<w:text/>";
          }
        } else if constexpr (std::is_same_v<T, doc::ControlCheckBox>) {
          out += "<w14:checkbox>";
          xml_write_empty(out, "w14:checked", {{"w14:val", k.checked ? "1" : "0"}});
          write_checkbox_state(out, "w14:checkedState", k.checked_char, k.checked_font);
          write_checkbox_state(out, "w14:uncheckedState", k.unchecked_char, k.unchecked_font);
          out += "</w14:checkbox>";
        } else if constexpr (std::is_same_v<T, doc::ControlComboBox>) {
          write_list(out, "w:comboBox", k.items, k.last_value);
        } else if constexpr (std::is_same_v<T, doc::ControlDropDown>) {
          write_list(out, "w:dropDownList", k.items, k.last_value);
        } else if constexpr (std::is_same_v<T, doc::ControlDate>) {
          if (k.full_date.empty()) {
            xml_write_start(out, "w:date");
          } else {
            xml_write_start(out, "w:date", {{"w:fullDate", k.full_date}});
          }
          write_val_if(out, "w:dateFormat", k.format);
          write_val_if(out, "w:lid", k.lid);
          write_val_if(out, "w:storeMappedDataAs", k.store_as);
          write_val_if(out, "w:calendar", k.calendar);
          xml_write_end(out, "w:date");
        } else if constexpr (std::is_same_v<T, doc::ControlPicture>) {
          out += "<w:picture/>";
        } else if constexpr (std::is_same_v<T, doc::ControlGallery>) {
          const std::string_view name = k.list ? "w:docPartList" : "w:docPartObj";
          xml_write_start(out, name);
          write_val_if(out, "w:docPartGallery", k.gallery);
          write_val_if(out, "w:docPartCategory", k.category);
          if (k.unique) out += "<w:docPartUnique/>";
          xml_write_end(out, name);
        } else if constexpr (std::is_same_v<T, doc::ControlRepeatingSection>) {
          out += "<w15:repeatingSection>";
          write_val_if(out, "w15:sectionTitle", k.title);
          if (k.no_insert_delete) out += "<w15:doNotAllowInsertDeleteSection/>";
          out += "</w15:repeatingSection>";
        } else if constexpr (std::is_same_v<T, doc::ControlRepeatingSectionItem>) {
          out += "<w15:repeatingSectionItem/>";
        }
      },
      kind);
}

}  // namespace

const ContentControlPlanEntry& ContentControlPlan::at(std::size_t block) const {
  static const ContentControlPlanEntry kEmpty;
  return block < blocks.size() ? blocks[block] : kEmpty;
}

bool ContentControlPlan::is_run_mark(std::size_t block, std::uint64_t offset) const {
  const std::vector<std::uint64_t>& marks = at(block).run_marks;
  return std::binary_search(marks.begin(), marks.end(), offset);
}

ContentControlPlan plan_content_controls(const doc::BlockList& blocks) {
  ContentControlPlan plan;
  plan.blocks.resize(blocks.size());
  const std::vector<Mark> marks = doc::collect_control_marks(blocks);
  if (marks.empty()) return plan;

  std::vector<Pair> pairs;
  for (const doc::ControlPair& cp : doc::pair_control_marks(marks).pairs) {
    if (cp.start >= marks.size() || cp.end >= marks.size() || marks[cp.start].control == nullptr) continue;
    pairs.push_back(Pair{cp.start, cp.end, marks[cp.start].block, marks[cp.end].block, false});
  }
  std::sort(pairs.begin(), pairs.end(),
            [](const Pair& a, const Pair& b) { return a.start != b.start ? a.start < b.start : a.end < b.end; });

  // Parents come before their children in this order, so a parent is always
  // classified when its children ask.
  std::vector<std::size_t> stack;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    Pair& pair = pairs[i];
    while (!stack.empty() && pairs[stack.back()].end < pair.start) stack.pop_back();
    const Pair* parent = stack.empty() ? nullptr : &pairs[stack.back()];
    stack.push_back(i);

    const Mark& start = marks[pair.start];
    const Mark& end = marks[pair.end];
    if (start.kind == Mark::Kind::BlockStart || end.kind != Mark::Kind::InlineEnd || start.block != end.block) {
      pair.block_level = true;
      continue;
    }
    if ((parent != nullptr && !parent->block_level) || !start.control->block || start.block >= blocks.size()) continue;
    const doc::Paragraph* p = blocks[start.block]->paragraph();
    pair.block_level = p != nullptr && spans_whole_paragraph(*p, start.offset, end.offset);
  }

  // A control that opens inside the block where another block-level control
  // closes opens at the next block instead.
  struct Lowest {
    std::size_t first = SIZE_MAX;
    std::size_t first_pair = SIZE_MAX;
    std::size_t second = SIZE_MAX;
  };
  std::vector<Lowest> lowest(blocks.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Pair& pair = pairs[i];
    if (!pair.block_level || pair.end_block >= lowest.size()) continue;
    Lowest& l = lowest[pair.end_block];
    if (pair.end < l.first) {
      l.second = l.first;
      l.first = pair.end;
      l.first_pair = i;
    } else if (pair.end < l.second) {
      l.second = pair.end;
    }
  }
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    Pair& pair = pairs[i];
    if (!pair.block_level || pair.start_block >= lowest.size()) continue;
    const Lowest& l = lowest[pair.start_block];
    const std::size_t other = l.first_pair == i ? l.second : l.first;
    if (other < pair.start) pair.start_block = std::min(pair.start_block + 1, pair.end_block);
  }

  for (const Pair& pair : pairs) {
    const Mark& start = marks[pair.start];
    const Mark& end = marks[pair.end];
    if (pair.block_level) {
      // Both ends must land in the list, or the markup would not balance.
      if (pair.start_block >= plan.blocks.size() || pair.end_block >= plan.blocks.size()) continue;
      plan.blocks[pair.start_block].open_before.push_back(*start.control);
      ++plan.blocks[pair.end_block].close_after;
      continue;
    }
    if (start.kind == Mark::Kind::InlineStart && start.block < plan.blocks.size())
      plan.blocks[start.block].run_marks.push_back(start.offset);
    if (end.kind == Mark::Kind::InlineEnd && end.block < plan.blocks.size())
      plan.blocks[end.block].run_marks.push_back(end.offset);
  }
  for (ContentControlPlanEntry& entry : plan.blocks) {
    std::sort(entry.run_marks.begin(), entry.run_marks.end());
    entry.run_marks.erase(std::unique(entry.run_marks.begin(), entry.run_marks.end()), entry.run_marks.end());
  }
  return plan;
}

void write_sdt_start(std::string& out, const doc::ContentControl& control) {
  out += "<w:sdt><w:sdtPr>";
  out += control.rpr_xml;
  write_val_if(out, "w:alias", control.title);
  write_val_if(out, "w:tag", control.tag);
  if (control.id) xml_write_val_element(out, "w:id", std::to_string(*control.id));
  switch (control.lock) {
    case doc::ControlLock::Unlocked: break;
    case doc::ControlLock::SdtLocked: xml_write_val_element(out, "w:lock", "sdtLocked"); break;
    case doc::ControlLock::ContentLocked: xml_write_val_element(out, "w:lock", "contentLocked"); break;
    case doc::ControlLock::SdtContentLocked: xml_write_val_element(out, "w:lock", "sdtContentLocked"); break;
  }
  if (!control.placeholder.empty()) {
    out += "<w:placeholder>";
    xml_write_val_element(out, "w:docPart", control.placeholder);
    out += "</w:placeholder>";
  }
  if (control.temporary) out += "<w:temporary/>";
  if (control.showing_placeholder) out += "<w:showingPlcHdr/>";
  for (const std::string& entry : control.extra)
    if (is_early_extra(entry)) out += entry;
  write_kind(out, control.kind);
  for (const std::string& entry : control.extra)
    if (!is_early_extra(entry)) out += entry;
  out += "</w:sdtPr>";
  out += control.end_pr_xml;
  out += "<w:sdtContent>";
}

std::optional<std::pair<std::size_t, std::size_t>> find_toc_range(const doc::BlockList& blocks) {
  std::optional<std::size_t> field_block;
  for (std::size_t i = 0; i < blocks.size() && !field_block; ++i) {
    const doc::Paragraph* p = blocks[i]->paragraph();
    if (p == nullptr || p->section) continue;
    for (const doc::InlineObject& o : p->objects) {
      const auto* f = o.get<doc::InlineObject::Field>();
      if (f != nullptr && f->result.empty() && is_toc_instruction(f->instr)) {
        field_block = i;
        break;
      }
    }
  }
  if (!field_block) return std::nullopt;
  const std::size_t first = *field_block;
  std::size_t count = 0;
  for (std::size_t i = first + 1; i < blocks.size(); ++i) {
    const doc::Paragraph* p = blocks[i]->paragraph();
    if (p == nullptr || p->section || !p->props.style) break;
    const std::string& style = *p->props.style;
    if (!style.starts_with("TOC") || style == "TOCHeading") break;
    ++count;
  }
  if (count == 0) return std::nullopt;
  // A table of contents already inside a block-level control gets no second one.
  const ContentControlPlan plan = plan_content_controls(blocks);
  std::int64_t open = 0;
  for (std::size_t i = 0; i <= first; ++i) {
    open += static_cast<std::int64_t>(plan.at(i).open_before.size());
    if (i < first) open -= plan.at(i).close_after;
  }
  if (open > 0) return std::nullopt;
  return std::pair{first, first + count};
}

void write_allowed_values(std::string& out, std::string_view outer, std::string_view item,
                          std::span<const std::string> values, std::span<const std::string_view> allowed) {
  auto is_allowed = [&](const std::string& v) { return std::find(allowed.begin(), allowed.end(), v) != allowed.end(); };
  auto first = std::find_if(values.begin(), values.end(), is_allowed);
  if (first == values.end()) return;
  xml_write_start(out, outer);
  for (auto it = first; it != values.end(); ++it)
    if (is_allowed(*it)) xml_write_val_element(out, item, *it);
  xml_write_end(out, outer);
}

}  // namespace inkwright::docx
