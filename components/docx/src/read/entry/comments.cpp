// The comments part and its extension parts (threading, durable ids, UTC
// dates), read before the body so that comment ranges find their comments.
#include <charconv>
#include <map>

#include "entry_internal.h"
#include "docx/ooxml_values.h"
#include "docx/part_lookup.h"
#include "docx/read_body.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxParts = 50'000;

std::optional<std::uint32_t> decimal_u32(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::uint32_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

// The first attribute whose local name matches, whatever its prefix.
std::optional<std::string_view> attr_local(const XmlElement& e, std::string_view local) {
  for (const XmlAttr& a : e.attrs) {
    if (xml_local_name(a.name) == local) return a.value;
  }
  return std::nullopt;
}

std::string ascii_upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool valid_durable_id(std::string_view v) {
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty() || v.size() > 8) return false;
  std::uint64_t n = 0;
  for (char c : v) {
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    n = n * 16 + static_cast<std::uint64_t>(d);
  }
  return n >= 1 && n <= 2147483646;
}

bool valid_date_utc(std::string_view v) {
  if (v.size() > 40) return false;
  for (char c : v) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '-' ||
              c == '.' || c == '+';
    if (!ok) return false;
  }
  return true;
}

std::optional<XmlElement> optional_part(ReadContext& ctx, std::span<const Relationship> rels, std::string_view type) {
  auto name = find_part_by_type(rels, type);
  if (!name) return std::nullopt;
  auto parsed = read_xml_part(*ctx.package, *name);
  if (!parsed || !*parsed) return std::nullopt;
  return std::move(**parsed);
}

}  // namespace

void read_comments(ReadContext& ctx, std::span<const Relationship> doc_rels) {
  auto name = find_part_by_type(doc_rels, rel_type::kComments);
  if (!name) return;
  auto parsed = read_xml_part(*ctx.package, *name);
  if (!parsed) {
    warn_unreadable("comments", parsed.error());
    return;
  }
  if (!*parsed) return;
  const XmlElement& root = **parsed;
  std::vector<Relationship> rels = read_relationships(*ctx.package, *name);
  std::map<std::string, std::uint32_t, std::less<>> para_ids;
  std::map<std::string, std::uint32_t, std::less<>> durable_ids;
  // Every number in comment_ids is also a key of the comments map.
  auto number_taken = [&](std::uint32_t n) { return ctx.doc.comments.contains(n); };
  std::uint32_t counter = 0;
  for (const XmlElement* c : xml_child_elements(root.children)) {
    if (c->name != "w:comment") continue;
    if (ctx.doc.parts.size() >= kMaxParts) break;
    std::string id(xml_attr(*c, "w:id").value_or(""));
    if (ctx.comment_ids.contains(id)) continue;
    std::uint32_t number = 0;
    if (auto v = decimal_u32(id); v && !ctx.doc.comments.contains(*v)) {
      number = *v;
    } else {
      std::uint32_t n = counter;
      while (number_taken(n) && n != 0xFFFFFFFFu) ++n;
      number = n;
      counter = n;
    }
    doc::BlockList blocks = read_story(ctx, *c, rels);
    doc::Comment comment;
    comment.part = doc::add_part_id(ctx.doc, doc::PartKind::Comment, std::move(blocks));
    const XmlElement* last_p = nullptr;
    for (const XmlElement* p : xml_child_elements(c->children)) {
      if (p->name == "w:p") last_p = p;
    }
    if (last_p) {
      if (auto pid = xml_attr(*last_p, "w14:paraId")) para_ids[std::string(*pid)] = number;
    }
    comment.author = std::string(xml_attr(*c, "w:author").value_or(""));
    comment.initials = std::string(xml_attr(*c, "w:initials").value_or(""));
    comment.date = std::string(xml_attr(*c, "w:date").value_or(""));
    ctx.doc.comments[number] = std::move(comment);
    ctx.comment_ids.emplace(std::move(id), number);
  }

  if (auto ext = optional_part(ctx, doc_rels, rel_type::kCommentsExtended)) {
    for (const XmlElement* e : xml_child_elements(ext->children)) {
      if (xml_local_name(*e) != "commentEx") continue;
      auto pid = xml_attr(*e, "w15:paraId");
      if (!pid) continue;
      auto it = para_ids.find(*pid);
      if (it == para_ids.end()) continue;
      doc::Comment& cm = ctx.doc.comments[it->second];
      cm.parent.reset();
      if (auto parent = xml_attr(*e, "w15:paraIdParent")) {
        if (auto pit = para_ids.find(*parent); pit != para_ids.end() && pit->second != it->second)
          cm.parent = pit->second;
      }
      std::string_view done = xml_attr(*e, "w15:done").value_or("");
      cm.resolved = done == "true" || done == "1";
    }
  }
  if (auto ids = optional_part(ctx, doc_rels, rel_type::kCommentsIds)) {
    for (const XmlElement* e : xml_child_elements(ids->children)) {
      if (xml_local_name(*e) != "commentId") continue;
      auto pid = attr_local(*e, "paraId");
      if (!pid) continue;
      auto it = para_ids.find(*pid);
      if (it == para_ids.end()) continue;
      auto durable = attr_local(*e, "durableId");
      if (!durable || !valid_durable_id(*durable)) continue;
      std::string upper = ascii_upper(*durable);
      ctx.doc.comments[it->second].durableId = upper;
      durable_ids[upper] = it->second;
    }
  }
  if (auto ex = optional_part(ctx, doc_rels, rel_type::kCommentsExtensible)) {
    for (const XmlElement* e : xml_child_elements(ex->children)) {
      if (xml_local_name(*e) != "commentExtensible") continue;
      auto durable = attr_local(*e, "durableId");
      if (!durable) continue;
      auto it = durable_ids.find(ascii_upper(*durable));
      if (it == durable_ids.end()) continue;
      auto date = attr_local(*e, "dateUtc");
      if (date && valid_date_utc(*date)) ctx.doc.comments[it->second].dateUtc = std::string(*date);
    }
  }
}

}  // namespace inkwright::docx
