// The document body as an intermediate document: paragraphs split at page
// breaks, runs turned into styled texts, objects into inlines, tables into
// grids with spans.
#include <formats/document_to_im.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include <doc/block.h>
#include <doc/inline_object.h>
#include <doc/num_fmt.h>
#include <doc/style_resolution.h>

namespace inkwright::formats {

namespace {

constexpr std::uint32_t kMaxSpan = 63;
constexpr std::uint32_t kFlattenDepth = 8;
constexpr std::string_view kPageBreak = "\x0C";

// Decodes the code point at `i`; a malformed byte reads as itself, one byte long.
char32_t decode_at(std::string_view s, std::size_t i, std::size_t& len) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t n = 1;
  char32_t cp = b0;
  if (b0 >= 0xC0 && b0 < 0xE0) { n = 2; cp = b0 & 0x1F; }
  else if (b0 >= 0xE0 && b0 < 0xF0) { n = 3; cp = b0 & 0x0F; }
  else if (b0 >= 0xF0 && b0 < 0xF8) { n = 4; cp = b0 & 0x07; }
  if (n > 1) {
    if (i + n > s.size()) { len = 1; return b0; }
    for (std::size_t k = 1; k < n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) { len = 1; return b0; }
      cp = (cp << 6) | (b & 0x3F);
    }
  }
  len = n;
  return cp;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_blank(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = 1;
    if (!is_white_space(decode_at(s, i, n))) return false;
    i += n;
  }
  return true;
}

