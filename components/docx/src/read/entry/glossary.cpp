// Building blocks of the glossary document, read with the body's story reader
// but with id maps of their own.
#include "docx/glossary.h"

#include <algorithm>
#include <array>

#include <base/ascii.h>

#include "docx/part_lookup.h"
#include "docx/passthrough.h"
#include "docx/read_body.h"
#include "write/text_form/text_form.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxEntries = 10'000;
constexpr std::size_t kMaxText = 1'024;
constexpr std::string_view kGlossaryType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.glossary+xml";
constexpr std::array<std::string_view, 7> kTypes = {"none", "normal", "autoExp", "toolbar", "speller", "formFld", "bbPlcHdr"};
constexpr std::array<std::string_view, 3> kBehaviors = {"content", "p", "pg"};

std::string prefix(std::string_view text) {
  std::size_t i = 0;
  std::size_t n = 0;
  while (i < text.size() && n < kMaxText) {
    auto c = static_cast<unsigned char>(text[i]);
    i += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    ++n;
  }
  return std::string(text.substr(0, std::min(i, text.size())));
}

std::string val_of(const XmlElement* parent, std::string_view child) {
  if (!parent) return {};
  return prefix(xml_child_val(*parent, child).value_or(""));
}

template <std::size_t N>
std::vector<std::string> allowed_values(const XmlElement* pr, std::string_view list, std::string_view item,
                                        const std::array<std::string_view, N>& allowed) {
  std::vector<std::string> out;
  const XmlElement* container = pr ? xml_child(*pr, list) : nullptr;
  if (!container) return out;
  for (const XmlElement* e : xml_child_elements(container->children)) {
    if (e->name != item) continue;
    std::string v(xml_attr(*e, "w:val").value_or(""));
    if (std::find(allowed.begin(), allowed.end(), v) == allowed.end()) continue;
    if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(std::move(v));
  }
  return out;
}

}  // namespace

// Reader and writer hash the same canonical rendering, so an untouched
// glossary compares equal when the package is saved.
std::string glossary_fingerprint(std::span<const doc::BuildingBlock> entries) {
  return glossary_text_fingerprint(entries);
}

void read_glossary(ReadContext& ctx, std::span<const Relationship> doc_rels) {
  const Relationship* rel = nullptr;
  for (const Relationship& r : doc_rels) {
    if (part_names_match(r.rel_type, rel_type::kGlossaryDocument) && !r.external) {
      rel = &r;
      break;
    }
  }
  if (!rel) return;
  std::vector<doc::BuildingBlock> entries;
  auto finish = [&] {
    passthrough_put(ctx.doc, kKeyGlossaryRead, glossary_fingerprint(entries));
    ctx.doc.glossary = std::move(entries);
  };
  if (base::ascii_iequals(rel->target, ctx.main_part)) return finish();
  std::optional<std::string_view> type = content_type_of(ctx.types(), rel->target);
  auto parsed = read_xml_part(*ctx.package, rel->target);
  if (!parsed) {
    docx_warn(kLogGlossary, "docx: ignoring unreadable glossary " + rel->target + ": " + parsed.error().display());
    return finish();
  }
  if (!*parsed) return finish();
  const XmlElement& root = **parsed;
  if (root.name != "w:glossaryDocument" || (type && *type != kGlossaryType)) return finish();
  std::vector<Relationship> rels = read_relationships(*ctx.package, rel->target);

  // The glossary's ids never meet those of the main document.
  auto comment_ids = std::exchange(ctx.comment_ids, {});
  auto closed = std::exchange(ctx.closed_comments, {});
  auto bookmarks = std::exchange(ctx.bookmark_names, {});
  auto perms = std::exchange(ctx.perm_numbers, {});
  auto footnotes = std::exchange(ctx.footnote_ids, {});
  auto endnotes = std::exchange(ctx.endnote_ids, {});
  auto from = std::exchange(ctx.move_from_ranges, {});
  auto to = std::exchange(ctx.move_to_ranges, {});

  if (const XmlElement* parts = xml_child(root, "w:docParts")) {
    for (const XmlElement* part : xml_child_elements(parts->children)) {
      if (part->name != "w:docPart") continue;
      if (entries.size() >= kMaxEntries) {
        docx_warn(kLogGlossary,
                  "docx: glossary has more than " + std::to_string(kMaxEntries) + " entries; the rest are dropped");
        break;
      }
      const XmlElement* pr = xml_child(*part, "w:docPartPr");
      std::string name = val_of(pr, "w:name");
      const XmlElement* body = xml_child(*part, "w:docPartBody");
      if (name.empty() || !body) continue;
      doc::BlockList blocks = read_story(ctx, *body, rels);
      if (blocks.empty()) continue;
      doc::BuildingBlock entry;
      entry.name = std::move(name);
      const XmlElement* category = pr ? xml_child(*pr, "w:category") : nullptr;
      entry.gallery = val_of(category, "w:gallery");
      entry.category = val_of(category, "w:name");
      entry.description = val_of(pr, "w:description");
      entry.guid = val_of(pr, "w:guid");
      entry.style = val_of(pr, "w:style");
      entry.types = allowed_values(pr, "w:types", "w:type", kTypes);
      entry.behaviors = allowed_values(pr, "w:behaviors", "w:behavior", kBehaviors);
      entry.blocks = std::move(blocks);
      entries.push_back(std::move(entry));
    }
  }

  ctx.comment_ids = std::move(comment_ids);
  ctx.closed_comments = std::move(closed);
  ctx.bookmark_names = std::move(bookmarks);
  ctx.perm_numbers = std::move(perms);
  ctx.footnote_ids = std::move(footnotes);
  ctx.endnote_ids = std::move(endnotes);
  ctx.move_from_ranges = std::move(from);
  ctx.move_to_ranges = std::move(to);
  finish();
}

}  // namespace inkwright::docx
