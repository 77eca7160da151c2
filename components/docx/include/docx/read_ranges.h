// The repair of bookmark, comment and permission ranges that a read left
// unbalanced.
#pragma once

#include <doc/document.h>

#include "docx/read_context.h"

namespace inkwright::docx {

/// Balances the range markers of every story (body, then parts by id): a
/// start that no end follows in its story gets one, taken from an end of the
/// same range that stands before the start when there is one. The new end is
/// placed at the position `ends` gives for the range when that lies in the
/// same story after the start, else at the end of the story. Ends without a
/// start stay: a comment anchored at one point has only an end.
void fix_up_ranges(doc::Document& doc, const RangeEndPositions& ends);

}  // namespace inkwright::docx