bool on_boundary(std::string_view s, std::size_t i) {
  return i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool side_visible(const std::optional<doc::Border>& side) {
  return side && side->style != doc::BorderStyle::None && side->width > 0;
}

bool any_side_visible(const doc::Borders& b) {
  return side_visible(b.top) || side_visible(b.left) || side_visible(b.bottom) || side_visible(b.right) ||
         side_visible(b.between) || side_visible(b.inside_v);
}

std::uint32_t clamp_span(std::uint32_t span) { return span == 0 ? 1 : std::min(span, kMaxSpan); }

bool is_marker(const doc::InlineObject& obj) {
  using O = doc::InlineObject;
  return obj.is<O::FieldStart>() || obj.is<O::FieldEnd>() || obj.is<O::ControlStart>() || obj.is<O::ControlEnd>() ||
         obj.is<O::BookmarkStart>() || obj.is<O::BookmarkEnd>() || obj.is<O::CommentStart>() ||
         obj.is<O::CommentEnd>() || obj.is<O::PermStart>() || obj.is<O::PermEnd>();
}

std::optional<doc::Rgb> highlight_colour(doc::Highlight h) {
  using H = doc::Highlight;
  switch (h) {
    case H::None: return std::nullopt;
    case H::Yellow: return doc::Rgb{0xFF, 0xFF, 0x00};
    case H::BrightGreen: return doc::Rgb{0x00, 0xFF, 0x00};
    case H::Turquoise: return doc::Rgb{0x00, 0xFF, 0xFF};
    case H::Pink: return doc::Rgb{0xFF, 0x00, 0xFF};
    case H::Blue: return doc::Rgb{0x00, 0x00, 0xFF};
    case H::Red: return doc::Rgb{0xFF, 0x00, 0x00};
    case H::DarkBlue: return doc::Rgb{0x00, 0x00, 0x80};
    case H::Teal: return doc::Rgb{0x00, 0x80, 0x80};
    case H::Green: return doc::Rgb{0x00, 0x80, 0x00};
    case H::Violet: return doc::Rgb{0x80, 0x00, 0x80};
    case H::DarkRed: return doc::Rgb{0x80, 0x00, 0x00};
    case H::DarkYellow: return doc::Rgb{0x80, 0x80, 0x00};
    case H::Gray50: return doc::Rgb{0x80, 0x80, 0x80};
    case H::Gray25: return doc::Rgb{0xC0, 0xC0, 0xC0};
    case H::Black: return doc::Rgb{0x00, 0x00, 0x00};
    case H::White: return doc::Rgb{0xFF, 0xFF, 0xFF};
  }
  return std::nullopt;
}

ImRevision stamp_for(const std::vector<doc::Revision>& revisions, std::uint32_t index) {
  if (index < revisions.size()) return ImRevision{revisions[index].author, revisions[index].date, index};
  return ImRevision{};
}

const doc::Level* find_level(const doc::Numbering& numbering, std::uint32_t num_id, std::uint8_t level) {
  const auto num = std::find_if(numbering.nums.begin(), numbering.nums.end(),
                                [&](const doc::Num& n) { return n.id == num_id; });
  if (num == numbering.nums.end()) return nullptr;
  for (const auto& [lvl, def] : num->levelOverrides)
    if (lvl == level) return &def;
  const auto abs = std::find_if(numbering.abstracts.begin(), numbering.abstracts.end(),
                                [&](const doc::AbstractNum& a) { return a.id == num->abstractId; });
  if (abs == numbering.abstracts.end() || level >= abs->levels.size()) return nullptr;
  return &abs->levels[level];
}

// Builds the paragraphs of one document paragraph while its runs are walked.
class ParagraphBuilder {
public:
  ParagraphBuilder(const doc::Document& doc, const doc::Paragraph& para, KeepRevisions keep)
      : m_doc(doc), m_para(para), m_keep(keep) {}

  std::vector<ImBlock> build() {
    const ParagraphClass cls = paragraph_header(m_doc, m_para);
    m_code = cls.kind == ImParaKind::Code;
    m_current.kind = cls.kind;
    m_current.level = cls.level;
    m_current.list = cls.list;
    if (cls.kind != ImParaKind::Rule && m_para.props.borders && any_side_visible(*m_para.props.borders))
      m_current.borders = m_para.props.borders;
    m_current.page_break_before = m_para.props.page_break_before.value_or(false);
    m_current.keep_next = m_para.props.keep_next.value_or(false);
    m_current.align = m_para.props.align;

    const std::string_view text = m_para.text;
    std::size_t pos = 0;
    for (const auto& run : m_para.runs) {
      const std::size_t start = pos;
      const std::uint64_t end64 = static_cast<std::uint64_t>(start) + run.len;
      pos = end64 > text.size() ? text.size() : static_cast<std::size_t>(end64);
      if (end64 > text.size() || !on_boundary(text, start) || !on_boundary(text, pos)) {
        // A broken run is skipped, but its placeholders still count so that
        // later ones keep their objects.
        skip_objects(text.substr(start, pos - start));
        continue;
      }
      walk_run(text.substr(start, pos - start), run.props);
    }
    // Text that no run covers would otherwise be lost: it reads as unformatted.
    if (pos < text.size() && on_boundary(text, pos)) walk_run(text.substr(pos), doc::CharProps{});

    finish_last();
    return std::move(m_out);
  }

private:
  void skip_objects(std::string_view slice) {
    for (std::size_t i = slice.find(doc::kObjectChar); i != std::string_view::npos;
         i = slice.find(doc::kObjectChar, i + doc::kObjectChar.size()))
      ++m_object;
  }

  void walk_run(std::string_view slice, const doc::CharProps& props) {
    ImStyle style = run_style_to_im(m_doc, props, m_code);
    if (m_keep == KeepRevisions::Yes) {
      auto [ins, del] = run_revisions(m_doc.revisions, props);
      style.ins = std::move(ins);
      style.del = std::move(del);
      if (props.fmt_change)
        style.change = ImStyleChange{stamp_for(m_doc.revisions, props.fmt_change->rev),
                                     run_style_to_im(m_doc, props.fmt_change->old, m_code)};
    }
    const bool hidden = props.hidden.value_or(false);
    const bool deleted = props.del.has_value();
    const bool keep_text = !hidden && (!deleted || m_keep == KeepRevisions::Yes);
    const bool keep_objects = !hidden && !deleted;

    std::string pending;
    for (std::size_t i = 0; i < slice.size();) {
      // Text up to the next object character or page break is taken whole:
      // no character read one at a time can reach past either lead byte.
      std::size_t run = i;
      while (run < slice.size() && slice[run] != doc::kObjectChar[0] && slice[run] != kPageBreak[0]) ++run;
      if (run > i) {
        if (keep_text) pending.append(slice.substr(i, run - i));
        i = run;
        continue;
      }
      if (slice.substr(i).starts_with(doc::kObjectChar)) {
        const std::size_t index = m_object++;
        if (keep_objects && index < m_para.objects.size()) object(m_para.objects[index], style, pending);
        i += doc::kObjectChar.size();
        continue;
      }
      if (slice[i] == kPageBreak[0]) {
        if (keep_objects) page_break(pending, style);
        ++i;
        continue;
      }
      std::size_t n = 1;
      decode_at(slice, i, n);
      if (keep_text) pending.append(slice.substr(i, n));
      i += n;
    }
    push_im_text(m_current.inlines, pending, style);
  }

  void object(const doc::InlineObject& obj, const ImStyle& style, std::string& pending) {
    using O = doc::InlineObject;
    auto flush = [&] {
      push_im_text(m_current.inlines, pending, style);
      pending.clear();
    };
    if (const auto* img = obj.get<O::Image>()) {
      if (img->float_.hidden) return;
      const std::string alt = img->float_.alt.decorative ? std::string() : img->alt;
      const auto media = m_doc.media.find(img->media);
      if (media == m_doc.media.end() || !media->second) {
        pending += alt;
        return;
      }
      flush();
      m_current.inlines.emplace_back(
          ImImage{image_format_name(*media->second, img->media), alt, media->second, img->w, img->h});
    } else if (const auto* g = obj.get<O::Graphic>()) {
      if (g->float_.hidden) return;
      flush();
      if (!is_blank(g->alt)) m_current.inlines.emplace_back(ImObjectText{g->alt});
    } else if (const auto* f = obj.get<O::Field>()) {
      pending += f->result;
    } else if (const auto* b = obj.get<O::BookmarkStart>()) {
      flush();
      if (b->name != "_GoBack") m_current.inlines.emplace_back(ImBookmark{b->name});
    } else if (const auto* e = obj.get<O::Equation>()) {
      flush();
      // TODO: compute the linear form from the nodes when none is stored.
      m_current.inlines.emplace_back(ImMath{e->linear, e->display});
    } else if (const auto* r = obj.get<O::Ruby>()) {
      flush();
      m_current.inlines.emplace_back(ImRuby{r->base, r->ruby, style});
    } else if (obj.is<O::PositionalTab>()) {
      pending += '\t';
    } else if (const auto* o = obj.get<O::Opaque>()) {
      pending += o->text;
    }
    // Shapes, groups, markers and note references add nothing.
  }

  void page_break(std::string& pending, const ImStyle& style) {
    push_im_text(m_current.inlines, pending, style);
    pending.clear();
    ImParagraph next;
    next.kind = m_current.kind;
    next.level = m_current.level;
    next.keep_next = m_current.keep_next;
    next.align = m_current.align;
    next.borders = m_current.borders;
    next.page_break_before = true;
    if (m_current.inlines.empty()) next.list = m_current.list;
    else m_out.emplace_back(std::move(m_current));
    m_current = std::move(next);
  }

  void finish_last() {
    if (m_para.section) m_current.section = *m_para.section;
    if (m_keep == KeepRevisions::Yes) {
      auto [ins, del] = run_revisions(m_doc.revisions, m_para.mark);
      m_current.mark_ins = std::move(ins);
      m_current.mark_del = std::move(del);
      if (m_para.props.fmt_change) {
        const doc::ParaProps& old = m_para.props.fmt_change->old;
        const ParagraphClass prev = classify_paragraph(m_doc, old, m_current.inlines.empty());
        ImParagraph previous;
        previous.kind = prev.kind;
        previous.level = prev.level;
        previous.list = prev.list;
        previous.page_break_before = old.page_break_before.value_or(false);
        previous.align = old.align;
        m_current.change = ImParaChange{stamp_for(m_doc.revisions, m_para.props.fmt_change->rev), std::move(previous)};
      }
    }
    m_out.emplace_back(std::move(m_current));
  }

  const doc::Document& m_doc;
  const doc::Paragraph& m_para;
  KeepRevisions m_keep;
  bool m_code = false;
  std::size_t m_object = 0;
  ImParagraph m_current;
  std::vector<ImBlock> m_out;
};

std::uint32_t rowspan_of(const doc::Table& table, std::size_t row_index, std::size_t cell_index) {
  const doc::Row& row = table.rows[row_index];
  std::uint64_t v = std::min(row.props.grid_before, kMaxSpan);
  for (std::size_t c = 0; c < cell_index; ++c) v += clamp_span(row.cells[c].props.span);
  std::uint32_t span = 1;
  for (std::size_t r = row_index + 1; r < table.rows.size(); ++r) {
    const doc::Row& next = table.rows[r];
    std::uint64_t total = std::min(next.props.grid_before, kMaxSpan);
    if (v < total) break;
    const doc::Cell* reached = nullptr;
    for (const auto& cell : next.cells) {
      total += clamp_span(cell.props.span);
      if (total > v) {
        reached = &cell;
        break;
      }
    }
    if (!reached || reached->props.vmerge != doc::VMerge::Continue) break;
    ++span;
  }
  return span;
}

ImTable table_to_im(const doc::Document& doc, const doc::Table& table, std::uint32_t depth, KeepRevisions keep) {
  ImTable out;
  out.widths = table.grid;
  bool visible = table.props.borders && any_side_visible(*table.props.borders);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const doc::Row& row = table.rows[r];
    const bool header = row.props.header || (r == 0 && table.props.look.header_row && table.rows.size() >= 2);
    ImRow im_row;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      const doc::Cell& cell = row.cells[c];
      ImCell im;
      im.blocks = blocks_to_im(doc, cell.blocks, depth + 1, keep);
      im.colspan = clamp_span(cell.props.span);
      im.covered = cell.props.vmerge == doc::VMerge::Continue;
      if (cell.props.vmerge == doc::VMerge::Restart) im.rowspan = rowspan_of(table, r, c);
      im.header = header;
      im.borders = cell.props.borders;
      im.shading = cell.props.shading;
      im.valign = cell.props.valign;
      if (cell.props.borders && any_side_visible(*cell.props.borders)) visible = true;
      im_row.push_back(std::move(im));
    }
    out.rows.push_back(std::move(im_row));
  }
  const bool styled = table.props.style && !table.props.style->empty();
  out.borderless = !styled && !visible;
  return out;
}

}  // namespace

