// Revision attribution, move ranges, range markers and small text helpers of
// the body reader.
#include <algorithm>
#include <array>

#include "body_internal.h"
#include <doc/colour.h>

#include "docx/ooxml_values.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxMoveRanges = 64;
constexpr std::size_t kMaxMoveNames = 100'000;
constexpr std::size_t kMaxBookmarks = 100'000;
constexpr std::size_t kMaxPerms = 100'000;

std::string attr_text(const XmlElement& e, std::string_view name) {
  auto v = xml_attr(e, name);
  return v ? std::string(*v) : std::string();
}

// Decodes one UTF-8 scalar at `i`; malformed bytes count as one character.
std::size_t utf8_len_at(std::string_view s, std::size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  return std::min(n, s.size() - i);
}

}  // namespace

std::string text_flatten_breaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of bytes kept as they are are copied whole.
    std::size_t run = i;
    while (run < text.size() && static_cast<unsigned char>(text[run]) >= 0x20 && text[run] != doc::kObjectChar[0]) ++run;
    out.append(text.substr(i, run - i));
    i = run;
    if (i >= text.size()) break;
    const char c = text[i];
    if (c == '\t') {
      out.push_back(c);
    } else if (c == '\r' || c == '\n') {
      out.push_back(' ');
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // other controls dropped
    } else if (text.substr(i, 3) == doc::kObjectChar) {
      i += 2;
    } else {
      out.push_back(c);
    }
    ++i;
  }
  return out;
}

std::optional<std::string> load_picture_by_rel(ReadContext& ctx, std::span<const Relationship> rels,
                                               std::string_view rel_id) {
  auto rel = find_relationship(rels, rel_id);
  if (!rel || rel->external) return std::nullopt;
  if (auto it = ctx.media_by_target.find(rel->target); it != ctx.media_by_target.end()) return it->second;
  SharedBytes bytes = part_get(*ctx.package, rel->target);
  if (!bytes || bytes->empty()) return std::nullopt;
  std::string_view name = rel->target;
  auto slash = name.rfind('/');
  auto dot = name.rfind('.');
  std::string ext = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)
                        ? ascii_lower(name.substr(dot + 1))
                        : std::string("bin");
  std::string key = doc::add_media(ctx.doc, doc::Bytes(*bytes), ext);
  ctx.media_by_target.emplace(rel->target, key);
  return key;
}

void read_page_background(ReadContext& ctx, const XmlElement& background, std::span<const Relationship> rels) {
  if (auto c = xml_attr(background, "w:color")) {
    if (auto rgb = doc::color_from_hex(*c)) ctx.doc.settings.pageColor = *rgb;
  }
  const XmlElement* vbg = xml_child(background, "v:background");
  const XmlElement* fill = vbg ? xml_child(*vbg, "v:fill") : nullptr;
  if (!fill) return;
  std::optional<std::string_view> id = xml_attr(*fill, "r:id");
  if (!id) id = xml_attr(*fill, "r:embed");
  if (!id) id = xml_attr(*fill, "o:relid");
  if (!id) return;
  auto media = load_picture_by_rel(ctx, rels, *id);
  if (!media) return;
  ctx.doc.settings.pagePicture = doc::PagePicture{*media, body::utf8_prefix(xml_attr(*fill, "type").value_or(""), 32),
                                                  body::utf8_prefix(xml_attr(*fill, "o:title").value_or(""), 255)};
}

const XmlElement* choose_alternate_content(const XmlElement& element) {
  static constexpr std::array<std::string_view, 15> kUnderstood = {
      "v", "m", "wps", "wpg", "wpc", "wpi", "w14", "w15", "a14", "w16", "wp14", "w16se", "w16cid", "w16cex", "w16sdtdh"};
  const XmlElement* first_choice = nullptr;
  const XmlElement* fallback = nullptr;
  for (const XmlElement* e : xml_child_elements(element.children)) {
    if (e->name == "mc:Choice") {
      if (!first_choice) first_choice = e;
      std::string_view req = xml_attr(*e, "Requires").value_or("");
      bool understood = true;
      std::size_t i = 0;
      while (i < req.size() && understood) {
        while (i < req.size() && ooxml_trim(req.substr(i, 1)).empty()) ++i;
        std::size_t start = i;
        while (i < req.size() && !ooxml_trim(req.substr(i, 1)).empty()) ++i;
        std::string_view item = req.substr(start, i - start);
        if (item.empty()) break;
        understood = std::find(kUnderstood.begin(), kUnderstood.end(), item) != kUnderstood.end();
      }
      if (understood) return e;
    } else if (e->name == "mc:Fallback" && !fallback) {
      fallback = e;
    }
  }
  return fallback ? fallback : first_choice;
}

bool xml_attr_on(const XmlElement& element, std::string_view name) {
  auto v = xml_attr(element, name);
  if (!v) return false;
  return !(*v == "0" || *v == "off" || *v == "false");
}

std::uint32_t intern_revision(ReadContext& ctx, doc::RevisionKind kind, const XmlElement& element,
                              std::optional<std::string> move_name) {
  doc::Revision rev;
  rev.kind = kind;
  rev.author = body::utf8_prefix(attr_text(element, "w:author"), 256);
  rev.date = body::utf8_prefix(attr_text(element, "w:date"), 64);
  rev.move_name = std::move(move_name);
  ReadContext::RevisionKey key{static_cast<std::uint8_t>(kind), rev.author, rev.date, rev.move_name};
  if (auto it = ctx.revision_index.find(key); it != ctx.revision_index.end()) return it->second;
  auto index = static_cast<std::uint32_t>(ctx.doc.revisions.size());
  ctx.doc.revisions.push_back(std::move(rev));
  ctx.revision_index.emplace(std::move(key), index);
  return index;
}

