// Routines of the reader entry shared between its files.
#pragma once

#include <span>

#include "docx/read_context.h"

namespace inkwright::docx {

/// Reads the comments part and its extension parts into the document.
void read_comments(ReadContext& ctx, std::span<const Relationship> doc_rels);
/// Pairs move names, links text-box chains.
void finish_moves(ReadContext& ctx);
void link_text_box_chains(ReadContext& ctx);

}  // namespace inkwright::docx
