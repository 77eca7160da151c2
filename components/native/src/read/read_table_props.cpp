// Readers of table, row and cell formatting.
#include "read/read_walk_props.h"

namespace inkwright::native::read {

NATIVE_READ_DEFINE(doc::TableProps)
NATIVE_READ_DEFINE(doc::RowProps)
NATIVE_READ_DEFINE(doc::CellProps)

}  // namespace inkwright::native::read