void track_move_range(ReadContext& ctx, const XmlElement& element) {
  const std::string& n = element.name;
  bool from = n == "w:moveFromRangeStart" || n == "w:moveFromRangeEnd";
  bool to = n == "w:moveToRangeStart" || n == "w:moveToRangeEnd";
  if (!from && !to) return;
  bool open = n.ends_with("RangeStart");
  auto& stack = from ? ctx.move_from_ranges : ctx.move_to_ranges;
  std::string id = body::utf8_prefix(attr_text(element, "w:id"), 64);
  if (open) {
    std::string name = body::utf8_prefix(attr_text(element, "w:name"), 256);
    if (name.empty() || stack.size() >= kMaxMoveRanges) return;
    auto it = ctx.move_names.find(name);
    if (it == ctx.move_names.end()) {
      if (ctx.move_names.size() >= kMaxMoveNames) return;
      it = ctx.move_names.emplace(name, 0).first;
    }
    it->second |= from ? 1 : 4;
    stack.emplace_back(std::move(id), std::move(name));
    return;
  }
  for (std::size_t i = stack.size(); i-- > 0;) {
    if (stack[i].first != id) continue;
    std::string name = std::move(stack[i].second);
    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i));
    if (auto it = ctx.move_names.find(name); it != ctx.move_names.end()) it->second |= from ? 2 : 8;
    (from ? ctx.last_closed_move_from : ctx.last_closed_move_to) = std::move(name);
    return;
  }
}

std::uint32_t move_revision(ReadContext& ctx, MoveDirection direction, const XmlElement& element) {
  const auto& stack = direction == MoveDirection::From ? ctx.move_from_ranges : ctx.move_to_ranges;
  std::optional<std::string> name;
  if (!stack.empty()) name = stack.back().second;
  return intern_revision(ctx, direction == MoveDirection::From ? doc::RevisionKind::Delete : doc::RevisionKind::Insert,
                         element, std::move(name));
}

std::optional<doc::InlineObject> read_range_marker(ReadContext& ctx, const XmlElement& element) {
  const std::string& n = element.name;
  std::string key = body::trimmed(attr_text(element, "w:id"));
  auto bounded = [](std::string_view v) { return !v.empty() && v.size() <= 256; };
  if (n == "w:bookmarkStart") {
    if (ctx.bookmark_names.size() >= kMaxBookmarks) return std::nullopt;
    std::string name = body::trimmed(attr_text(element, "w:name"));
    if (!bounded(name)) return std::nullopt;
    ctx.bookmark_names[key] = name;
    return doc::InlineObject::BookmarkStart{std::move(name)};
  }
  if (n == "w:bookmarkEnd") {
    if (auto it = ctx.bookmark_names.find(key); it != ctx.bookmark_names.end())
      return doc::InlineObject::BookmarkEnd{it->second};
    std::string name = body::trimmed(attr_text(element, "w:name"));
    if (!bounded(name)) return std::nullopt;
    return doc::InlineObject::BookmarkEnd{std::move(name)};
  }
  if (n == "w:commentRangeStart" || n == "w:commentRangeEnd") {
    auto it = ctx.comment_ids.find(key);
    if (it == ctx.comment_ids.end()) return std::nullopt;
    if (n == "w:commentRangeStart") return doc::InlineObject::CommentStart{it->second};
    ctx.closed_comments.insert(it->second);
    return doc::InlineObject::CommentEnd{it->second};
  }
  if (n == "w:permStart") {
    if (ctx.perm_numbers.size() >= kMaxPerms) return std::nullopt;
    auto it = ctx.perm_numbers.find(key);
    if (it == ctx.perm_numbers.end())
      it = ctx.perm_numbers.emplace(key, static_cast<std::uint32_t>(ctx.perm_numbers.size())).first;
    std::string group = attr_text(element, "w:edGrp");
    std::string editor = attr_text(element, "w:ed");
    if (!bounded(group)) group.clear();
    if (!bounded(editor)) editor.clear();
    if (group.empty() && editor.empty()) return std::nullopt;
    return doc::InlineObject::PermStart{it->second, std::move(group), std::move(editor)};
  }
  if (n == "w:permEnd") {
    auto it = ctx.perm_numbers.find(key);
    if (it == ctx.perm_numbers.end()) return std::nullopt;
    return doc::InlineObject::PermEnd{it->second};
  }
  return std::nullopt;
}

}  // namespace inkwright::docx

namespace inkwright::docx::body {

std::string trimmed(std::string_view text) { return std::string(ooxml_trim(text)); }

std::string utf8_prefix(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  std::size_t count = 0;
  while (i < text.size() && count < n) {
    i += utf8_len_at(text, i);
    ++count;
  }
  return std::string(text.substr(0, i));
}

std::string control_display_text(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  std::size_t count = 0;
  while (i < text.size() && count < 1024) {
    std::size_t len = utf8_len_at(text, i);
    if (len == 1 && static_cast<unsigned char>(text[i]) < 0x20) {
      out.push_back(' ');
    } else {
      out.append(text.substr(i, len));
    }
    i += len;
    ++count;
  }
  return trimmed(out);
}

doc::Paragraph* last_paragraph_mut(doc::BlockList& blocks) {
  doc::BlockList* list = &blocks;
  for (int level = 0; level <= 25; ++level) {
    if (list->empty()) return nullptr;
    doc::Block& b = list->mut_block(list->size() - 1);
    if (auto* p = b.paragraph()) return p;
    doc::Table* t = b.table();
    if (!t || t->rows.empty() || t->rows.back().cells.empty()) return nullptr;
    list = &t->rows.back().cells.back().blocks;
  }
  return nullptr;
}

}  // namespace inkwright::docx::body
