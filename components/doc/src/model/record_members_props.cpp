// Copy, move and destroy operations of the property records and styles,
// compiled once here rather than in every file that copies or destroys one.
#include <doc/out_of_line.h>
#include <doc/char_props.h>
#include <doc/effective_format.h>
#include <doc/numbering.h>
#include <doc/para_props.h>
#include <doc/section_props.h>
#include <doc/style_resolution.h>
#include <doc/style_sheet.h>
#include <doc/table_props.h>
#include <doc/text_effects.h>

namespace inkwright::doc {

INKWRIGHT_RECORD_DEFINE(CharProps);
INKWRIGHT_RECORD_DEFINE(ParaProps);
INKWRIGHT_RECORD_DEFINE(SectionProps);
INKWRIGHT_RECORD_DEFINE(TableProps);
INKWRIGHT_RECORD_DEFINE(RowProps);
INKWRIGHT_RECORD_DEFINE(CellProps);
INKWRIGHT_RECORD_DEFINE(TableStyleParts);
INKWRIGHT_RECORD_DEFINE(Style);
INKWRIGHT_RECORD_DEFINE(StyleSheet);
INKWRIGHT_RECORD_DEFINE(PartFormat);
INKWRIGHT_RECORD_DEFINE(Numbering);
INKWRIGHT_RECORD_DEFINE(Level);
INKWRIGHT_RECORD_DEFINE(AbstractNum);
INKWRIGHT_RECORD_DEFINE(EffectiveParaFormat);
INKWRIGHT_RECORD_DEFINE(EffectiveCharFormat);
INKWRIGHT_RECORD_DEFINE(EffectiveTableStyle);

}  // namespace inkwright::doc
