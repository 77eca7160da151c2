// The File Information Block, the piece table and the formatting bin tables.
#include <algorithm>
#include <cstdio>

#include "internal.h"

namespace inkwright::docbin::detail {

namespace {
std::string hex4(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", v & 0xFFFFu);
  return buf;
}
DocError not97(std::string text) { return DocError{DocError::Kind::NotWord97, std::move(text)}; }
DocError malformed(std::string text) { return DocError{DocError::Kind::Malformed, std::move(text)}; }
}  // namespace

std::expected<Fib, DocError> parse_fib(View wd) {
  if (wd.size() < 152) return std::unexpected(not97("WordDocument stream is " + std::to_string(wd.size()) + " bytes"));
  const std::uint16_t ident = u16_at(wd, 0);
  if (ident == 0xA5DC) return std::unexpected(not97("Word 6.0/95 format, only Word 97-2003 is supported"));
  if (ident != 0xA5EC) return std::unexpected(not97("magic 0x" + hex4(ident) + ", expected 0xA5EC"));
  const std::uint16_t csw = u16_at(wd, 32);
  if (csw != 14) return std::unexpected(not97("csw is 0x" + hex4(csw)));
  const std::uint16_t cslw = u16_at(wd, 62);
  if (cslw != 22) return std::unexpected(not97("cslw is 0x" + hex4(cslw)));
  Fib fib;
  std::int32_t* counts[] = {&fib.ccp_text, &fib.ccp_ftn, &fib.ccp_hdd, &fib.ccp_atn,
                            &fib.ccp_edn,  &fib.ccp_txbx, &fib.ccp_hdr_txbx};
  const std::size_t offsets[] = {76, 80, 84, 92, 96, 100, 104};
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < 7; ++i) {
    *counts[i] = std::max<std::int32_t>(0, i32_at(wd, offsets[i]));
    sum += *counts[i];
  }
  if (sum > 100000000) {
    return std::unexpected(DocError{DocError::Kind::LimitExceeded, "document claims " + std::to_string(sum) + " characters"});
  }
  const std::uint16_t cb = wd.size() >= 154 ? u16_at(wd, 152) : u8_at(wd, 152);
  if (wd.size() == 152 || cb == 0) return std::unexpected(not97("empty RgFcLcb"));
  const std::uint16_t nfib = u16_at(wd, 2);
  const std::pair<std::uint16_t, std::uint16_t> minimums[] = {
      {0x00C1, 0x005D}, {0x00D9, 0x006C}, {0x0101, 0x0088}, {0x010C, 0x00A4}, {0x0112, 0x00B7}};
  for (auto [n, least] : minimums) {
    if (nfib == n && cb < least) return std::unexpected(not97("cbRgFcLcb is 0x" + hex4(cb) + " for nFib 0x" + hex4(nfib)));
  }
  if (wd.size() < 154 + 8u * cb) return std::unexpected(not97("truncated RgFcLcb"));
  fib.fc_lcb.resize(2u * cb);
  for (std::size_t i = 0; i < fib.fc_lcb.size(); ++i) fib.fc_lcb[i] = u32_at(wd, 154 + 4 * i);
  fib.which_table_stream = (u8_at(wd, 11) & 0x02) != 0;
  return fib;
}

std::optional<std::size_t> PieceTable::piece_of(std::uint32_t cp) const {
  const auto it = std::upper_bound(cps.begin(), cps.end(), cp);
  const auto k = static_cast<std::size_t>(it - cps.begin());
  if (k == 0 || k - 1 >= pieces.size()) return std::nullopt;
  return k - 1;
}