ImDocument document_to_im(const doc::Document& doc, KeepRevisions keep) {
  ImDocument out;
  out.blocks = blocks_to_im(doc, doc.body, 0, keep);
  out.title = doc.core.title;
  out.author = doc.core.creator;
  out.subject = doc.core.subject;
  out.keywords = doc.core.keywords;
  out.description = doc.core.description;
  out.created = doc.core.created;
  return out;
}

std::vector<ImBlock> blocks_to_im(const doc::Document& doc, const doc::BlockList& blocks, std::uint32_t depth,
                                  KeepRevisions keep) {
  std::vector<ImBlock> out;
  for (const auto& ptr : blocks) {
    if (!ptr) continue;
    if (const auto* para = ptr->paragraph()) {
      for (auto& b : paragraph_to_im(doc, *para, keep)) out.push_back(std::move(b));
    } else if (const auto* table = ptr->table()) {
      if (depth >= kFlattenDepth) {
        for (const auto& row : table->rows)
          for (const auto& cell : row.cells)
            for (auto& b : blocks_to_im(doc, cell.blocks, kFlattenDepth, keep)) out.push_back(std::move(b));
      } else {
        out.emplace_back(table_to_im(doc, *table, depth, keep));
      }
    }
  }
  return out;
}

std::vector<ImBlock> paragraph_to_im(const doc::Document& doc, const doc::Paragraph& para, KeepRevisions keep) {
  return ParagraphBuilder(doc, para, keep).build();
}

