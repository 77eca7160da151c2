// The package writer entry: the main document part and the story parts it
// references, then the assembly of the whole package.
#include <algorithm>
#include <cstdio>
#include <limits>

#include <doc/field_pairs.h>
#include <doc/text_boxes.h>

#include "docx/passthrough.h"
#include "docx/xml_writer.h"
#include "write/package/package_internal.h"
#include "write/props/prop_writers.h"
#include "write/sdt/sdt_writer.h"
#include "write/story/story_writer.h"
#include "write/text_form/text_form.h"

namespace inkwright::docx {

namespace {

constexpr std::string_view kW15 = "http://schemas.microsoft.com/office/word/2012/wordml";
constexpr std::string_view kMc = "http://schemas.openxmlformats.org/markup-compatibility/2006";

std::string hex8(std::uint32_t v) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

std::string hex_rgb(doc::Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

std::string start_part(std::string_view root) {
  std::string out(kXmlDeclaration);
  xml_write_start(out, root, xml_root_namespace_attrs());
  return out;
}

const doc::BlockList* part_blocks(const doc::Document& document, std::uint32_t id) {
  const auto it = document.parts.find(id);
  return it == document.parts.end() ? nullptr : &it->second.blocks;
}

void write_story(WriterState& state, std::string& out, const doc::BlockList* blocks, RelationshipList& rels) {
  static const doc::BlockList kEmpty;
  write_blocks(state, out, blocks != nullptr ? *blocks : kEmpty, rels, false, 0);
}

/// The largest part id, counting down from the top, that names no part.
std::uint32_t spare_part_id(const doc::Document& document) {
  std::uint32_t id = std::numeric_limits<std::uint32_t>::max();
  while (document.parts.contains(id) && id > 0) --id;
  return id;
}

// ---- Main document part ---------------------------------------------------------

std::string write_document_xml(WriterState& state, RelationshipList& rels) {
  const doc::Document& document = *state.doc;
  const doc::Settings& settings = document.settings;
  std::string out = start_part("w:document");
  const doc::PagePicture* picture = nullptr;
  if (settings.pagePicture && state.media_names.contains(settings.pagePicture->media) &&
      document.media.contains(settings.pagePicture->media)) {
    picture = &*settings.pagePicture;
  }
  if (settings.pageColor || picture != nullptr) {
    if (settings.pageColor) {
      xml_write_start(out, "w:background", {{"w:color", hex_rgb(*settings.pageColor)}});
    } else {
      xml_write_start(out, "w:background");
    }
    if (picture != nullptr) {
      const std::string id =
          add_relationship(rels, office_rel_type("image"), "media/" + state.media_names.at(picture->media));
      state.referenced_media.insert(picture->media);
      xml_write_start(out, "v:background", {{"id", "_x0000_s1025"}, {"o:bwmode", "white"}});
      std::vector<XmlAttrView> fill{{"r:id", id}};
      if (!picture->fill_type.empty()) fill.emplace_back("type", picture->fill_type);
      if (!picture->title.empty()) fill.emplace_back("o:title", picture->title);
      xml_write_empty(out, "v:fill", fill);
      xml_write_end(out, "v:background");
    }
    xml_write_end(out, "w:background");
  }
  xml_write_start(out, "w:body");
  write_blocks(state, out, document.body, rels, true, 0);
  write_sect_pr(state, out, document.lastSection, rels);
  xml_write_end(out, "w:body");
  xml_write_end(out, "w:document");
  return out;
}

// ---- Headers, footers and notes -----------------------------------------------------

void write_header_footer_parts(WriterState& state, PartList& parts, OverrideList& overrides) {
  const doc::Document& document = *state.doc;
  for (std::size_t i = 0; i < state.header_footer_files.size(); ++i) {
    const HeaderFooterFile entry = state.header_footer_files[i];
    RelationshipList rels;
    std::string out = start_part(entry.is_footer ? "w:ftr" : "w:hdr");
    write_story(state, out, part_blocks(document, entry.part_id), rels);
    state.watermark_run.reset();
    xml_write_end(out, entry.is_footer ? "w:ftr" : "w:hdr");
    add_package_part(parts, overrides, "word/" + entry.file_name, to_bytes(out),
                     std::string(kWordprocessingPrefix) + (entry.is_footer ? "footer+xml" : "header+xml"),
                     std::move(rels));
  }
}

struct NotesKind {
  std::string_view file, root, note, mark, suffix, rel;
  doc::NoteKind kind;
};

void write_notes_part(WriterState& state, const NotesKind& k, std::vector<std::uint32_t> WriterState::*refs,
                      const doc::NoteSeparators& separators, PartList& parts, OverrideList& overrides,
                      RelationshipList& document_rels) {
  const doc::Document& document = *state.doc;
  if ((state.*refs).empty() && separators.empty()) return;
  RelationshipList rels;
  std::string out = start_part(k.root);
  struct Sep {
    std::string_view type, id;
    const std::optional<doc::BlockList>* story;
    std::string_view element;
  };
  const Sep seps[] = {{"separator", "-1", &separators.separator, "w:separator"},
                      {"continuationSeparator", "0", &separators.continuationSeparator, "w:continuationSeparator"},
                      {"continuationNotice", "1", &separators.continuationNotice, ""}};
  for (const Sep& sep : seps) {
    if (sep.story->has_value()) {
      xml_write_start(out, k.note, {{"w:type", sep.type}, {"w:id", sep.id}});
      if ((*sep.story)->empty()) {
        xml_write_empty(out, "w:p");
      } else {
        write_blocks(state, out, **sep.story, rels, false, 0);
      }
      xml_write_end(out, k.note);
    } else if (!sep.element.empty()) {
      xml_write_start(out, k.note, {{"w:type", sep.type}, {"w:id", sep.id}});
      out += "<w:p><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr><w:r>";
      xml_write_empty(out, sep.element);
      out += "</w:r></w:p>";
      xml_write_end(out, k.note);
    }
  }
  const std::uint32_t base = separators.continuationNotice ? 2 : 1;
  for (std::size_t i = 0; i < (state.*refs).size(); ++i) {
    const std::uint32_t id = (state.*refs)[i];
    xml_write_start(out, k.note, {{"w:id", std::to_string(base + i)}});
    state.note_kind = k.kind;
    state.note_id = id;
    state.note_ref_mark = std::string(k.mark);
    write_story(state, out, part_blocks(document, id), rels);
    state.note_kind.reset();
    state.note_id = 0;
    state.note_ref_mark.clear();
    xml_write_end(out, k.note);
  }
  xml_write_end(out, k.root);
  (void)add_relationship(document_rels, office_rel_type(k.rel), k.file);
  add_package_part(parts, overrides, "word/" + std::string(k.file), to_bytes(out),
                   std::string(kWordprocessingPrefix) + std::string(k.suffix) + "+xml", std::move(rels));
}

// ---- Glossary --------------------------------------------------------------------------

void write_glossary_parts(WriterState& state, PartList& parts, OverrideList& overrides,
                          RelationshipList& document_rels) {
  const doc::Document& document = *state.doc;
  if (glossary_changed(document) || (!document.glossary.empty() && !glossary_kept_raw(state.kept))) {
    state.kept.glossary_rewritten = true;
  }
  if (!state.kept.glossary_rewritten || document.glossary.empty()) return;
  static constexpr std::array<std::string_view, 3> kBases = {"word/glossary", "word/glossaryStyles",
                                                             "word/glossaryNumbering"};
  const std::vector<std::string> names = allocate_part_names(state.kept, kBases, ".xml");
  auto in_word = [](const std::string& name) { return name.starts_with("word/") ? name.substr(5) : name; };
  RelationshipList rels;
  std::string out = start_part("w:glossaryDocument");
  xml_write_start(out, "w:docParts");
  static constexpr std::array<std::string_view, 7> kTypes = {"none",    "normal",  "autoExp", "toolbar",
                                                             "speller", "formFld", "bbPlcHdr"};
  static constexpr std::array<std::string_view, 3> kBehaviors = {"content", "p", "pg"};
  for (const doc::BuildingBlock& block : document.glossary) {
    xml_write_start(out, "w:docPart");
    xml_write_start(out, "w:docPartPr");
    xml_write_val_element(out, "w:name", block.name);
    if (!block.style.empty()) xml_write_val_element(out, "w:style", block.style);
    xml_write_start(out, "w:category");
    xml_write_val_element(out, "w:name", block.category.empty() ? std::string("General") : block.category);
    xml_write_val_element(out, "w:gallery", block.gallery.empty() ? std::string("docParts") : block.gallery);
    xml_write_end(out, "w:category");
    write_allowed_values(out, "w:types", "w:type", block.types, kTypes);
    write_allowed_values(out, "w:behaviors", "w:behavior", block.behaviors, kBehaviors);
    if (!block.description.empty()) xml_write_val_element(out, "w:description", block.description);
    if (!block.guid.empty()) xml_write_val_element(out, "w:guid", block.guid);
    xml_write_end(out, "w:docPartPr");
    xml_write_start(out, "w:docPartBody");
    if (block.blocks.empty()) {
      xml_write_empty(out, "w:p");
    } else {
      write_blocks(state, out, block.blocks, rels, false, 0);
    }
    xml_write_end(out, "w:docPartBody");
    xml_write_end(out, "w:docPart");
  }
  xml_write_end(out, "w:docParts");
  xml_write_end(out, "w:glossaryDocument");
  const bool numbering = !document.numbering.abstracts.empty() || !document.numbering.nums.empty();
  (void)add_relationship(rels, office_rel_type("styles"), in_word(names[1]));
  if (numbering) (void)add_relationship(rels, office_rel_type("numbering"), in_word(names[2]));
  (void)add_relationship(document_rels, office_rel_type("glossaryDocument"), in_word(names[0]));
  add_package_part(parts, overrides, names[0], to_bytes(out),
                   "application/vnd.openxmlformats-officedocument.wordprocessingml.document.glossary+xml",
                   std::move(rels));
  add_package_part(parts, overrides, names[1], to_bytes(write_styles_part(document)),
                   std::string(kWordprocessingPrefix) + "styles+xml", {});
  if (numbering) {
    add_package_part(parts, overrides, names[2], to_bytes(write_numbering_xml(document)),
                     std::string(kWordprocessingPrefix) + "numbering+xml", {});
  }
}

// ---- Comments ----------------------------------------------------------------------------

using CommentIds = std::vector<std::pair<std::uint32_t, std::string>>;

CommentIds assign_comment_para_ids(WriterState& state) {
  const doc::Document& document = *state.doc;
  CommentIds ids;
  std::uint32_t k = 0;
  for (const auto& [id, comment] : document.comments) {
    const std::uint32_t place = k++;
    const doc::BlockList* blocks = part_blocks(document, comment.part);
    if (blocks == nullptr) continue;
    for (auto it = blocks->rbegin(); it != blocks->rend(); ++it) {
      const doc::Paragraph* paragraph = *it ? (*it)->paragraph() : nullptr;
      if (paragraph == nullptr) continue;
      std::string text = hex8(0x10000001U + place);
      state.para_ids.emplace(paragraph, text);
      ids.emplace_back(id, std::move(text));
      break;
    }
  }
  return ids;
}

bool valid_durable_id(std::string_view text, std::uint32_t& value) {
  if (text.empty() || text.size() > 8) return false;
  std::string_view digits = text;
  if (digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return false;
  std::uint64_t v = 0;
  for (char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return false;
    v = v * 16 + static_cast<std::uint64_t>(d);
  }
  if (v < 1 || v > 0x7FFFFFFE) return false;
  value = static_cast<std::uint32_t>(v);
  return true;
}

void write_comment_parts(WriterState& state, const CommentIds& ids, PartList& parts, OverrideList& overrides,
                         RelationshipList& document_rels) {
  const doc::Document& document = *state.doc;
  if (document.comments.empty()) return;
  const doc::Settings& settings = document.settings;
  RelationshipList rels;
  std::string out = start_part("w:comments");
  for (const auto& [id, comment] : document.comments) {
    std::vector<XmlAttrView> attrs;
    const std::string number = std::to_string(id);
    attrs.emplace_back("w:id", number);
    attrs.emplace_back("w:author", settings.removePersonalInfo ? std::string_view("Author")
                                   : comment.author.empty()    ? std::string_view("Unknown")
                                                               : std::string_view(comment.author));
    if (!comment.date.empty() && !settings.removeDateTime) attrs.emplace_back("w:date", comment.date);
    if (settings.removePersonalInfo) {
      attrs.emplace_back("w:initials", "A");
    } else if (!comment.initials.empty()) {
      attrs.emplace_back("w:initials", comment.initials);
    }
    xml_write_start(out, "w:comment", attrs);
    write_story(state, out, part_blocks(document, comment.part), rels);
    xml_write_end(out, "w:comment");
  }
  xml_write_end(out, "w:comments");
  (void)add_relationship(document_rels, office_rel_type("comments"), "comments.xml");
  add_package_part(parts, overrides, "word/comments.xml", to_bytes(out),
                   std::string(kWordprocessingPrefix) + "comments+xml", std::move(rels));

  auto para_id_of = [&](std::uint32_t comment) -> const std::string* {
    for (const auto& [cid, pid] : ids) {
      if (cid == comment) return &pid;
    }
    return nullptr;
  };
  std::string ex(kXmlDeclaration);
  xml_write_start(ex, "w15:commentsEx", {{"xmlns:w15", kW15}, {"xmlns:mc", kMc}});
  for (const auto& [id, comment] : document.comments) {
    const std::string* pid = para_id_of(id);
    if (pid == nullptr) continue;
    std::vector<XmlAttrView> attrs{{"w15:paraId", *pid}};
    const std::string* parent = comment.parent ? para_id_of(*comment.parent) : nullptr;
    if (parent != nullptr) attrs.emplace_back("w15:paraIdParent", *parent);
    attrs.emplace_back("w15:done", comment.resolved ? "1" : "0");
    xml_write_empty(ex, "w15:commentEx", attrs);
  }
  xml_write_end(ex, "w15:commentsEx");
  (void)add_relationship(document_rels, "http://schemas.microsoft.com/office/2011/relationships/commentsExtended",
                         "commentsExtended.xml");
  add_package_part(parts, overrides, "word/commentsExtended.xml", to_bytes(ex),
                   std::string(kWordprocessingPrefix) + "commentsExtended+xml", {});
  if (ids.empty()) return;

  struct Durable {
    std::string para, durable;
    std::optional<std::string> date;
  };
  std::vector<Durable> records;
  std::set<std::string, std::less<>> used;
  std::uint32_t counter = 0x10000000;
  auto spelled_by_some_comment = [&](const std::string& text) {
    return std::any_of(document.comments.begin(), document.comments.end(),
                       [&](const auto& c) { return c.second.durableId && *c.second.durableId == text; });
  };
  for (const auto& [cid, pid] : ids) {
    const auto found = document.comments.find(cid);
    if (found == document.comments.end()) continue;
    const doc::Comment& comment = found->second;
    std::string durable;
    std::uint32_t value = 0;
    if (comment.durableId && valid_durable_id(*comment.durableId, value) && !used.contains(hex8(value))) {
      durable = hex8(value);
    } else {
      do {
        if (counter != 0xFFFFFFFF) ++counter;
        durable = hex8(counter);
      } while ((used.contains(durable) || spelled_by_some_comment(durable)) && counter != 0xFFFFFFFF);
    }
    used.insert(durable);
    std::optional<std::string> date;
    if (!settings.removeDateTime) {
      if (comment.dateUtc) {
        date = *comment.dateUtc;
      } else if (!comment.date.empty() && comment.date.back() == 'Z') {
        date = comment.date;
      }
    }
    records.push_back(Durable{pid, durable, date});
  }
  std::string cid(kXmlDeclaration);
  xml_write_start(cid, "w16cid:commentsIds",
                  {{"xmlns:mc", kMc},
                   {"xmlns:w16cid", "http://schemas.microsoft.com/office/word/2016/wordml/cid"},
                   {"mc:Ignorable", "w16cid"}});
  for (const Durable& r : records) {
    xml_write_empty(cid, "w16cid:commentId", {{"w16cid:paraId", r.para}, {"w16cid:durableId", r.durable}});
  }
  xml_write_end(cid, "w16cid:commentsIds");
  (void)add_relationship(document_rels, "http://schemas.microsoft.com/office/2016/09/relationships/commentsIds",
                         "commentsIds.xml");
  add_package_part(parts, overrides, "word/commentsIds.xml", to_bytes(cid),
                   std::string(kWordprocessingPrefix) + "commentsIds+xml", {});
  std::string cex(kXmlDeclaration);
  xml_write_start(cex, "w16cex:commentsExtensible",
                  {{"xmlns:mc", kMc},
                   {"xmlns:w16cex", "http://schemas.microsoft.com/office/word/2018/wordml/cex"},
                   {"mc:Ignorable", "w16cex"}});
  for (const Durable& r : records) {
    if (r.date) {
      xml_write_empty(cex, "w16cex:commentExtensible", {{"w16cex:durableId", r.durable}, {"w16cex:dateUtc", *r.date}});
    } else {
      xml_write_empty(cex, "w16cex:commentExtensible", {{"w16cex:durableId", r.durable}});
    }
  }
  xml_write_end(cex, "w16cex:commentsExtensible");
  (void)add_relationship(document_rels,
                         "http://schemas.microsoft.com/office/2018/08/relationships/commentsExtensible",
                         "commentsExtensible.xml");
  add_package_part(parts, overrides, "word/commentsExtensible.xml", to_bytes(cex),
                   std::string(kWordprocessingPrefix) + "commentsExtensible+xml", {});
}

}  // namespace

// ---- Kinds ------------------------------------------------------------------------------

std::string_view package_kind_name(PackageKind kind) {
  switch (kind) {
    case PackageKind::Document: return "Document";
    case PackageKind::MacroDocument: return "MacroDocument";
    case PackageKind::Template: return "Template";
    case PackageKind::MacroTemplate: return "MacroTemplate";
  }
  return "Document";
}

std::optional<PackageKind> package_kind_from_extension(std::string_view extension) {
  const auto kind = docx_kind_from_extension(extension);
  if (!kind) return std::nullopt;
  return static_cast<PackageKind>(static_cast<std::uint8_t>(*kind));
}

std::string_view main_document_content_type(PackageKind kind) {
  switch (kind) {
    case PackageKind::Document:
      return "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
    case PackageKind::MacroDocument: return "application/vnd.ms-word.document.macroEnabled.main+xml";
    case PackageKind::Template:
      return "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
    case PackageKind::MacroTemplate: return "application/vnd.ms-word.template.macroEnabledTemplate.main+xml";
  }
  return "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
}

// ---- The entry ----------------------------------------------------------------------------

PartList write_docx_package(const doc::Document& caller, PackageKind kind) {
  // Unpaired field marks would unbalance the written field characters; they
  // go from a working copy so the caller's document stays as it is.
  std::optional<doc::Document> working;
  if (doc::has_unpaired_fields(caller)) {
    working.emplace(caller);
    (void)doc::strip_unpaired_fields(*working);
  }
  const doc::Document& document = working ? *working : caller;

  PartList parts;
  OverrideList overrides;
  DefaultTypeMap defaults;
  RelationshipList document_rels;
  RelationshipList package_rels;

  WriterState state;
  state.doc = &document;
  state.kept = kept_part_names(document);
  for (const doc::TextBoxChain& chain : doc::text_box_chains(document)) {
    const auto chain_id = static_cast<std::uint32_t>(state.linkedTextBoxes.size() + 1);
    for (std::size_t i = 0; i < chain.size(); ++i) {
      state.linkedTextBoxes.emplace(chain[i], LinkedTextBox{chain_id, static_cast<std::uint32_t>(i)});
    }
  }
  state.drawingIdCounter = doc::first_free_drawing_id(document) - 1;
  state.watermark_header_id = spare_part_id(document);
  state.media_names = name_media(document);
  reserve_media_part_names(state.kept, state.media_names);
  const CommentIds comment_ids = assign_comment_para_ids(state);

  const std::string document_xml = write_document_xml(state, document_rels);
  write_header_footer_parts(state, parts, overrides);
  write_glossary_parts(state, parts, overrides, document_rels);
  write_notes_part(state,
                   {"footnotes.xml", "w:footnotes", "w:footnote", "w:footnoteRef", "footnotes", "footnotes",
                    doc::NoteKind::Footnote},
                   &WriterState::footnote_refs, document.footnoteSeparators, parts, overrides, document_rels);
  write_notes_part(state,
                   {"endnotes.xml", "w:endnotes", "w:endnote", "w:endnoteRef", "endnotes", "endnotes",
                    doc::NoteKind::Endnote},
                   &WriterState::endnote_refs, document.endnoteSeparators, parts, overrides, document_rels);
  write_comment_parts(state, comment_ids, parts, overrides, document_rels);

  // Styles and numbering.
  (void)add_relationship(document_rels, office_rel_type("styles"), "styles.xml");
  add_package_part(parts, overrides, "word/styles.xml", to_bytes(write_styles_part(document)),
                   std::string(kWordprocessingPrefix) + "styles+xml", {});
  if (!document.numbering.abstracts.empty() || !document.numbering.nums.empty()) {
    (void)add_relationship(document_rels, office_rel_type("numbering"), "numbering.xml");
    add_package_part(parts, overrides, "word/numbering.xml", to_bytes(write_numbering_xml(document)),
                     std::string(kWordprocessingPrefix) + "numbering+xml", {});
  }
  // Settings, merged with the part as read when the reader kept it.
  {
    (void)add_relationship(document_rels, office_rel_type("settings"), "settings.xml");
    RelationshipList settings_rels;
    std::string settings = write_settings_xml(state, settings_rels);
    if (const Bytes* orig = kept_bytes(state.kept, kKeySettingsOrig)) {
      if (auto merged = merge_settings_xml(as_text(*orig), settings)) settings = std::move(*merged);
    }
    add_package_part(parts, overrides, "word/settings.xml", to_bytes(settings),
                     std::string(kWordprocessingPrefix) + "settings+xml", std::move(settings_rels));
  }
  (void)add_relationship(document_rels, office_rel_type("theme"), "theme/theme1.xml");
  add_package_part(parts, overrides, "word/theme/theme1.xml", to_bytes(write_theme_xml(document.settings)),
                   "application/vnd.openxmlformats-officedocument.theme+xml", {});
  reemit_font_table(state.kept, document_rels);
  // Media that the written stories refer to.
  for (const auto& [key, file] : state.media_names) {
    if (!state.referenced_media.contains(key)) continue;
    const auto item = document.media.find(key);
    if (item == document.media.end() || item->second.get() == nullptr) continue;
    const std::size_t dot = file.rfind('.');
    std::string ext = dot == std::string::npos ? std::string("bin") : file.substr(dot + 1);
    for (char& c : ext) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    defaults.insert_or_assign(ext, std::string(media_content_type(file)));
    parts.push_back(PackageFile{"word/media/" + file, *item->second});
  }
  reemit_custom_xml_roots(state.kept, 'D', document_rels);
  reemit_custom_xml_roots(state.kept, 'P', package_rels);
  reemit_unmodelled_roots(state.kept, 'D', document_rels);
  reemit_unmodelled_roots(state.kept, 'P', package_rels);
  {
    std::vector<QueuedPart> queued = std::move(state.kept.queue.entries);
    state.kept.queue.entries.clear();
    for (QueuedPart& part : queued) {
      add_package_part(parts, overrides, std::move(part.name), std::move(part.bytes), std::move(part.content_type),
                       std::move(part.rels));
    }
  }
  write_macro_project(document, kind, parts, overrides, document_rels);

  parts.insert(parts.begin(), PackageFile{"word/document.xml", to_bytes(document_xml)});
  overrides.insert(overrides.begin(), {"/word/document.xml", std::string(main_document_content_type(kind))});
  parts.insert(parts.begin() + 1, PackageFile{"word/_rels/document.xml.rels", write_rels_xml(document_rels)});

  (void)add_relationship(package_rels, office_rel_type("officeDocument"), "word/document.xml");
  (void)add_relationship(package_rels,
                         "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                         "docProps/core.xml");
  (void)add_relationship(package_rels, office_rel_type("extended-properties"), "docProps/app.xml");
  parts.push_back(PackageFile{"docProps/core.xml", to_bytes(write_core_xml(document))});
  overrides.emplace_back("/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
  parts.push_back(PackageFile{"docProps/app.xml", to_bytes(write_app_xml(document))});
  overrides.emplace_back("/docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
  if (!document.customProps.empty()) {
    (void)add_relationship(package_rels, office_rel_type("custom-properties"), "docProps/custom.xml");
    parts.push_back(PackageFile{"docProps/custom.xml", to_bytes(write_custom_properties_xml(document.customProps))});
    overrides.emplace_back("/docProps/custom.xml",
                           "application/vnd.openxmlformats-officedocument.custom-properties+xml");
  }
  if (!document.sources.empty()) {
    (void)add_relationship(package_rels, office_rel_type("customXml"), "customXml/item1.xml");
    RelationshipList item_rels;
    (void)add_relationship(item_rels, office_rel_type("customXmlProps"), "itemProps1.xml");
    add_package_part(parts, overrides, "customXml/item1.xml", to_bytes(write_bibliography_xml(document)),
                     "application/vnd.openxmlformats-officedocument.customXml+xml", std::move(item_rels));
    add_package_part(parts, overrides, "customXml/itemProps1.xml", to_bytes(write_bibliography_props_xml()),
                     "application/vnd.openxmlformats-officedocument.customXmlProperties+xml", {});
  }
  parts.insert(parts.begin(), PackageFile{"_rels/.rels", write_rels_xml(package_rels)});
  parts.insert(parts.begin(), PackageFile{"[Content_Types].xml", to_bytes(write_content_types_xml(defaults, overrides))});
  return parts;
}

}  // namespace inkwright::docx