std::expected<PieceTable, DocError> parse_piece_table(View table, std::uint32_t fc, std::uint32_t lcb) {
  if (lcb == 0) return std::unexpected(malformed("empty Clx"));
  if (static_cast<std::uint64_t>(fc) + lcb > table.size()) {
    return std::unexpected(malformed("Clx at " + std::to_string(fc) + "+" + std::to_string(lcb) + " is outside the Table stream"));
  }
  const View clx = table.subspan(fc, lcb);
  PieceTable pt;
  std::size_t pos = 0;
  while (true) {
    if (pos >= clx.size()) return std::unexpected(malformed("Clx ends before the Pcdt"));
    const std::uint8_t kind = clx[pos];
    if (kind == 0x01) {
      if (clx.size() - pos < 3) return std::unexpected(malformed("truncated Prc"));
      const std::size_t cb = u16_at(clx, pos + 1);
      const std::size_t end = pos + 3 + cb;
      if (end > clx.size()) return std::unexpected(malformed("Clx ends before the Pcdt"));
      if (pt.prcs.size() < 1000000) pt.prcs.emplace_back(clx.begin() + static_cast<std::ptrdiff_t>(pos + 3), clx.begin() + static_cast<std::ptrdiff_t>(end));
      pos = end;
      if (pos == clx.size()) return std::unexpected(malformed("Clx ends before the Pcdt"));
    } else if (kind == 0x02) {
      if (clx.size() - pos < 5) return std::unexpected(malformed("truncated Pcdt"));
      const std::uint32_t plc_lcb = u32_at(clx, pos + 1);
      const auto plc = slice(clx, pos + 5, plc_lcb);
      if (!plc) return std::unexpected(malformed("PlcPcd is outside the Clx"));
      if (plc_lcb < 4 || (plc_lcb - 4) % 12 != 0) return std::unexpected(malformed("PlcPcd is " + std::to_string(plc_lcb) + " bytes"));
      const std::size_t n = (plc_lcb - 4) / 12;
      if (plc_lcb > 12000015) {
        return std::unexpected(DocError{DocError::Kind::LimitExceeded, "piece table has " + std::to_string(n) + " pieces"});
      }
      pt.cps.resize(n + 1);
      for (std::size_t i = 0; i <= n; ++i) {
        std::uint32_t cp = u32_at(*plc, 4 * i);
        if (i > 0 && cp < pt.cps[i - 1]) cp = pt.cps[i - 1];
        pt.cps[i] = cp;
      }
      pt.pieces.resize(n);
      const std::size_t base = 4 * (n + 1);
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t raw = u32_at(*plc, base + 8 * i + 2);
        pt.pieces[i] = Piece{raw & 0x3FFFFFFFu, (raw & 0x40000000u) != 0, u16_at(*plc, base + 8 * i + 6)};
      }
      return pt;
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%02X", kind);
      return std::unexpected(malformed(std::string("unexpected Clx item 0x") + buf));
    }
  }
}

CpChar char_at(const PieceTable& pt, View wd, std::uint32_t cp) {
  CpChar out;
  const auto it = std::upper_bound(pt.cps.begin(), pt.cps.end(), cp);
  const auto k = static_cast<std::size_t>(it - pt.cps.begin());
  if (k < pt.cps.size()) out.next = pt.cps[k];
  if (k == 0 || k - 1 >= pt.pieces.size()) {
    if (k != 0) out.next.reset();
    return out;
  }
  const Piece& piece = pt.pieces[k - 1];
  const std::uint64_t d = cp - pt.cps[k - 1];
  if (piece.compressed) {
    const std::uint64_t at = piece.fc / 2 + d;
    if (at >= wd.size()) return out;
    out.ok = true;
    out.ch = cp1252_char(wd[at]);
    return out;
  }
  const std::uint64_t at = piece.fc + 2 * d;
  if (at >= wd.size() || wd.size() - at < 2) return out;
  const std::uint16_t u = u16_at(wd, at);
  out.ok = true;
  if (u >= 0xD800 && u <= 0xDBFF && out.next && static_cast<std::uint64_t>(cp) + 1 < *out.next && wd.size() - at >= 4) {
    const std::uint16_t low = u16_at(wd, at + 2);
    if (low >= 0xDC00 && low <= 0xDFFF) {
      out.ch = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00);
      out.width = 2;
      return out;
    }
  }
  out.ch = (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u;
  return out;
}

std::uint32_t fc_of_cp(const PieceTable& pt, std::uint32_t cp) {
  const auto i = pt.piece_of(cp);
  if (!i) return 0;
  if (cp < pt.cps[*i]) return 0;
  const std::uint32_t d = cp - pt.cps[*i];
  if (d >= 0x80000000u) return 0;
  const std::uint64_t s = 2ull * d + pt.pieces[*i].fc;
  if (s > 0xFFFFFFFFull) return 0;
  return pt.pieces[*i].compressed ? static_cast<std::uint32_t>(s >> 1) : static_cast<std::uint32_t>(s);
}

