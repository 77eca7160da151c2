// Routines of the reader entry shared between its files.
#pragma once

#include <span>
#include <string_view>

#include "docx/read_context.h"

namespace inkwright::docx {

/// Reads the comments part and its extension parts into the document.
void read_comments(ReadContext& ctx, std::span<const Relationship> doc_rels);
/// Keeps the settings part's bytes under "inkwright:settings.orig" when it
/// holds options the settings writer cannot produce again.
void keep_unmodelled_settings(ReadContext& ctx, std::string_view settings_part);
/// Pairs move names, links text-box chains.
void finish_moves(ReadContext& ctx);
void link_text_box_chains(ReadContext& ctx);

}  // namespace inkwright::docx
