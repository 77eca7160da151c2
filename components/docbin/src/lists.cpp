// List definitions and list overrides into the document's numbering.
#include <algorithm>

#include "internal.h"

namespace inkwright::docbin::detail {

namespace {

struct RawLevel {
  Bytes papx, chpx;
  std::vector<std::uint16_t> text;
  std::uint32_t start = 0;
  std::uint8_t nfc = 0, jc = 0, flags = 0, follow = 0;
  std::array<std::uint8_t, 9> placeholders{};
  std::uint64_t size = 0;
};

std::optional<RawLevel> read_lvl(View t, std::uint64_t o) {
  const auto head = slice(t, o, 28);
  if (!head) return std::nullopt;
  RawLevel r;
  const std::uint32_t start = u32_at(*head, 0);
  r.start = start < 32767 ? start : 32767;
  r.nfc = (*head)[4];
  r.flags = (*head)[5];
  r.jc = r.flags & 3;
  std::copy_n(head->begin() + 6, 9, r.placeholders.begin());
  r.follow = (*head)[15];
  const std::size_t cb_chpx = (*head)[24], cb_papx = (*head)[25];
  if (auto p = slice(t, o + 28, cb_papx)) r.papx.assign(p->begin(), p->end());
  if (auto c = slice(t, o + 28 + cb_papx, cb_chpx)) r.chpx.assign(c->begin(), c->end());
  const std::uint64_t at = o + 28 + cb_papx + cb_chpx;
  if (!slice(t, at, 2)) return std::nullopt;
  const std::size_t cch = u16_at(t, at);
  const std::size_t kept = std::min<std::size_t>(cch, 64);
  const auto units = slice(t, at + 2, 2 * kept);
  if (!units) return std::nullopt;
  r.text = utf16_units(*units, kept);
  r.size = 28 + cb_papx + cb_chpx + 2 + 2ull * cch;
  return r;
}

doc::NumFormat format_of(std::uint8_t nfc) {
  using F = doc::NumFormat;
  static constexpr F kFormats[] = {F::Decimal, F::UpperRoman, F::LowerRoman, F::UpperLetter, F::LowerLetter,
                                   F::Ordinal, F::CardinalText, F::OrdinalText, F::Hex, F::Chicago,
                                   F::IdeographDigital, F::JapaneseCounting, F::Aiueo, F::Iroha,
                                   F::DecimalFullWidth, F::DecimalHalfWidth, F::JapaneseLegal,
                                   F::JapaneseDigitalTenThousand, F::DecimalEnclosedCircle, F::DecimalFullWidth2,
                                   F::AiueoFullWidth, F::IrohaFullWidth, F::DecimalZero, F::Bullet, F::Ganada,
                                   F::Chosung, F::DecimalEnclosedFullstop, F::DecimalEnclosedParen,
                                   F::DecimalEnclosedCircleChinese, F::IdeographEnclosedCircle,
                                   F::IdeographTraditional, F::IdeographZodiac, F::IdeographZodiacTraditional,
                                   F::TaiwaneseCounting, F::IdeographLegalTraditional,
                                   F::TaiwaneseCountingThousand, F::TaiwaneseDigital, F::ChineseCounting,
                                   F::ChineseLegalSimplified, F::ChineseCountingThousand};
  if (nfc == 255) return F::None;
  if (nfc < std::size(kFormats)) return kFormats[nfc];
  return F::Decimal;
}

doc::Level level_from_lvl(const RawLevel& raw, std::size_t index, const FontNames& fonts) {
  doc::Level level;
  std::string text;
  for (std::size_t i = 0; i < raw.text.size(); ++i) {
    const std::uint16_t u = raw.text[i];
    const bool placeholder = u < 9 && std::find(raw.placeholders.begin(), raw.placeholders.end(), i + 1) != raw.placeholders.end();
    if (placeholder) {
      text += '%';
      text += static_cast<char>('1' + u);
      continue;
    }
    // Symbol-font codes (U+F000-U+F0FF) stand for their low byte; any other
    // character is itself.
    const char32_t c = (u >= 0xF000 && u <= 0xF0FF) ? (u & 0x0FFF) : u;
    char32_t out = c;
    if (c == 0x6F) out = 0x25CB;
    else if (c == 0x77 || c == 0x78) out = 0x25CF;
    else if (c == 0xA7) out = 0x25AA;
    else if (c == 0xB7) out = 0x2022;
    append_utf8(text, out);
  }
  level.text = text.empty() ? "\xE2\x80\xA2" : text;
  level.start = raw.start == 0 ? 1 : raw.start;
  level.format = format_of(raw.nfc);
  level.align = raw.jc == 1 ? doc::Align::Center : raw.jc == 2 ? doc::Align::Right : doc::Align::Left;
  doc::ParaProps para;
  for (const Sprm& s : walk_grpprl(raw.papx)) {
    if (s.sgc() == 1) apply_para_sprm(para, s);
  }
  level.indent = std::clamp(para.indent_left.value_or(static_cast<float>(index + 1) * 18.0f), 0.0f, 1000.0f);
  level.hanging = para.indent_first ? std::clamp(-*para.indent_first, 0.0f, 1000.0f) : 18.0f;
  level.suffix = raw.follow == 1 ? doc::LevelSuffix::Space : raw.follow == 2 ? doc::LevelSuffix::Nothing : doc::LevelSuffix::Tab;
  apply_chp_grpprl(level.chr, raw.chpx, fonts);
  level.restart = (raw.flags & 0x08) == 0;
  level.legal = (raw.flags & 0x04) != 0;
  return level;
}

// Steps over one LFOData's records; returns the offset after them, or none
// when a record passes the end.
std::optional<std::uint64_t> skip_lfolvls(View t, std::uint64_t at, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!slice(t, at, 8)) return std::nullopt;
    const bool formatting = (u8_at(t, at + 4) & 0x20) != 0;
    at += 8;
    if (formatting) {
      if (auto lvl = read_lvl(t, at)) at += lvl->size;
    }
  }
  return at;
}

}  // namespace

