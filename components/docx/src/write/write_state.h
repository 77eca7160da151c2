// The state that every writer of one package write receives.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "write/write_rels.h"

namespace inkwright::doc {
struct Document;
struct Paragraph;
enum class NoteKind : std::uint8_t;
}  // namespace inkwright::doc

namespace inkwright::docx {

/// A header or footer part that a section refers to.
struct HeaderFooterFile {
  std::string file_name;  ///< "header1.xml"
  std::uint32_t part_id = 0;
  bool is_footer = false;
};

/// Content type and relationships (targets as part names) of one kept part.
struct KeptPartInfo {
  std::string content_type;
  std::vector<Relationship> rels;
};

/// One line of a kept root list: source letter ('D' or 'P'), relationship
/// type, part name.
struct KeptRoot {
  char source = 'D';
  std::string rel_type;
  std::string part;
};

/// The kept pass-through data a save writes back, and the part names it and
/// the writer's fixed parts occupy.
struct KeptPackageData {
  /// The document whose pass-through store holds the kept bytes.
  const doc::Document* source = nullptr;
  /// The kept parts the reader listed, by part name.
  std::map<std::string, KeptPartInfo, std::less<>> parts;
  std::vector<KeptRoot> custom_xml_roots;
  std::vector<KeptRoot> unmodelled_roots;
  /// Kept part name to the name its copy received, shared by the root copies.
  std::map<std::string, std::string, std::less<>> root_renames;
  /// The queue of extra parts and the taken names (lower-cased).
  KeptPartQueue queue;
  /// Set when the model's glossary replaces a kept one.
  bool glossary_rewritten = false;
  std::uint64_t duplicate_budget = 268435456;
  std::uint64_t embedded_markup_budget = 134217728;
};

/// Chain id and position of a linked text box.
struct LinkedTextBox {
  std::uint32_t chain = 0;
  std::uint32_t position = 0;
};

struct DrawingState;

struct WriterState {
  std::vector<std::uint32_t> footnote_refs;
  std::vector<std::uint32_t> endnote_refs;
  std::vector<HeaderFooterFile> header_footer_files;
  KeptPackageData kept;
  std::optional<std::string> watermark_run;
  /// The note whose story is being written; none outside notes.
  std::optional<doc::NoteKind> note_kind;
  std::uint32_t note_id = 0;
  std::string note_ref_mark;
  std::unordered_map<const doc::Paragraph*, std::string> para_ids;
  MediaNameMap media_names;
  ReferencedMedia referenced_media;
  std::uint32_t drawingIdCounter = 0;
  std::uint32_t relativeHeightCounter = 0x0F000000;
  std::uint32_t watermark_header_id = 0xFFFFFFFF;
  std::map<std::uint32_t, LinkedTextBox> linkedTextBoxes;
  const doc::Document* doc = nullptr;
  /// The drawing writers' own bookkeeping, made on first use.
  std::shared_ptr<DrawingState> drawing;

  // Fields of the story, block and paragraph writers
  /// Bookmark name to its number; one numbering for every story.
  std::unordered_map<std::string, std::uint64_t> bookmarkIds;
  /// The running equation number.
  std::uint32_t equationCounter = 0;
  /// The last revision w:id handed out.
  std::uint32_t revision_counter = 0;
  /// Set while the first block of the table-of-contents range is written.
  bool in_toc_head = false;
  /// The table-of-contents field begin held back in that first block.
  struct DeferredField;
  std::shared_ptr<DeferredField> deferred_field;
  bool toc_field_begins_here = false;
  bool toc_field_ends_here = false;
  /// Inline content-control anchors of the paragraph being written.
  std::vector<std::uint64_t> control_marks;
  /// A move range opened and not closed yet.
  struct OpenMove {
    std::string id;
    std::uint32_t revision = 0;
    bool to = false;
  };
  std::vector<OpenMove> open_moves;
  /// Header slots (default, first, even): whether an earlier section set
  /// the slot, and the part id it last set.
  struct HeaderSlotMemory {
    bool set = false;
    std::uint32_t part = 0;
  };
  HeaderSlotMemory header_inheritance[3] = {};
  // End of the story writers' fields
};

}  // namespace inkwright::docx
