// Copy, move and destroy operations of the large model records, compiled once
// here rather than in every file that copies or destroys one.
#include <doc/out_of_line.h>
#include <doc/block.h>
#include <doc/char_props.h>
#include <doc/chart.h>
#include <doc/content_control.h>
#include <doc/controls.h>
#include <doc/doc_records.h>
#include <doc/document.h>
#include <doc/drawing.h>
#include <doc/effective_format.h>
#include <doc/fields.h>
#include <doc/fragments.h>
#include <doc/inline_object.h>
#include <doc/list_labels.h>
#include <doc/math.h>
#include <doc/numbering.h>
#include <doc/para_props.h>
#include <doc/paragraph.h>
#include <doc/perm_bookmarks.h>
#include <doc/section_props.h>
#include <doc/sort_keys.h>
#include <doc/style_resolution.h>
#include <doc/style_sheet.h>
#include <doc/table.h>
#include <doc/table_props.h>
#include <doc/text_effects.h>

namespace inkwright::doc {

INKWRIGHT_RECORD_COPY_DEFINE(Block);
INKWRIGHT_RECORD_DEFINE(CharProps);
INKWRIGHT_RECORD_DEFINE(ChartSpec);
INKWRIGHT_RECORD_DEFINE(ContentControl);
INKWRIGHT_RECORD_DEFINE(CoreProps);
INKWRIGHT_RECORD_DEFINE(Source);
INKWRIGHT_RECORD_DEFINE(BuildingBlock);
INKWRIGHT_RECORD_DEFINE(NoteSeparators);
INKWRIGHT_RECORD_DEFINE(Settings);
INKWRIGHT_RECORD_DEFINE(TextBody);
INKWRIGHT_RECORD_DEFINE(Document);
INKWRIGHT_RECORD_DEFINE(Float);
INKWRIGHT_RECORD_DEFINE(Graphic);
INKWRIGHT_RECORD_DEFINE(ShapeExtra);
INKWRIGHT_RECORD_DEFINE(EffectiveCharFormat);
INKWRIGHT_RECORD_DEFINE(EffectiveParaFormat);
INKWRIGHT_RECORD_DEFINE(BlockFragment);
INKWRIGHT_RECORD_COPY_DEFINE(InlineObject);
INKWRIGHT_RECORD_DEFINE(ListCounters);
INKWRIGHT_RECORD_COPY_DEFINE(MNode);
INKWRIGHT_RECORD_DEFINE(Math);
INKWRIGHT_RECORD_DEFINE(Level);
INKWRIGHT_RECORD_DEFINE(AbstractNum);
INKWRIGHT_RECORD_DEFINE(Numbering);
INKWRIGHT_RECORD_DEFINE(ParaProps);
INKWRIGHT_RECORD_DEFINE(Paragraph);
INKWRIGHT_RECORD_DEFINE(SectionProps);
INKWRIGHT_RECORD_DEFINE(SortKey);
INKWRIGHT_RECORD_DEFINE(EffectiveTableStyle);
INKWRIGHT_RECORD_DEFINE(PartFormat);
INKWRIGHT_RECORD_DEFINE(TableStyleParts);
INKWRIGHT_RECORD_DEFINE(Style);
INKWRIGHT_RECORD_DEFINE(StyleSheet);
INKWRIGHT_RECORD_DEFINE(Cell);
INKWRIGHT_RECORD_DEFINE(Row);
INKWRIGHT_RECORD_DEFINE(Table);
INKWRIGHT_RECORD_DEFINE(TableProps);
INKWRIGHT_RECORD_DEFINE(RowProps);
INKWRIGHT_RECORD_DEFINE(CellProps);

namespace object {
INKWRIGHT_RECORD_DEFINE(Image);
INKWRIGHT_RECORD_DEFINE(Graphic);
INKWRIGHT_RECORD_DEFINE(Shape);
INKWRIGHT_RECORD_DEFINE(Group);
}  // namespace object

}  // namespace inkwright::doc