std::expected<BinTable, DocError> read_bin_table(View table, std::uint32_t fc, std::uint32_t lcb) {
  BinTable bt;
  if (lcb < 4 || (lcb - 4) % 8 != 0) return bt;
  if (static_cast<std::uint64_t>(fc) + lcb > table.size()) return std::unexpected(malformed("bin table outside the Table stream"));
  const std::size_t n = (lcb - 4) / 8;
  if (lcb > 800004) return std::unexpected(DocError{DocError::Kind::LimitExceeded, "bin table has " + std::to_string(n) + " entries"});
  const View plc = table.subspan(fc, lcb);
  bt.fcs.resize(n + 1);
  for (std::size_t i = 0; i <= n; ++i) bt.fcs[i] = u32_at(plc, 4 * i);
  bt.pns.resize(n);
  for (std::size_t i = 0; i < n; ++i) bt.pns[i] = u32_at(plc, 4 * (n + 1) + 4 * i) & 0x3FFFFFu;
  return bt;
}

namespace {
std::optional<View> page_for(const BinTable& bt, View wd, std::uint32_t fc) {
  if (bt.fcs.empty()) return std::nullopt;
  const auto it = std::upper_bound(bt.fcs.begin(), bt.fcs.end(), fc);
  if (it == bt.fcs.begin()) return std::nullopt;
  const auto k = static_cast<std::size_t>(it - bt.fcs.begin()) - 1;
  if (k >= bt.pns.size()) return std::nullopt;
  if (bt.pns[k] > 0x7FFFFF) return std::nullopt;
  return slice(wd, static_cast<std::uint64_t>(bt.pns[k]) * 512, 512);
}
}  // namespace

View chpx_at(const BinTable& bt, View wd, std::uint32_t fc) {
  const auto page = page_for(bt, wd, fc);
  if (!page) return {};
  const View p = *page;
  const std::size_t c = std::min<std::size_t>(p[511], 101);
  if (c == 0) return {};
  std::optional<std::size_t> run;
  for (std::size_t j = c; j-- > 0;) {
    if (u32_at(p, 4 * j) <= fc) {
      run = j;
      break;
    }
  }
  if (!run) return {};
  const std::size_t rgb_at = 4 * (c + 1) + *run;
  if (rgb_at >= 511) return {};
  const std::size_t o = 2u * p[rgb_at];
  if (o == 0 || o >= 512) return {};
  const std::size_t cb = p[o];
  if (o + 1 + cb > 512) return {};
  return p.subspan(o + 1, cb);
}

Papx papx_at(const BinTable& bt, View wd, std::uint32_t fc) {
  const auto page = page_for(bt, wd, fc);
  if (!page) return {};
  const View p = *page;
  const std::size_t crun = p[511];
  const std::ptrdiff_t room = 511 - static_cast<std::ptrdiff_t>(4 * crun + 4);
  const std::size_t fits = room < 0 ? 0 : static_cast<std::size_t>(room) / 13;
  const std::size_t c = std::min(crun, fits);
  if (c == 0) return {};
  std::optional<std::size_t> para;
  for (std::size_t j = c; j-- > 0;) {
    if (u32_at(p, 4 * j) <= fc) {
      para = j;
      break;
    }
  }
  if (!para) return {};
  const std::size_t bx = 4 * (c + 1) + 13 * *para;
  if (bx >= 511) return {};
  const std::size_t o = 2u * p[bx];
  if (o == 0 || o >= 511) return {};
  std::size_t start = 0, len = 0;
  if (p[o] != 0) {
    start = o + 1;
    len = 2u * p[o] - 1;
  } else {
    start = o + 2;
    len = 2u * p[o + 1];
  }
  if (len < 2) return {};
  Papx out;
  out.istd = start <= 510 ? u16_at(p, start) : 0;
  if (start + len <= 512) out.grpprl = p.subspan(start + 2, len - 2);
  return out;
}

std::vector<std::pair<std::uint32_t, View>> read_plc_entries(View plex, std::size_t size) {
  std::vector<std::pair<std::uint32_t, View>> out;
  if (plex.size() < 4) return out;
  const std::size_t n = (plex.size() - 4) / (4 + size);
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto element = slice(plex, 4 * (n + 1) + size * i, size);
    if (!element) continue;
    out.emplace_back(u32_at(plex, 4 * i), *element);
  }
  return out;
}

View plex_bytes(View table, std::pair<std::uint32_t, std::uint32_t> fc_lcb) {
  const auto s = slice(table, fc_lcb.first, fc_lcb.second);
  return s ? *s : View{};
}

}  // namespace inkwright::docbin::detail