ParagraphClass paragraph_header(const doc::Document& doc, const doc::Paragraph& para) {
  bool empty = is_blank(doc::para_plain_text(para));
  if (empty)
    empty = std::all_of(para.objects.begin(), para.objects.end(), [](const auto& o) { return is_marker(o); });
  return classify_paragraph(doc, para.props, empty);
}

ParagraphClass classify_paragraph(const doc::Document& doc, const doc::ParaProps& props, bool empty) {
  ParagraphClass cls;
  const doc::EffectiveParaFormat eff = doc::resolve_para_props(doc.styles, props, nullptr);
  if (eff.outline_level) {
    cls.kind = ImParaKind::Heading;
    cls.level = static_cast<std::uint8_t>(std::min<unsigned>(*eff.outline_level + 1u, 6u));
  } else {
    const std::string own = props.style.value_or("Normal");
    const doc::StyleChain chain = doc::style_chain(doc.styles, own);
    auto chain_has = [&](auto pred) { return std::any_of(chain.begin(), chain.end(), pred); };
    if (chain_has([](const doc::Style* s) { return s->id == "Title"; })) {
      cls.kind = ImParaKind::Title;
    } else if (chain_has([](const doc::Style* s) { return s->id == "IntenseQuote" || s->id == "Quote"; })) {
      cls.kind = ImParaKind::Quote;
    } else if (chain_has([](const doc::Style* s) { return is_code_style_name(s->id) || is_code_style_name(s->name); })) {
      cls.kind = ImParaKind::Code;
    } else if (!empty || is_code_style_name(own)) {
      cls.kind = is_code_style_name(own) ? ImParaKind::Code : ImParaKind::Normal;
    } else {
      cls.kind = eff.borders && side_visible(eff.borders->bottom) ? ImParaKind::Rule : ImParaKind::Normal;
    }
  }
  if (eff.numbering) {
    const std::uint8_t level = eff.numbering->level;
    if (const doc::Level* def = find_level(doc.numbering, eff.numbering->num, level)) {
      const bool ordered = def->format != doc::NumFormat::Bullet && def->format != doc::NumFormat::None;
      cls.list = ImListItem{def->start, std::min<std::uint8_t>(level, 8), ordered};
    }
  }
  return cls;
}

