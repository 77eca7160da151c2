// Copy, move and destroy operations of document-level records, lists and sort
// keys, compiled once here rather than in every file that copies or destroys
// one.
#include <doc/out_of_line.h>
#include <doc/controls.h>
#include <doc/doc_records.h>
#include <doc/fields.h>
#include <doc/list_labels.h>
#include <doc/perm_bookmarks.h>
#include <doc/sort_keys.h>

namespace inkwright::doc {

INKWRIGHT_RECORD_DEFINE(CoreProps);
INKWRIGHT_RECORD_DEFINE(Source);
INKWRIGHT_RECORD_DEFINE(BuildingBlock);
INKWRIGHT_RECORD_DEFINE(NoteSeparators);
INKWRIGHT_RECORD_DEFINE(Settings);
INKWRIGHT_RECORD_DEFINE(ListCounters);
INKWRIGHT_RECORD_DEFINE(SortKey);

}  // namespace inkwright::doc
