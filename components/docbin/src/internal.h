// Records shared by the parts of the Word 97-2003 reader. Internal: nothing
// here is part of the component's interface.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/document.h>
#include <docbin/reader.h>

namespace inkwright::docbin::detail {

using Bytes = std::vector<std::uint8_t>;
using View = std::span<const std::uint8_t>;

// ---- little-endian reads that answer 0 past the end ----
inline std::uint8_t u8_at(View b, std::size_t off) { return off < b.size() ? b[off] : 0; }
inline std::uint16_t u16_at(View b, std::size_t off) {
  if (off > b.size() || b.size() - off < 2) return 0;
  return static_cast<std::uint16_t>(b[off] | (b[off + 1] << 8));
}
inline std::uint32_t u32_at(View b, std::size_t off) {
  if (off > b.size() || b.size() - off < 4) return 0;
  return static_cast<std::uint32_t>(b[off]) | (static_cast<std::uint32_t>(b[off + 1]) << 8) |
         (static_cast<std::uint32_t>(b[off + 2]) << 16) | (static_cast<std::uint32_t>(b[off + 3]) << 24);
}
inline std::int16_t i16_at(View b, std::size_t off) { return static_cast<std::int16_t>(u16_at(b, off)); }
inline std::int32_t i32_at(View b, std::size_t off) { return static_cast<std::int32_t>(u32_at(b, off)); }
inline std::uint32_t sat_add(std::uint32_t a, std::uint32_t b) {
  return a > 0xFFFFFFFFu - b ? 0xFFFFFFFFu : a + b;
}
/// The bytes [off, off + len) of `b`, or none when they do not all lie inside.
inline std::optional<View> slice(View b, std::uint64_t off, std::uint64_t len) {
  if (off > b.size() || len > b.size() - off) return std::nullopt;
  return b.subspan(static_cast<std::size_t>(off), static_cast<std::size_t>(len));
}

// ---- compound file ----
class CompoundFile {
 public:
  struct Impl;
  static std::expected<CompoundFile, std::string> open(View bytes);
  CompoundFile(CompoundFile&&) noexcept;
  CompoundFile& operator=(CompoundFile&&) noexcept;
  ~CompoundFile();
  /// The stream at "/" + name, at most `limit` bytes; none when missing,
  /// unreadable or longer (`too_long` then tells the length).
  [[nodiscard]] std::optional<Bytes> read_stream(std::string_view name, std::uint64_t limit,
                                                 std::uint64_t* too_long = nullptr) const;

