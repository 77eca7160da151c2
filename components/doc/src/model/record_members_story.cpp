// Copy, move and destroy operations of stories, blocks, paragraphs and tables,
// compiled once here rather than in every file that copies or destroys one.
#include <doc/out_of_line.h>
#include <doc/block.h>
#include <doc/document.h>
#include <doc/fragments.h>
#include <doc/paragraph.h>
#include <doc/table.h>

namespace inkwright::doc {

INKWRIGHT_RECORD_COPY_DEFINE(Block);
INKWRIGHT_RECORD_DEFINE(Paragraph);
INKWRIGHT_RECORD_DEFINE(Table);
INKWRIGHT_RECORD_DEFINE(Row);
INKWRIGHT_RECORD_DEFINE(Cell);
INKWRIGHT_RECORD_DEFINE(Document);
INKWRIGHT_RECORD_DEFINE(TextBody);
INKWRIGHT_RECORD_DEFINE(BlockFragment);

}  // namespace inkwright::doc
