// Building documents, adding parts and pictures, and finding sections.
#include <doc/document.h>

#include <algorithm>
#include <limits>

#include <doc/story.h>

namespace inkwright::doc {

std::vector<Rgb> default_theme_colors() {
  return {{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}, {0x0E, 0x28, 0x41}, {0xE8, 0xE8, 0xE8},
          {0x15, 0x60, 0x82}, {0xE9, 0x71, 0x32}, {0x19, 0x6B, 0x24}, {0x0F, 0x9E, 0xD5},
          {0xA0, 0x2B, 0x93}, {0x4E, 0xA7, 0x2E}, {0x46, 0x78, 0x86}, {0x96, 0x60, 0x7D}};
}

bool operator==(const BuildingBlock& a, const BuildingBlock& b) {
  return a.name == b.name && a.gallery == b.gallery && a.category == b.category && a.description == b.description &&
         a.guid == b.guid && a.style == b.style && a.types == b.types && a.behaviors == b.behaviors &&
         blocks_equal(a.blocks, b.blocks);
}

bool operator==(const NoteSeparators& a, const NoteSeparators& b) {
  auto eq = [](const std::optional<BlockList>& x, const std::optional<BlockList>& y) {
    if (x.has_value() != y.has_value()) return false;
    return !x || blocks_equal(*x, *y);
  };
  return eq(a.separator, b.separator) && eq(a.continuationSeparator, b.continuationSeparator) &&
         eq(a.continuationNotice, b.continuationNotice);
}

bool operator==(const Part& a, const Part& b) {
  return a.kind == b.kind && blocks_equal(a.blocks, b.blocks) && a.body == b.body;
}

bool operator==(const Document& a, const Document& b) {
  return blocks_equal(a.body, b.body) && a.lastSection == b.lastSection && a.parts == b.parts &&
         a.styles == b.styles && a.numbering == b.numbering && a.comments == b.comments &&
         a.revisions == b.revisions && a.settings == b.settings && a.core == b.core && a.sources == b.sources &&
         a.customProps == b.customProps && a.footnoteSeparators == b.footnoteSeparators &&
         a.endnoteSeparators == b.endnoteSeparators && a.media == b.media && a.passthrough == b.passthrough &&
         a.glossary == b.glossary;
}

Document document_new() {
  Document doc;
  doc.body.push_back(make_block(paragraph_new()));
  doc.styles = default_style_sheet();
  return doc;
}

Document document_from_blocks(const std::vector<Block>& blocks) {
  Document doc = document_new();
  doc.body.clear();
  doc.body.reserve(blocks.size());
  for (const auto& b : blocks) doc.body.push_back(std::make_shared<Block>(b));
  return doc;
}

Document document_from_plain_text(std::string_view text) {
  Document doc = document_new();
  doc.body.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t lf = text.find('\n', start);
    std::string_view piece = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    while (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    doc.body.push_back(make_block(paragraph_with_text(piece, CharProps{})));
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  fix_up_blocks(doc);
  return doc;
}

std::expected<std::uint32_t, EditError> add_part(Document& doc, PartKind kind, BlockList blocks) {
  constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t id = 1;
  if (!doc.parts.empty()) {
    const std::uint32_t largest = doc.parts.rbegin()->first;
    if (largest < kMax) {
      id = largest + 1;
    } else {
      // The top id is taken: look for the first gap from 1 upwards.
      std::uint64_t candidate = 1;
      for (const auto& [used, part] : doc.parts) {
        if (used > candidate) break;
        ++candidate;
      }
      if (candidate > kMax) return std::unexpected(EditError::message("no free part id"));
      id = static_cast<std::uint32_t>(candidate);
    }
  }
  if (blocks.empty()) blocks.push_back(make_block(paragraph_new()));
  doc.parts[id] = Part{kind, std::move(blocks), TextBody{}};
  return id;
}

std::uint32_t add_part_id(Document& doc, PartKind kind, BlockList blocks) {
  auto id = add_part(doc, kind, std::move(blocks));
  return id ? *id : 0;
}

std::string add_media(Document& doc, Bytes bytes, std::string_view extension) {
  for (const auto& [key, stored] : doc.media) {
    if (stored && *stored == bytes) return key;
  }
  std::size_t n = doc.media.size() + 1;
  std::string key;
  while (true) {
    key = "image" + std::to_string(n) + "." + std::string(extension);
    if (!doc.media.contains(key)) break;
    ++n;
  }
  doc.media.emplace(key, SharedBytes(std::move(bytes)));
  return key;
}

std::vector<SectionEntry> document_sections(const Document& doc) {
  std::vector<SectionEntry> out;
  // Only chunks that hold a section break are read.
  const BlockList& body = doc.body;
  body.for_each_index_with(kHoldsSectionBreak, [&](std::size_t i) {
    const Paragraph* p = body[i] ? body[i]->paragraph() : nullptr;
    if (p && p->section) out.push_back({i, &*p->section});
  });
  out.push_back({doc.body.empty() ? 0 : doc.body.size() - 1, &doc.lastSection});
  return out;
}

namespace {

std::size_t governing_entry(const std::vector<SectionEntry>& entries, std::size_t index) {
  for (std::size_t k = 0; k < entries.size(); ++k)
    if (entries[k].last_block >= index) return k;
  return entries.size() - 1;
}

}  // namespace

SectionProps& section_for_block(Document& doc, std::size_t index) {
  const auto entries = document_sections(doc);
  const std::size_t k = governing_entry(entries, index);
  if (k + 1 == entries.size()) return doc.lastSection;
  const std::size_t block = entries[k].last_block;
  if (block < doc.body.size() && doc.body[block]) {
    Paragraph* p = doc.body.mut_block(block).paragraph();
    if (p && p->section) return *p->section;
  }
  return doc.lastSection;
}

std::size_t section_index_for_block(const Document& doc, std::size_t index) {
  const auto entries = document_sections(doc);
  for (std::size_t k = 0; k < entries.size(); ++k)
    if (entries[k].last_block >= index) return k;
  return 0;
}

bool remove_section_break(Document& doc, std::size_t index) {
  if (index >= doc.body.size() || !doc.body[index]) return false;
  const Paragraph* view = doc.body[index]->paragraph();
  if (!view || !view->section) return false;
  Paragraph* p = doc.body.mut_block(index).paragraph();
  SectionProps removed = std::move(*p->section);
  p->section.reset();
  SectionProps& next = section_for_block(doc, index);
  auto fill = [](HeaderSet& into, const HeaderSet& from) {
    if (!into.default_) into.default_ = from.default_;
    if (!into.first) into.first = from.first;
    if (!into.even) into.even = from.even;
  };
  fill(next.headers, removed.headers);
  fill(next.footers, removed.footers);
  return true;
}

EffectiveNoteProps effective_note_props(const Document& doc, const SectionProps& section, bool endnote) {
  const NoteProps& n = endnote ? section.endnote_pr : section.footnote_pr;
  const NoteProps& m = endnote ? doc.settings.endnotePr : doc.settings.footnotePr;
  EffectiveNoteProps out;
  const auto pos = n.pos ? n.pos : m.pos;
  std::uint8_t p = pos ? static_cast<std::uint8_t>(*pos) : 255;
  if (endnote) out.pos = (p == 2 || p == 3) ? p : 3;
  else out.pos = (p == 0 || p == 1) ? p : 0;
  out.num_fmt = n.num_fmt ? *n.num_fmt : (endnote ? doc.settings.endnoteFormat : doc.settings.footnoteFormat);
  const auto start = n.num_start ? n.num_start : m.num_start;
  out.start = start ? std::clamp<std::uint32_t>(*start, 1, 32767) : 1;
  const auto restart = n.num_restart ? n.num_restart : m.num_restart;
  out.restart = restart ? static_cast<std::uint8_t>(*restart) : 0;
  return out;
}

void set_custom_prop(Document& doc, std::string_view name, std::string value) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  auto same = [&](std::string_view a) {
    return a.size() == name.size() && std::equal(a.begin(), a.end(), name.begin(),
                                                 [&](char x, char y) { return lower(x) == lower(y); });
  };
  for (auto& prop : doc.customProps) {
    if (same(prop.name)) {
      prop.kind = "lpwstr";
      prop.value = std::move(value);
      return;
    }
  }
  doc.customProps.push_back(CustomProp{std::string(name), "lpwstr", std::move(value)});
}

}  // namespace inkwright::doc
