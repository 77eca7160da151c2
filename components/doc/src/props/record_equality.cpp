// Model equality of the records with field lists, compiled once here rather
// than in every file that includes their headers.
#include "doc/char_props.h"
#include "doc/effective_format.h"
#include "doc/freeform.h"
#include "doc/numbering.h"
#include "doc/para_props.h"
#include "doc/section_props.h"
#include "doc/style_sheet.h"
#include "doc/table_props.h"
#include "doc/text_effects.h"

namespace inkwright::doc {

bool operator==(const Border& a, const Border& b) { return value_eq(a, b); }
bool operator==(const CharProps& a, const CharProps& b) { return value_eq(a, b); }
bool operator==(const EffectiveCharFormat& a, const EffectiveCharFormat& b) { return value_eq(a, b); }
bool operator==(const EffectiveParaFormat& a, const EffectiveParaFormat& b) { return value_eq(a, b); }
bool operator==(const FreePath& a, const FreePath& b) { return value_eq(a, b); }
bool operator==(const Freeform& a, const Freeform& b) { return value_eq(a, b); }
bool operator==(const Level& a, const Level& b) { return value_eq(a, b); }
bool operator==(const AbstractNum& a, const AbstractNum& b) { return value_eq(a, b); }
bool operator==(const Num& a, const Num& b) { return value_eq(a, b); }
bool operator==(const Numbering& a, const Numbering& b) { return value_eq(a, b); }
bool operator==(const LineSpacing& a, const LineSpacing& b) { return value_eq(a, b); }
bool operator==(const TabStop& a, const TabStop& b) { return value_eq(a, b); }
bool operator==(const Borders& a, const Borders& b) { return value_eq(a, b); }
bool operator==(const TextFrame& a, const TextFrame& b) { return value_eq(a, b); }
bool operator==(const ParaProps& a, const ParaProps& b) { return value_eq(a, b); }
bool operator==(const Columns& a, const Columns& b) { return value_eq(a, b); }
bool operator==(const LineNumbering& a, const LineNumbering& b) { return value_eq(a, b); }
bool operator==(const DocGrid& a, const DocGrid& b) { return value_eq(a, b); }
bool operator==(const SectionProps& a, const SectionProps& b) { return value_eq(a, b); }
bool operator==(const PartFormat& a, const PartFormat& b) { return value_eq(a, b); }
bool operator==(const TableStyleParts& a, const TableStyleParts& b) { return value_eq(a, b); }
bool operator==(const Style& a, const Style& b) { return value_eq(a, b); }
bool operator==(const StyleSheet& a, const StyleSheet& b) { return value_eq(a, b); }
bool operator==(const TableFloat& a, const TableFloat& b) { return value_eq(a, b); }
bool operator==(const TableProps& a, const TableProps& b) { return value_eq(a, b); }
bool operator==(const RowProps& a, const RowProps& b) { return value_eq(a, b); }
bool operator==(const CellProps& a, const CellProps& b) { return value_eq(a, b); }
bool operator==(const GradStop& a, const GradStop& b) { return value_eq(a, b); }
bool operator==(const TextFillSolid& a, const TextFillSolid& b) { return value_eq(a, b); }
bool operator==(const TextFillGradient& a, const TextFillGradient& b) { return value_eq(a, b); }
bool operator==(const TextOutline& a, const TextOutline& b) { return value_eq(a, b); }
bool operator==(const Shadow& a, const Shadow& b) { return value_eq(a, b); }
bool operator==(const Glow& a, const Glow& b) { return value_eq(a, b); }
bool operator==(const Reflection& a, const Reflection& b) { return value_eq(a, b); }
bool operator==(const TextEffects& a, const TextEffects& b) { return value_eq(a, b); }

}  // namespace inkwright::doc