ImStyle run_style_to_im(const doc::Document& doc, const doc::CharProps& props, bool code_block) {
  doc::CharProps eff;
  if (props.style) {
    for (const doc::Style* s : doc::style_chain(doc.styles, *props.style))
      if (s->kind == doc::StyleKind::Character) doc::char_props_apply(eff, s->chr);
  }
  doc::char_props_apply(eff, props);

  ImStyle style;
  style.code = !code_block && eff.font && is_monospace_family(*eff.font);
  if (!code_block && !style.code) {
    if (eff.sym_font && !is_blank(*eff.sym_font)) style.font = eff.sym_font;
    else if (eff.font) style.font = eff.font;
  }
  style.bold = eff.bold.value_or(false);
  style.italic = eff.italic.value_or(false);
  style.underline = eff.underline && *eff.underline != doc::Underline::None && !eff.link;
  style.strike = eff.strike.value_or(false) || eff.double_strike.value_or(false);
  style.superscript = eff.vert_align == doc::VertAlign::Superscript;
  style.subscript = eff.vert_align == doc::VertAlign::Subscript;
  style.link = eff.link;
  style.size = eff.size;
  if (eff.color && eff.color->kind == doc::Color::Kind::Rgb) style.color = eff.color->rgb;
  if (eff.highlight && *eff.highlight != doc::Highlight::None) style.shading = highlight_colour(*eff.highlight);
  else style.shading = eff.shading;
  return style;
}

std::pair<std::optional<ImRevision>, std::optional<ImRevision>> run_revisions(
    const std::vector<doc::Revision>& revisions, const doc::CharProps& props) {
  std::optional<ImRevision> ins, del;
  if (props.ins) ins = stamp_for(revisions, *props.ins);
  if (props.del) del = stamp_for(revisions, *props.del);
  return {std::move(ins), std::move(del)};
}

bool is_code_style_name(std::string_view name) {
  // Asked for every style of every paragraph's chain: the folded key (case
  // folded, ' ', '-' and '_' dropped) is built on the stack when it fits.
  std::array<char, 64> buffer;
  std::string long_key;
  char* key = buffer.data();
  if (name.size() > buffer.size()) {
    long_key.resize(name.size());
    key = long_key.data();
  }
  std::size_t n = 0;
  for (const char c : name)
    if (c != ' ' && c != '-' && c != '_') key[n++] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  const std::string_view k(key, n);
  return k == "code" || k == "sourcecode" || k == "plaintext" || k == "codeblock" ||
         k.find("preformatted") != std::string_view::npos;
}

bool is_monospace_family(std::string_view name) {
  const std::string key = ascii_lower(name);
  for (const std::string_view part : {"courier", "mono", "consolas", "menlo", "code"})
    if (key.find(part) != std::string::npos) return true;
  return key == "monaco";
}

std::string image_format_name(const doc::Bytes& bytes, std::string_view media_name) {
  auto starts = [&](std::size_t at, std::string_view sig) {
    if (bytes.size() < at + sig.size()) return false;
    for (std::size_t i = 0; i < sig.size(); ++i)
      if (bytes[at + i] != static_cast<unsigned char>(sig[i])) return false;
    return true;
  };
  if (starts(0, "\x89PNG\r\n\x1A\n")) return "png";
  if (starts(0, "\xFF\xD8\xFF")) return "jpeg";
  if (starts(0, "GIF89a") || starts(0, "GIF87a")) return "gif";
  if (starts(0, "RIFF") && starts(8, "WEBP")) return "webp";
  if (starts(0, "BM")) return "bmp";
  const std::size_t dot = media_name.rfind('.');
  if (dot != std::string_view::npos && media_name.size() - dot - 1 <= 5) return ascii_lower(media_name.substr(dot + 1));
  return "png";
}

}  // namespace inkwright::formats
