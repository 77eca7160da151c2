// The entry: streams, decryption, the document's tables, then every story.
#include <algorithm>

#include <doc/story.h>

#include "internal.h"

namespace inkwright::docbin {

using namespace detail;

std::string DocError::display() const {
  switch (kind) {
    case Kind::NotCompoundFile: return "not a Word document (compound file): " + text;
    case Kind::NotWord97: return "not a Word 97-2003 document: " + text;
    case Kind::PasswordRequired: return "this document is protected with a password";
    case Kind::PasswordIncorrect: return "the password is incorrect";
    case Kind::Encrypted: return "encrypted document: " + text;
    case Kind::LimitExceeded: return "limit exceeded: " + text;
    case Kind::Malformed: return "malformed document: " + text;
  }
  return text;
}

namespace {

constexpr std::uint64_t kStreamCap = 1073741824;
constexpr std::size_t kPartLimit = 50000;

bool encrypted_flags(View wd) {
  return wd.size() > 67 && u16_at(wd, 0) == 0xA5EC && (u16_at(wd, 10) & 0x0100) != 0;
}

std::expected<Bytes, DocError> read_capped(const CompoundFile& file, std::string_view name, std::string_view label,
                                           bool* found) {
  std::uint64_t too_long = 0;
  auto bytes = file.read_stream(name, kStreamCap, &too_long);
  if (too_long > 0) {
    return std::unexpected(DocError{DocError::Kind::LimitExceeded, std::string(label) + " stream is " + std::to_string(too_long) + " bytes"});
  }
  if (found != nullptr) *found = bytes.has_value();
  return bytes ? std::move(*bytes) : Bytes{};
}

}  // namespace

bool is_encrypted_doc(std::span<const std::uint8_t> bytes) {
  auto file = CompoundFile::open(bytes);
  if (!file) return false;
  auto wd = file->read_stream("WordDocument", kStreamCap + 1);
  return wd && encrypted_flags(*wd);
}

std::expected<doc::Document, DocError> read_doc(std::span<const std::uint8_t> bytes,
                                                std::optional<std::string_view> password) {
  auto file = CompoundFile::open(bytes);
  if (!file) return std::unexpected(DocError{DocError::Kind::NotCompoundFile, file.error()});
  bool found = false;
  auto wd_read = read_capped(*file, "WordDocument", "WordDocument", &found);
  if (!wd_read) return std::unexpected(wd_read.error());
  if (!found) return std::unexpected(DocError{DocError::Kind::NotWord97, "no WordDocument stream"});
  Bytes wd = std::move(*wd_read);

  const bool encrypted = encrypted_flags(wd);
  const std::uint16_t flags = u16_at(wd, 10);
  const std::uint32_t lkey = u32_at(wd, 14);
  bool which = (flags & 0x0200) != 0;
  if (!encrypted) {
    auto first = parse_fib(wd);
    if (!first) return std::unexpected(first.error());
    which = first->which_table_stream;
  }
  bool table_found = false;
  auto table_read = read_capped(*file, which ? "1Table" : "0Table", "Table", &table_found);
  if (!table_read) return std::unexpected(table_read.error());
  if (!table_found) {
    table_read = read_capped(*file, which ? "0Table" : "1Table", "Table", &table_found);
    if (!table_read) return std::unexpected(table_read.error());
  }
  Bytes table = std::move(*table_read);
  auto data_read = read_capped(*file, "Data", "Data", nullptr);
  if (!data_read) return std::unexpected(data_read.error());
  Bytes data = std::move(*data_read);

  if (encrypted) {
    if (!password) return std::unexpected(DocError{DocError::Kind::PasswordRequired, {}});
    auto cipher = open_doc_cipher(flags, lkey, table, *password);
    if (!cipher) return std::unexpected(cipher.error());
    decrypt_stream(*cipher, wd, 68);
    decrypt_stream(*cipher, table, cipher->clear_prefix);
    decrypt_stream(*cipher, data, 0);
  }

  auto fib_read = parse_fib(wd);
  if (!fib_read) return std::unexpected(fib_read.error());
  const Fib fib = std::move(*fib_read);
  if (fib.fc_lcb.size() < 68 || fib.fc_lcb[67] == 0) {
    return std::unexpected(DocError{DocError::Kind::Malformed, "the FIB has no piece table (Clx)"});
  }
  auto pieces = parse_piece_table(table, fib.fc_lcb[66], fib.fc_lcb[67]);
  if (!pieces) return std::unexpected(pieces.error());
  const FontNames fonts = read_font_names(table, fib.pair(15));
  auto styles = read_style_records(table, fib.pair(1));
  if (!styles) return std::unexpected(styles.error());
  auto chp_bins = read_bin_table(table, fib.pair(12).first, fib.pair(12).second);
  if (!chp_bins) return std::unexpected(chp_bins.error());
  auto pap_bins = read_bin_table(table, fib.pair(13).first, fib.pair(13).second);
  if (!pap_bins) return std::unexpected(pap_bins.error());

  doc::Document document = doc::document_new();
  read_summary_info(*file, document.core);
  document.body = doc::BlockList{};
  document.styles = convert_styles(*styles, fonts);
  document.numbering = read_list_tables(table, fib, fonts);
  const doc::StyleSheet sheet = document.styles;
  const auto sections = read_sections(table, wd, fib);
  const auto hdd = read_header_story_ranges(table, fib.pair(11));

  const std::uint32_t ccp_text = static_cast<std::uint32_t>(fib.ccp_text);
  const std::uint32_t ftn_start = ccp_text;
  const std::uint32_t hdr_start = sat_add(ftn_start, static_cast<std::uint32_t>(fib.ccp_ftn));
  const std::uint32_t atn_start = sat_add(hdr_start, static_cast<std::uint32_t>(fib.ccp_hdd));
  const std::uint32_t edn_start = sat_add(atn_start, static_cast<std::uint32_t>(fib.ccp_atn));

  MediaState media;
  std::uint64_t budget = std::min<std::uint64_t>(2ull * wd.size(), 67108864ull);
  const std::vector<AnchoredObject> anchors = read_officeart_anchors(table, wd, fib, media, hdr_start);

  StoryContext base;
  base.word_document = wd;
  base.data = data;
  base.pieces = &*pieces;
  base.chp_bins = &*chp_bins;
  base.pap_bins = &*pap_bins;
  base.fonts = &fonts;
  base.styles = &*styles;
  base.sheet = &sheet;
  base.anchors = &anchors;
  base.budget = &budget;

  auto story_blocks = [&](const StoryContext& ctx, std::uint32_t start, std::uint32_t end) {
    return build_tables(parse_word_document(ctx, start, end, media));
  };

  // Headers and footers: six slots per section after the six separator stories.
  struct Slot {
    std::size_t section;
    std::size_t slot;
    std::uint32_t part;
  };
  std::vector<Slot> slots;
  for (std::size_t s = 0; s < sections.size(); ++s) {
    for (std::size_t q = 0; q < 6; ++q) {
      const std::size_t at = 6 + 6 * s + q;
      if (at >= hdd.size()) break;
      const auto [start, raw_end] = hdd[at];
      const std::uint32_t end = std::min(raw_end, static_cast<std::uint32_t>(fib.ccp_hdd));
      if (start >= end || document.parts.size() >= kPartLimit) continue;
      if (hdr_start > 0xFFFFFFFFu - end) continue;
      doc::BlockList blocks = story_blocks(base, hdr_start + start, hdr_start + end);
      if (blocks.empty()) continue;
      const bool header = q == 0 || q == 1 || q == 4;
      const std::uint32_t id = doc::add_part_id(document, header ? doc::PartKind::Header : doc::PartKind::Footer, std::move(blocks));
      slots.push_back(Slot{s, q, id});
    }
  }

  // Notes.
  std::vector<NoteRefEntry> notes;
  auto read_notes = [&](std::size_t ref_pair, std::size_t text_pair, std::uint32_t story_start, std::int32_t count, bool endnote) {
    for (const NoteEntry& n : read_note_refs(table, fib.pair(ref_pair), fib.pair(text_pair))) {
      const std::uint32_t end = std::min(n.end, static_cast<std::uint32_t>(count));
      if (n.start >= end || story_start > 0xFFFFFFFFu - end) continue;
      doc::BlockList blocks = story_blocks(base, story_start + n.start, story_start + end);
      if (blocks.empty() || document.parts.size() >= kPartLimit) continue;
      const std::uint32_t id = doc::add_part_id(document, endnote ? doc::PartKind::Endnote : doc::PartKind::Footnote, std::move(blocks));
      notes.push_back(NoteRefEntry{n.ref_cp, endnote, id});
    }
  };
  read_notes(2, 3, ftn_start, fib.ccp_ftn, false);
  read_notes(46, 47, edn_start, fib.ccp_edn, true);
  std::stable_sort(notes.begin(), notes.end(), [](const NoteRefEntry& a, const NoteRefEntry& b) { return a.cp < b.cp; });

  StoryContext main = base;
  main.notes = std::move(notes);
  main.bookmarks = read_bookmarks(table, fib);
  for (const SectionEntry& s : sections) main.section_ends.push_back(s.end_cp);
  std::sort(main.section_ends.begin(), main.section_ends.end());
  std::vector<TableItem> items = parse_word_document(main, 0, ccp_text, media);

  auto with_headers = [&](doc::SectionProps props, std::size_t s) {
    for (const Slot& slot : slots) {
      if (slot.section != s) continue;
      switch (slot.slot) {
        case 0: props.headers.even = slot.part; break;
        case 1: props.headers.default_ = slot.part; break;
        case 2: props.footers.even = slot.part; break;
        case 3: props.footers.default_ = slot.part; break;
        case 4: props.headers.first = slot.part; break;
        case 5: props.footers.first = slot.part; break;
        default: break;
      }
    }
    return props;
  };
  for (std::size_t s = 0; s + 1 < sections.size(); ++s) {
    if (sections[s].end_cp >= ccp_text) continue;
    for (TableItem& item : items) {
      if (item.end_cp == sections[s].end_cp) {
        item.para.section = with_headers(sections[s].props, s);
        break;
      }
    }
  }
  if (!sections.empty()) document.lastSection = with_headers(sections.back().props, sections.size() - 1);
  for (auto& [name, bytes] : media.items) document.media[name] = std::move(bytes);
  document.body = build_tables(std::move(items));
  doc::fix_up_blocks(document);
  return document;
}

}  // namespace inkwright::docbin