 private:
  explicit CompoundFile(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

// ---- text decoding ----
void append_utf8(std::string& out, char32_t c);
std::string decode_code_page(View bytes, std::uint16_t code_page);
char32_t cp1252_char(std::uint8_t byte);
std::string decode_cp1252_until_nul(View bytes, std::size_t n);
std::string decode_cp1252_count(View bytes, std::size_t n);
std::string decode_utf16_units(std::span<const std::uint16_t> units, std::size_t n);
std::string decode_utf16_until_nul(std::span<const std::uint16_t> units);
/// UTF-16LE units read from bytes (an odd last byte is ignored).
std::vector<std::uint16_t> utf16_units(View bytes, std::size_t max_units);

// ---- FIB ----
struct Fib {
  std::vector<std::uint32_t> fc_lcb;
  std::int32_t ccp_text = 0, ccp_ftn = 0, ccp_hdd = 0, ccp_atn = 0, ccp_edn = 0, ccp_txbx = 0, ccp_hdr_txbx = 0;
  bool which_table_stream = false;
  /// The (fc, lcb) of pair i, (0, 0) when the array is too short.
  [[nodiscard]] std::pair<std::uint32_t, std::uint32_t> pair(std::size_t i) const {
    if (fc_lcb.size() < 2 * i + 2) return {0, 0};
    return {fc_lcb[2 * i], fc_lcb[2 * i + 1]};
  }
};
std::expected<Fib, DocError> parse_fib(View word_document);

// ---- piece table ----
struct Piece {
  std::uint32_t fc = 0;
  bool compressed = false;
  std::uint16_t prm = 0;
};
struct PieceTable {
  std::vector<std::uint32_t> cps;
  std::vector<Piece> pieces;
  std::vector<Bytes> prcs;
  [[nodiscard]] std::uint32_t last_cp() const { return cps.empty() ? 0 : cps.back(); }
  /// The piece index of a CP, or none.
  [[nodiscard]] std::optional<std::size_t> piece_of(std::uint32_t cp) const;
};
struct CpChar {
  bool ok = false;
  char32_t ch = 0;
  std::uint32_t width = 1;
  std::optional<std::uint32_t> next;  ///< when !ok: the start of the next piece
};
std::expected<PieceTable, DocError> parse_piece_table(View table, std::uint32_t fc_clx, std::uint32_t lcb_clx);
CpChar char_at(const PieceTable& pt, View word_document, std::uint32_t cp);
std::uint32_t fc_of_cp(const PieceTable& pt, std::uint32_t cp);

// ---- bin tables ----
struct BinTable {
  std::vector<std::uint32_t> fcs;
  std::vector<std::uint32_t> pns;
};
std::expected<BinTable, DocError> read_bin_table(View table, std::uint32_t fc, std::uint32_t lcb);
View chpx_at(const BinTable& bt, View word_document, std::uint32_t fc);
struct Papx {
  std::uint16_t istd = 0;
  View grpprl;
};
Papx papx_at(const BinTable& bt, View word_document, std::uint32_t fc);
/// (CP, element bytes) of the elements of a plex that lie wholly inside it.
std::vector<std::pair<std::uint32_t, View>> read_plc_entries(View plex, std::size_t element_size);
/// The CPs and elements of the plex at (fc, lcb) of the table stream; empty when outside.
View plex_bytes(View table, std::pair<std::uint32_t, std::uint32_t> fc_lcb);

// ---- property modifiers ----
struct Sprm {
  std::uint16_t opcode = 0;
  View operand;
  [[nodiscard]] std::uint8_t sgc() const { return static_cast<std::uint8_t>((opcode >> 10) & 7); }
};
std::vector<Sprm> walk_grpprl(View grpprl);
std::optional<doc::Rgb> ico_rgb(std::uint8_t ico);
doc::Border border_from_brc80(View operand);
std::optional<doc::Border> border_from_brc(View operand);
doc::BorderStyle border_style_from_brc_type(std::uint8_t type);

/// The names of the font table, by ftc.
using FontNames = std::vector<std::string>;
FontNames read_font_names(View table, std::pair<std::uint32_t, std::uint32_t> fc_lcb);

/// Character modifiers (sgc 2) of a grpprl applied to `props`.
void apply_chp_grpprl(doc::CharProps& props, View grpprl, const FontNames& fonts);
void apply_chp_sprm(doc::CharProps& props, const Sprm& sprm, const FontNames& fonts);
void apply_para_sprm(doc::ParaProps& props, const Sprm& sprm);

// ---- style sheet ----
struct StyleRecord {
  std::string name;
  std::uint16_t sti = 0;
  std::uint8_t kind = 0;  ///< stk: 1 paragraph, 2 character, 3 table, 4 list
  std::uint16_t base = 0x0FFF;
  std::uint16_t next = 0x0FFF;
  Bytes papx;  ///< paragraph modifiers (without the istd)
  Bytes chpx;  ///< character modifiers
  bool empty = true;
};
std::expected<std::vector<StyleRecord>, DocError> read_style_records(View table, std::pair<std::uint32_t, std::uint32_t> fc_lcb);
doc::StyleSheet convert_styles(const std::vector<StyleRecord>& records, const FontNames& fonts);
/// The style id that a style name becomes.
std::string style_id_for_name(std::string_view name);

// ---- lists ----
doc::Numbering read_list_tables(View table, const Fib& fib, const FontNames& fonts);

// ---- sections ----
struct SectionEntry {
  doc::SectionProps props;
  std::uint32_t end_cp = 0;
};
std::vector<SectionEntry> read_sections(View table, View word_document, const Fib& fib);

// ---- tables ----
struct RowFormat {
  std::vector<float> bounds;
  std::vector<std::pair<std::uint8_t, std::uint8_t>> merges;
  std::vector<std::pair<std::uint8_t, doc::VMerge>> vmerges;
  std::vector<std::pair<std::uint8_t, doc::Rgb>> shadings;
  std::vector<std::pair<std::uint8_t, float>> widths;
  std::vector<std::pair<std::uint8_t, doc::CellVAlign>> valigns;
  std::optional<float> height;
  std::optional<float> indent;
  std::optional<doc::Borders> borders;
  std::uint32_t depth = 0;
  bool in_table = false, row_end = false, cell_end = false, header = false, cant_split = false;
  doc::HeightRule height_rule = doc::HeightRule::Auto;
  std::optional<doc::Align> align;
};
RowFormat read_row_format(View grpprl);

struct TableItem {
  doc::Paragraph para;
  RowFormat row;
  std::uint32_t end_cp = 0;
};
doc::BlockList build_tables(std::vector<TableItem> items);

// ---- media ----
struct MediaState {
  std::vector<std::pair<std::string, doc::SharedBytes>> items;
  std::uint64_t used = 0;
  std::uint32_t warnings = 0;
  std::uint32_t next_index = 1;
  std::multimap<std::pair<std::uint64_t, std::uint64_t>, std::size_t> by_hash;  ///< (size, hash) to item
};
inline constexpr std::uint64_t kMediaBudget = 268435456;
struct PictureRef {
  std::string name;
  float w = 0, h = 0;
  std::string description;
  std::array<float, 4> crop{};
};
/// Stores picture bytes under a new name, or answers the name of equal bytes
/// stored before; none when the media budget would be passed.
std::optional<std::string> store_media(MediaState& media, Bytes bytes, std::string_view ext);
/// A warning under the reader's media target.
void warn_media(const std::string& text);
std::optional<PictureRef> picture_at(View data, std::uint32_t offset, MediaState& media);

// ---- story parse ----
struct NoteRefEntry {
  std::uint32_t cp = 0;
  bool endnote = false;
  std::uint32_t part = 0;
};
struct BookmarkEntry {
  std::uint32_t cp = 0;
  bool start = true;
  std::string name;
};
struct AnchoredObject {
  std::uint32_t cp = 0;
  doc::InlineObject object;
};
struct StoryContext {
  View word_document;
  View data;
  const PieceTable* pieces = nullptr;
  const BinTable* chp_bins = nullptr;
  const BinTable* pap_bins = nullptr;
  const FontNames* fonts = nullptr;
  const std::vector<StyleRecord>* styles = nullptr;
  const doc::StyleSheet* sheet = nullptr;
  std::vector<NoteRefEntry> notes;
  std::vector<BookmarkEntry> bookmarks;
  const std::vector<AnchoredObject>* anchors = nullptr;
  std::vector<std::uint32_t> section_ends;
  std::uint64_t* budget = nullptr;
};
std::vector<TableItem> parse_word_document(const StoryContext& context, std::uint32_t start, std::uint32_t end,
                                           MediaState& media);

std::vector<AnchoredObject> read_officeart_anchors(View table, View word_document, const Fib& fib, MediaState& media,
                                                   std::uint32_t header_start);

// ---- notes, bookmarks, header stories ----
struct NoteEntry {
  std::uint32_t ref_cp = 0, start = 0, end = 0;
};
std::vector<NoteEntry> read_note_refs(View table, std::pair<std::uint32_t, std::uint32_t> refs,
                                      std::pair<std::uint32_t, std::uint32_t> texts);
std::vector<std::pair<std::uint32_t, std::uint32_t>> read_header_story_ranges(View table,
                                                                              std::pair<std::uint32_t, std::uint32_t> hdd);
std::vector<BookmarkEntry> read_bookmarks(View table, const Fib& fib);

// ---- summary information ----
void read_summary_info(const CompoundFile& file, doc::CoreProps& core);

// ---- decryption ----
struct DocCipher {
  bool xor_ = false;
  std::array<std::uint8_t, 16> xor_array{};
  Bytes base_key;
  std::uint32_t key_bytes = 0;
  std::uint32_t clear_prefix = 0;
  bool cryptoapi = false;
  ~DocCipher();
};
std::expected<DocCipher, DocError> open_doc_cipher(std::uint16_t flags, std::uint32_t lkey, View table,
                                                   std::string_view password);
void decrypt_stream(const DocCipher& cipher, std::span<std::uint8_t> stream, std::size_t skip);
Bytes block_key(const DocCipher& cipher, std::uint32_t block);
std::optional<Bytes> password_latin1_bytes(std::string_view password);
Bytes password_xor_bytes(std::string_view password);
Bytes password_utf16le_bytes(std::string_view password);

}  // namespace inkwright::docbin::detail
