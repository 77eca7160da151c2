// Tracked-change marks of runs: the ins/del/move wrappers, the formatting
// change inside w:rPr, and the one counter every revision id comes from.
#include <cmath>

#include "docx/xml_writer.h"
#include "write/story/story_internal.h"

namespace inkwright::docx {
namespace story {

const doc::Document& document_of(const WriterState& state) {
  static const doc::Document kEmpty = doc::document_new();
  return state.doc ? *state.doc : kEmpty;
}

const doc::Revision* revision_at(const doc::Document& document, std::optional<std::uint32_t> index) {
  if (!index || *index >= document.revisions.size()) return nullptr;
  return &document.revisions[*index];
}

bool place_deleted(const doc::Document& document, const doc::CharProps& props) {
  if (!props.del) return false;
  const doc::Revision* r = revision_at(document, props.del);
  if (!r) return true;
  return r->kind != doc::RevisionKind::Format && !r->move_name;
}

std::optional<std::string_view> wrapper_element(const doc::Document& document, std::uint32_t index, bool ins) {
  const doc::Revision* r = revision_at(document, index);
  if (!r) return ins ? "w:ins" : "w:del";
  if (r->kind == doc::RevisionKind::Format) return std::nullopt;
  if (r->move_name) return ins ? "w:moveTo" : "w:moveFrom";
  return ins ? "w:ins" : "w:del";
}

std::int64_t round_half_away(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int64_t>(std::round(value));
}

Utf8Char decode_utf8(std::string_view text, std::size_t i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return {b0, 1};
  std::size_t len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  if (len == 0 || i + len > text.size()) return {0xFFFD, 1};
  char32_t code = b0 & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {0xFFFD, 1};
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  return {code, len};
}

bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace story

using story::document_of;

RevisionStamp revision_id_author_date(WriterState& state, std::uint32_t revision) {
  const doc::Document& document = document_of(state);
  ++state.revision_counter;  // wraps to 0 after the largest value
  RevisionStamp stamp;
  stamp.id = std::to_string(state.revision_counter);
  const doc::Revision* r = story::revision_at(document, revision);
  if (document.settings.removePersonalInfo) {
    stamp.author = "Author";
  } else if (r && !r->author.empty()) {
    stamp.author = r->author;
  } else {
    stamp.author = "Unknown";
  }
  if (r && !document.settings.removeDateTime) stamp.date = r->date;
  return stamp;
}

ChangeAttrList revision_attrs(WriterState& state, std::uint32_t revision) {
  RevisionStamp stamp = revision_id_author_date(state, revision);
  ChangeAttrList attrs{{"w:id", std::move(stamp.id)}, {"w:author", std::move(stamp.author)}};
  if (!stamp.date.empty()) attrs.push_back({"w:date", std::move(stamp.date)});
  return attrs;
}

void open_revision_wrappers(WriterState& state, std::string& out, const doc::CharProps& props) {
  const doc::Document& document = document_of(state);
  auto open = [&](std::optional<std::uint32_t> index, bool ins) {
    if (!index) return;
    auto name = story::wrapper_element(document, *index, ins);
    if (!name) return;
    xml_write_start_with(out, *name, revision_attrs(state, *index));
  };
  open(props.ins, true);
  open(props.del, false);
}

void close_revision_wrappers(const WriterState& state, std::string& out, const doc::CharProps& props) {
  const doc::Document& document = document_of(state);
  auto close = [&](std::optional<std::uint32_t> index, bool ins) {
    if (!index) return;
    if (auto name = story::wrapper_element(document, *index, ins)) xml_write_end(out, *name);
  };
  close(props.del, false);
  close(props.ins, true);
}

void write_rpr_change(WriterState& state, std::string& out, const doc::PropChange<doc::CharProps>& change) {
  xml_write_start_with(out, "w:rPrChange", revision_attrs(state, change.rev));
  out += "<w:rPr>";
  write_run_props(out, change.old);
  out += "</w:rPr></w:rPrChange>";
}

void write_rpr_tracked(WriterState& state, std::string& out, const doc::CharProps& props) {
  if (!props.fmt_change) {
    write_rpr(out, props);
    return;
  }
  out += "<w:rPr>";
  write_run_props(out, props);
  write_rpr_change(state, out, *props.fmt_change);
  out += "</w:rPr>";
}

}  // namespace inkwright::docx