doc::Numbering read_list_tables(View t, const Fib& fib, const FontNames& fonts) {
  doc::Numbering numbering;
  if (fib.fc_lcb.size() < 148) return numbering;
  const std::uint64_t fc_lst = fib.fc_lcb[146];
  if (!slice(t, fc_lst, 2)) return numbering;
  const std::size_t clst = u16_at(t, fc_lst);
  if (clst < 1 || clst > 2000) return numbering;
  struct RawList {
    std::int32_t lsid = -1;
    std::vector<RawLevel> levels;
    std::size_t count = 9;
  };
  std::vector<RawList> lists(clst);
  for (std::size_t i = 0; i < clst; ++i) {
    const std::uint64_t at = fc_lst + 2 + 28 * i;
    if (slice(t, at, 4)) lists[i].lsid = i32_at(t, at);
    if (at + 26 < t.size() && (t[at + 26] & 1) != 0) lists[i].count = 1;
  }
  std::uint64_t at = fc_lst + 2 + 28 * clst;
  bool failed = false;
  for (RawList& list : lists) {
    for (std::size_t l = 0; l < list.count && !failed; ++l) {
      auto lvl = read_lvl(t, at);
      if (!lvl) {
        failed = true;
        break;
      }
      at += lvl->size;
      list.levels.push_back(std::move(*lvl));
    }
  }
  std::vector<std::vector<doc::Level>> converted(clst);
  for (std::size_t i = 0; i < clst; ++i) {
    doc::AbstractNum abs;
    abs.id = static_cast<std::uint32_t>(i);
    for (std::size_t l = 0; l < lists[i].levels.size(); ++l) abs.levels.push_back(level_from_lvl(lists[i].levels[l], l, fonts));
    converted[i] = abs.levels;
    numbering.abstracts.push_back(std::move(abs));
  }
  if (fib.fc_lcb.size() < 150 || fib.fc_lcb[149] == 0) return numbering;
  const std::uint64_t fc_lfo = fib.fc_lcb[148];
  if (!slice(t, fc_lfo, 4)) return numbering;
  const std::size_t lfo_count = std::min<std::uint32_t>(u32_at(t, fc_lfo), 2000);
  std::uint64_t data = fc_lfo + 4 + 16ull * lfo_count;
  for (std::size_t k = 0; k < lfo_count; ++k) {
    const std::uint64_t rec = fc_lfo + 4 + 16 * k;
    const std::int32_t lsid = slice(t, rec, 4) ? i32_at(t, rec) : -1;
    const std::size_t clfolvl = u8_at(t, rec + 12);
    const auto found = std::find_if(lists.begin(), lists.end(), [&](const RawList& l) { return l.lsid == lsid; });
    if (found == lists.end()) {
      data = skip_lfolvls(t, data + 4, clfolvl).value_or(t.size());
      continue;
    }
    const std::size_t j = static_cast<std::size_t>(found - lists.begin());
    doc::Num num;
    num.id = static_cast<std::uint32_t>(k + 1);
    num.abstractId = static_cast<std::uint32_t>(j);
    std::vector<std::pair<std::uint8_t, RawLevel>> remembered;
    std::uint64_t pos = data + 4;
    bool stopped = false;
    for (std::size_t r = 0; r < std::min<std::size_t>(clfolvl, 9); ++r) {
      if (!slice(t, pos, 8)) {
        stopped = true;
        break;
      }
      const std::uint32_t start = u32_at(t, pos);
      const std::uint8_t bits = u8_at(t, pos + 4);
      const std::uint8_t ilvl = bits & 0x0F;
      pos += 8;
      if (bits & 0x20) {
        auto lvl = read_lvl(t, pos);
        if (!lvl) {
          stopped = true;
          break;
        }
        pos += lvl->size;
        remembered.emplace_back(ilvl, std::move(*lvl));
      }
      if (bits & 0x10) num.startOverrides.emplace_back(ilvl, start < 32767 ? start : 32767);
    }
    if (!stopped && clfolvl > 9) pos = skip_lfolvls(t, pos, clfolvl - 9).value_or(t.size());
    data = pos;
    if (!remembered.empty()) {
      doc::AbstractNum abs;
      abs.id = static_cast<std::uint32_t>(numbering.abstracts.size());
      abs.levels = converted[j];
      for (const auto& [ilvl, raw] : remembered) {
        if (ilvl < abs.levels.size()) abs.levels[ilvl] = level_from_lvl(raw, ilvl, fonts);
      }
      num.abstractId = abs.id;
      numbering.abstracts.push_back(std::move(abs));
    }
    numbering.nums.push_back(std::move(num));
  }
  return numbering;
}

}  // namespace inkwright::docbin::detail
