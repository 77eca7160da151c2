// What lies between a paragraph's properties and its end tag: runs with their
// text, tabs, breaks, hyphens and symbols, hyperlinks, inline content
// controls, tracked-change wrappers and move ranges.
#include <algorithm>
#include <cstdio>

#include <doc/paragraph.h>
#include <doc/style_resolution.h>

#include "docx/cs_language.h"
#include "docx/xml_writer.h"
#include "write/sdt/sdt_writer.h"
#include "write/story/story_internal.h"
#include "write/story/story_routines.h"
#include "write/write_rels.h"

namespace inkwright::docx {

namespace {

using story::document_of;

constexpr std::string_view kHyperlinkRelType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

enum class PieceKind : std::uint8_t { Text, Tab, Break, NoBreakHyphen, SoftHyphen, Symbol, Object };

struct TextPiece {
  PieceKind kind = PieceKind::Text;
  std::string text;               ///< text, or the break type, or the symbol font
  char32_t code = 0;              ///< symbol
  std::uint64_t offset = 0;       ///< object anchor
  const doc::InlineObject* object = nullptr;
  const doc::CharProps* props = nullptr;
};

std::vector<TextPiece> collect_pieces(const doc::Paragraph& p, const std::vector<RunSegment>& segments) {
  std::vector<TextPiece> pieces;
  std::size_t next_object = 0;
  for (const RunSegment& seg : segments) {
    std::optional<std::string> sym_font;
    if (seg.props.sym_font) {
      std::string_view f = *seg.props.sym_font;
      if (f.find_first_not_of(" \t\r\n") != std::string_view::npos) sym_font = *seg.props.sym_font;
    }
    bool gathering = false;
    const std::size_t end = std::min(seg.end, p.text.size());
    for (std::size_t i = seg.start; i < end;) {
      const auto ch = story::decode_utf8(p.text, i);
      const std::uint64_t at = i;
      i += ch.length;
      auto simple = [&](PieceKind kind, std::string text = {}) {
        gathering = false;
        pieces.push_back({kind, std::move(text), 0, at, nullptr, &seg.props});
      };
      switch (ch.code) {
        case 0x09: simple(PieceKind::Tab); continue;
        case 0x0A: simple(PieceKind::Break); continue;
        case 0x0C: simple(PieceKind::Break, "page"); continue;
        case 0x0E: simple(PieceKind::Break, "column"); continue;
        case 0xAD: simple(PieceKind::SoftHyphen); continue;
        case 0x2011: simple(PieceKind::NoBreakHyphen); continue;
        default: break;
      }
      if (ch.code == 0xFFFC && ch.length == 3) {
        if (next_object < p.objects.size()) {
          simple(PieceKind::Object);
          pieces.back().object = &p.objects[next_object++];
        } else {
          simple(PieceKind::Text);  // ends the text before it, writes nothing
        }
        continue;
      }
      if (sym_font && ch.code >= 0x20 && ch.code <= 0xFFFF && ch.length > 0 &&
          !(ch.code == 0xFFFD && ch.length == 1)) {
        simple(PieceKind::Symbol, *sym_font);
        pieces.back().code = ch.code;
        continue;
      }
      if (!gathering) {
        pieces.push_back({PieceKind::Text, {}, 0, at, nullptr, &seg.props});
        gathering = true;
      }
      pieces.back().text.append(p.text, at, ch.length);
    }
  }
  return pieces;
}

std::vector<MoveRef> move_refs(const doc::Document& document, const doc::CharProps& props) {
  std::vector<MoveRef> refs;
  for (auto [rev, to] : collect_move_revision_refs(document.revisions, props.del, props.ins))
    refs.push_back({rev, to});
  return refs;
}

void write_piece(std::string& out, const TextPiece& piece, bool deleted) {
  switch (piece.kind) {
    case PieceKind::Text:
      if (!piece.text.empty())
        xml_write_text_element(out, deleted ? "w:delText" : "w:t", {{"xml:space", "preserve"}}, piece.text);
      break;
    case PieceKind::Tab: out += "<w:tab/>"; break;
    case PieceKind::Break:
      if (piece.text.empty()) {
        out += "<w:br/>";
      } else {
        xml_write_empty(out, "w:br", {{"w:type", piece.text}});
      }
      break;
    case PieceKind::NoBreakHyphen: out += "<w:noBreakHyphen/>"; break;
    case PieceKind::SoftHyphen: out += "<w:softHyphen/>"; break;
    case PieceKind::Symbol: {
      char code[8];
      std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(piece.code));
      xml_write_empty(out, "w:sym", {{"w:font", piece.text}, {"w:char", code}});
      break;
    }
    case PieceKind::Object: break;
  }
}

}  // namespace

