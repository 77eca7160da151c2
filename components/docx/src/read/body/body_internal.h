// Routines shared by the body reader's files: field assembly, the inline and
// run readers, the content-control readers and small text helpers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <doc/block.h>
#include <doc/content_control.h>
#include <doc/inline_object.h>

#include "docx/read_body.h"
#include "docx/read_context.h"

namespace inkwright::docx::body {

// ---- Field assembly -------------------------------------------------------
void open_field(StoryReadState& state, const doc::CharProps& props, std::string instr, bool locked, bool dirty,
                std::string form);
void separate_field(StoryReadState& state, ParagraphBuilder& builder);
void end_field(StoryReadState& state, ParagraphBuilder& builder);
void emit_object(StoryReadState& state, ParagraphBuilder& builder, doc::InlineObject object,
                 const doc::CharProps& props);
void emit_text(StoryReadState& state, ParagraphBuilder& builder, std::string_view text,
               const doc::CharProps& props);
void flush_fields_at_paragraph_end(StoryReadState& state, ParagraphBuilder& builder);
/// True while some open field has not reached its result.
[[nodiscard]] bool any_field_in_instruction(const StoryReadState& state);
/// Adds instruction text to the innermost open field.
void add_instruction_text(StoryReadState& state, std::string_view text, std::optional<float> size);
[[nodiscard]] bool field_is_toc_or_addin(std::string_view instr);
/// The link a HYPERLINK instruction names, or none.
[[nodiscard]] std::optional<std::string> hyperlink_field_target(std::string_view instr);

// ---- Inline and run content -------------------------------------------------
struct PendingNoteRef {
  std::uint32_t part = 0;
  doc::NoteKind kind = doc::NoteKind::Footnote;
  std::optional<std::string> custom;
};

void read_inline(ReadContext& ctx, StoryReadState& state, ParagraphBuilder& builder, const XmlElement& element,
                 std::span<const Relationship> rels, const RunContext& run, std::uint32_t depth);
void read_inline_children(ReadContext& ctx, StoryReadState& state, ParagraphBuilder& builder,
                          const XmlElement& element, std::span<const Relationship> rels, const RunContext& run,
                          std::uint32_t depth);
void read_run_child(ReadContext& ctx, StoryReadState& state, ParagraphBuilder& builder, const XmlElement& element,
                    const doc::CharProps& props, std::span<const Relationship> rels,
                    std::optional<PendingNoteRef>& note, std::uint32_t depth);

/// Run properties of a w:rPr (through the wired reader) with the run context's
/// link and revisions.
[[nodiscard]] doc::CharProps run_props_of(ReadContext& ctx, const XmlElement* rpr, const RunContext& run);

// ---- Content controls -------------------------------------------------------
/// The control described by a w:sdtPr (defaults when null).
[[nodiscard]] doc::ContentControl read_sdt_props(ReadContext& ctx, const XmlElement* sdt_pr, bool block);
/// First 1024 characters, control characters as spaces, trimmed.
[[nodiscard]] std::string control_display_text(std::string_view text);
void read_block_content_control(ReadContext& ctx, StoryReadState& state, const XmlElement& sdt,
                                std::span<const Relationship> rels, doc::BlockList& blocks, std::uint32_t depth);

/// The last paragraph of a block list (through trailing tables, 25 levels).
[[nodiscard]] doc::Paragraph* last_paragraph_mut(doc::BlockList& blocks);

[[nodiscard]] std::string trimmed(std::string_view text);
/// The first `n` characters (not bytes) of a UTF-8 text.
[[nodiscard]] std::string utf8_prefix(std::string_view text, std::size_t n);

}  // namespace inkwright::docx::body
