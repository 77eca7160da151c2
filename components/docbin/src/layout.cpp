// Sections, table rows and the plexes of notes, bookmarks and header stories.
#include <algorithm>

#include "internal.h"

namespace inkwright::docbin::detail {

namespace {
float length_pt(View o) { return std::clamp(static_cast<float>(i16_at(o, 0)) / 20.0f, 0.0f, 1584.0f); }

struct SectionLength {
  std::uint16_t opcode;
  float doc::SectionProps::*field;
  float least = 0;
};
constexpr std::array<SectionLength, 9> kSectionLengths = {{
    {0x9023, &doc::SectionProps::margin_top},    {0x9024, &doc::SectionProps::margin_bottom},
    {0xB017, &doc::SectionProps::header},        {0xB018, &doc::SectionProps::footer},
    {0xB01F, &doc::SectionProps::page_w, 7.2f},  {0xB020, &doc::SectionProps::page_h, 7.2f},
    {0xB021, &doc::SectionProps::margin_left},   {0xB022, &doc::SectionProps::margin_right},
    {0xB025, &doc::SectionProps::gutter},
}};
}  // namespace

std::vector<SectionEntry> read_sections(View t, View wd, const Fib& fib) {
  std::vector<SectionEntry> out;
  if (fib.fc_lcb.size() < 14) return out;
  const auto plex = slice(t, fib.fc_lcb[12], fib.fc_lcb[13]);
  const std::uint32_t lcb = fib.fc_lcb[13];
  if (!plex || lcb < 4 || (lcb - 4) % 16 != 0) return out;
  const std::size_t n = std::min<std::size_t>((lcb - 4) / 16, 1024);
  for (std::size_t i = 0; i < n; ++i) {
    SectionEntry e;
    e.end_cp = u32_at(*plex, 4 * (i + 1));
    const std::size_t sed = 4 * (n + 1) + 12 * i;
    const std::uint32_t fc = slice(*plex, sed, 12) ? u32_at(*plex, sed + 2) : 0xFFFFFFFFu;
    std::optional<std::uint8_t> orientation;
    if (slice(wd, fc, 2)) {
      const std::size_t cb = u16_at(wd, fc);
      const auto g = slice(wd, static_cast<std::uint64_t>(fc) + 2, cb);
      if (cb >= 2 && g) {
        for (const Sprm& s : walk_grpprl(*g)) {
          const View o = s.operand;
          if (o.empty()) continue;
          bool done = false;
          for (const auto& r : kSectionLengths) {
            if (r.opcode == s.opcode) {
              if (o.size() >= 2) e.props.*(r.field) = std::max(length_pt(o), r.least);
              done = true;
            }
          }
          if (done) continue;
          switch (s.opcode) {
            case 0x3009: {
              static constexpr doc::SectionStart kStart[] = {doc::SectionStart::Continuous, doc::SectionStart::NextColumn,
                                                             doc::SectionStart::NextPage, doc::SectionStart::EvenPage,
                                                             doc::SectionStart::OddPage};
              e.props.start = o[0] < 5 ? kStart[o[0]] : doc::SectionStart::NextPage;
              break;
            }
            case 0x300A: e.props.title_page = o[0] != 0; break;
            case 0x500B:
              if (o.size() >= 2) e.props.columns.count = std::min<std::uint32_t>(u16_at(o, 0) + 1u, 44);
              break;
            case 0x301D:
              if (o[0] == 1 || o[0] == 2) orientation = o[0];
              break;
            default: break;
          }
        }
      }
    }
    e.props.landscape = orientation ? *orientation == 2 : e.props.page_w > e.props.page_h;
    out.push_back(std::move(e));
  }
  return out;
}

RowFormat read_row_format(View grpprl) {
  RowFormat r;
  for (const Sprm& s : walk_grpprl(grpprl)) {
    const View o = s.operand;
    if (o.empty()) continue;
    switch (s.opcode) {
      case 0x2416: r.in_table = o[0] != 0; break;
      case 0x2417: r.row_end = o[0] != 0; break;
      case 0x244C: if (o[0] != 0) r.row_end = true; break;
      case 0x6649: r.depth = std::min<std::uint32_t>(u32_at(o, 0), 64); if (r.depth > 0) r.in_table = true; break;
      case 0x3403: r.cant_split = o[0] != 0; break;
      case 0x3404: r.header = o[0] != 0; break;
      case 0x9407:
        if (o.size() >= 2) {
          const std::int16_t h = i16_at(o, 0);
          if (h != 0) {
            r.height = std::min(static_cast<float>(std::abs(h)) / 20.0f, 1584.0f);
            r.height_rule = h < 0 ? doc::HeightRule::Exact : doc::HeightRule::AtLeast;
          }
        }
        break;
      case 0x5400: case 0x5487:
        if (o.size() >= 2) {
          const std::uint16_t jc = u16_at(o, 0);
          r.align = jc == 1 ? doc::Align::Center : jc == 2 ? doc::Align::Right : doc::Align::Left;
        }
        break;
      case 0x9601:
        if (o.size() >= 2) r.indent = static_cast<float>(i16_at(o, 0)) / 20.0f;
        break;
      case 0xD608: {
        // Size (u16), cell count, the cell bounds, then one TC per cell.
        const std::size_t count = std::min<std::size_t>(u8_at(o, 2), 63);
        r.bounds.clear();
        for (std::size_t i = 0; i <= count && 3 + 2 * i + 2 <= o.size(); ++i) {
          r.bounds.push_back(static_cast<float>(i16_at(o, 3 + 2 * i)) / 20.0f);
        }
        const std::size_t tcs = 3 + 2 * (count + 1);
        for (std::size_t i = 0; i < count; ++i) {
          const auto tc = slice(o, tcs + 20 * i, 20);
          if (!tc) break;
          const std::uint16_t flags = u16_at(*tc, 0);
          const auto cell = static_cast<std::uint8_t>(i);
          if (flags & 0x20) r.vmerges.emplace_back(cell, (flags & 0x40) ? doc::VMerge::Restart : doc::VMerge::Continue);
          const std::uint8_t va = (flags >> 7) & 3;
          if (va == 1 || va == 2) r.valigns.emplace_back(cell, va == 1 ? doc::CellVAlign::Center : doc::CellVAlign::Bottom);
        }
        break;
      }
      case 0x5624:
        if (o.size() >= 2 && o[0] < o[1]) r.merges.emplace_back(o[0], o[1]);
        break;
      case 0xD62B:
        if (o.size() >= 3) {
          const std::uint8_t v = o[2];
          r.vmerges.emplace_back(o[1], v == 3 ? doc::VMerge::Restart : v == 1 ? doc::VMerge::Continue : doc::VMerge::None);
        }
        break;
      case 0xD62C:
        if (o.size() >= 4) {
          for (std::uint8_t c = o[1]; c < o[2] && c < 64; ++c) {
            r.valigns.emplace_back(c, o[3] == 1 ? doc::CellVAlign::Center : o[3] == 2 ? doc::CellVAlign::Bottom : doc::CellVAlign::Top);
          }
        }
        break;
      case 0xD612: {
        // One 10-byte SHD per cell: foreground, background COLORREFs, pattern.
        const std::size_t n = std::min<std::size_t>((o.size() - 1) / 10, 63);
        for (std::size_t i = 0; i < n; ++i) {
          const View shd = o.subspan(1 + 10 * i, 10);
          if (shd[7] == 0xFF) continue;
          if (shd[4] == 0xFF && shd[5] == 0xFF && shd[6] == 0xFF) continue;
          r.shadings.emplace_back(static_cast<std::uint8_t>(i), doc::Rgb{shd[4], shd[5], shd[6]});
        }
        break;
      }
      case 0xD613: {
        // Top, left, bottom, right, inside horizontal, inside vertical.
        if (o.size() < 1 + 6 * 8) break;
        doc::Borders b;
        std::optional<doc::Border> doc::Borders::*sides[] = {&doc::Borders::top, &doc::Borders::left, &doc::Borders::bottom,
                                                             &doc::Borders::right, &doc::Borders::between, &doc::Borders::inside_v};
        for (std::size_t i = 0; i < 6; ++i) {
          Bytes brc(9);
          brc[0] = 8;
          std::copy_n(o.begin() + 1 + 8 * static_cast<std::ptrdiff_t>(i), 8, brc.begin() + 1);
          b.*(sides[i]) = border_from_brc(brc);
        }
        r.borders = b;
        break;
      }
      case 0xD605: {
        if (o.size() < 1 + 6 * 4 || r.borders) break;
        doc::Borders b;
        std::optional<doc::Border> doc::Borders::*sides[] = {&doc::Borders::top, &doc::Borders::left, &doc::Borders::bottom,
                                                             &doc::Borders::right, &doc::Borders::between, &doc::Borders::inside_v};
        for (std::size_t i = 0; i < 6; ++i) b.*(sides[i]) = border_from_brc80(o.subspan(1 + 4 * i, 4));
        r.borders = b;
        break;
      }
      default: break;
    }
  }
  return r;
}

std::vector<NoteEntry> read_note_refs(View t, std::pair<std::uint32_t, std::uint32_t> refs,
                                      std::pair<std::uint32_t, std::uint32_t> texts) {
  std::vector<NoteEntry> out;
  const View ref = plex_bytes(t, refs);
  const View txt = plex_bytes(t, texts);
  const auto entries = read_plc_entries(ref, 2);
  if (txt.size() < 8) return out;
  const std::size_t text_count = txt.size() / 4;
  for (std::size_t i = 0; i < entries.size() && i + 1 < text_count; ++i) {
    out.push_back(NoteEntry{entries[i].first, u32_at(txt, 4 * i), u32_at(txt, 4 * (i + 1))});
  }
  return out;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> read_header_story_ranges(View t,
                                                                              std::pair<std::uint32_t, std::uint32_t> hdd) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
  const View p = plex_bytes(t, hdd);
  const std::size_t n = p.size() / 4;
  for (std::size_t i = 0; i + 1 < n; ++i) out.emplace_back(u32_at(p, 4 * i), u32_at(p, 4 * (i + 1)));
  return out;
}

std::vector<BookmarkEntry> read_bookmarks(View t, const Fib& fib) {
  std::vector<BookmarkEntry> out;
  // Names: an extended string table of UTF-16 strings.
  const View names_bytes = plex_bytes(t, fib.pair(21));
  std::vector<std::string> names;
  if (names_bytes.size() >= 6 && u16_at(names_bytes, 0) == 0xFFFF) {
    const std::size_t count = std::min<std::size_t>(u16_at(names_bytes, 2), 65535);
    const std::size_t extra = u16_at(names_bytes, 4);
    std::size_t pos = 6;
    for (std::size_t i = 0; i < count; ++i) {
      if (pos + 2 > names_bytes.size()) break;
      const std::size_t cch = u16_at(names_bytes, pos);
      const auto units = slice(names_bytes, pos + 2, 2 * cch);
      if (!units) break;
      names.push_back(decode_utf16_units(utf16_units(*units, cch), cch));
      pos += 2 + 2 * cch + extra;
    }
  }
  const auto starts = read_plc_entries(plex_bytes(t, fib.pair(22)), 4);
  const View ends = plex_bytes(t, fib.pair(23));
  const std::size_t end_count = ends.size() >= 4 ? (ends.size() - 4) / 4 : 0;
  for (std::size_t i = 0; i < starts.size() && i < names.size(); ++i) {
    const std::size_t ibkl = u16_at(starts[i].second, 0);
    if (ibkl >= end_count) continue;
    out.push_back(BookmarkEntry{starts[i].first, true, names[i]});
    out.push_back(BookmarkEntry{u32_at(ends, 4 * ibkl), false, names[i]});
  }
  std::stable_sort(out.begin(), out.end(), [](const BookmarkEntry& a, const BookmarkEntry& b) { return a.cp < b.cp; });
  return out;
}

}  // namespace inkwright::docbin::detail