void write_move_ranges(WriterState& state, std::string& out, const std::vector<MoveRef>& refs) {
  const doc::Document& document = document_of(state);
  auto& open = state.open_moves;
  for (auto it = open.begin(); it != open.end();) {
    const bool referenced = std::any_of(refs.begin(), refs.end(), [&](const MoveRef& r) {
      return r.revision == it->revision && r.to == it->to;
    });
    if (referenced) {
      ++it;
      continue;
    }
    xml_write_empty(out, it->to ? "w:moveToRangeEnd" : "w:moveFromRangeEnd", {{"w:id", it->id}});
    it = open.erase(it);
  }
  for (const MoveRef& ref : refs) {
    const bool already = std::any_of(open.begin(), open.end(), [&](const WriterState::OpenMove& m) {
      return m.revision == ref.revision && m.to == ref.to;
    });
    if (already) continue;
    const doc::Revision* r = story::revision_at(document, ref.revision);
    const std::string name = r && r->move_name ? *r->move_name : std::string();
    RevisionStamp stamp = revision_id_author_date(state, ref.revision);
    std::vector<XmlAttrView> attrs{{"w:id", stamp.id}, {"w:name", name}, {"w:author", stamp.author}};
    if (!stamp.date.empty()) attrs.emplace_back("w:date", stamp.date);
    xml_write_empty(out, ref.to ? "w:moveToRangeStart" : "w:moveFromRangeStart",
                    std::span<const XmlAttrView>(attrs));
    open.push_back({stamp.id, ref.revision, ref.to});
  }
}

void write_paragraph_content(WriterState& state, std::string& out, const doc::Paragraph& paragraph,
                             RelationshipList& rels, std::uint32_t depth, const std::vector<std::uint64_t>& marks) {
  const doc::Document& document = document_of(state);
  // Direction only matters to the segmentation when right-to-left characters
  // may be present (none of them is encoded with lead bytes below 0xD6), so
  // plain text skips the style resolution.
  bool base_rtl = false;
  bool style_lang = false;
  if (std::any_of(paragraph.text.begin(), paragraph.text.end(),
                  [](char c) { return static_cast<unsigned char>(c) >= 0xD6; })) {
    base_rtl = doc::resolve_para_props(document.styles, paragraph.props, nullptr).bidi;
    std::optional<std::string_view> style;
    if (paragraph.props.style) style = *paragraph.props.style;
    style_lang = para_style_sets_lang_bidi(document.styles, style);
  }
  const std::vector<RunSegment> segments =
      segment_runs(paragraph.text, paragraph.runs, base_rtl, style_lang, document.styles);
  const std::vector<TextPiece> pieces = collect_pieces(paragraph, segments);

  std::optional<std::string> open_link;
  auto close_link = [&] {
    if (open_link) out += "</w:hyperlink>";
    open_link.reset();
  };
  auto settle_link = [&](const doc::CharProps& props) {
    std::optional<std::string> link;
    if (props.link && !props.link->empty()) link = *props.link;
    if (open_link && link && *open_link == *link) return;
    close_link();
    if (!link) return;
    if ((*link)[0] == '#') {
      xml_write_start(out, "w:hyperlink", {{"w:anchor", std::string_view(*link).substr(1)}, {"w:history", "1"}});
    } else {
      const std::string id = add_relationship(rels, kHyperlinkRelType, *link, true);
      xml_write_start(out, "w:hyperlink", {{"r:id", id}, {"w:history", "1"}});
    }
    open_link = std::move(link);
  };

  for (std::size_t i = 0; i < pieces.size();) {
    const TextPiece& piece = pieces[i];
    if (piece.kind == PieceKind::Object) {
      const doc::InlineObject& object = *piece.object;
      if (const auto* start = object.get<doc::InlineObject::ControlStart>()) {
        if (std::binary_search(marks.begin(), marks.end(), piece.offset)) {
          close_link();
          write_sdt_start(out, start->control);
        }
        ++i;
        continue;
      }
      if (object.is<doc::InlineObject::ControlEnd>()) {
        if (std::binary_search(marks.begin(), marks.end(), piece.offset)) {
          close_link();
          out += kSdtClose;
        }
        ++i;
        continue;
      }
      settle_link(*piece.props);
      write_inline_object(state, out, object, *piece.props, rels, depth);
      ++i;
      continue;
    }
    settle_link(*piece.props);
    const doc::CharProps& props = *piece.props;
    std::size_t group_end = i + 1;
    while (group_end < pieces.size() && pieces[group_end].kind != PieceKind::Object &&
           (pieces[group_end].props == piece.props || *pieces[group_end].props == props))
      ++group_end;
    write_move_ranges(state, out, move_refs(document, props));
    open_revision_wrappers(state, out, props);
    out += "<w:r>";
    write_rpr_tracked(state, out, props);
    const bool deleted = story::place_deleted(document, props);
    for (std::size_t k = i; k < group_end; ++k) write_piece(out, pieces[k], deleted);
    out += "</w:r>";
    close_revision_wrappers(state, out, props);
    i = group_end;
  }
  close_link();
}

}  // namespace inkwright::docx
