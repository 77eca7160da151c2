// Copy, move and destroy operations of inline objects, drawings, charts,
// controls and equations, compiled once here rather than in every file that
// copies or destroys one.
#include <doc/out_of_line.h>
#include <doc/chart.h>
#include <doc/content_control.h>
#include <doc/controls.h>
#include <doc/drawing.h>
#include <doc/inline_object.h>
#include <doc/math.h>

namespace inkwright::doc {

INKWRIGHT_RECORD_COPY_DEFINE(InlineObject);
INKWRIGHT_RECORD_DEFINE(Float);
INKWRIGHT_RECORD_DEFINE(Graphic);
INKWRIGHT_RECORD_DEFINE(ShapeExtra);
INKWRIGHT_RECORD_DEFINE(ChartSpec);
INKWRIGHT_RECORD_DEFINE(ContentControl);
INKWRIGHT_RECORD_DEFINE(Math);
INKWRIGHT_RECORD_COPY_DEFINE(MNode);

// Equality of the self-containing records: defined here so that files which
// never compare objects don't instantiate the variant comparisons.
bool operator==(const InlineObject&, const InlineObject&) = default;
bool operator==(const GroupChild&, const GroupChild&) = default;
bool operator==(const MNode&, const MNode&) = default;

namespace object {
bool operator==(const Group& a, const Group& b) {
  return a.w == b.w && a.h == b.h && a.float_ == b.float_ && a.ch_w == b.ch_w && a.ch_h == b.ch_h &&
         a.children == b.children && a.canvas == b.canvas;
}

INKWRIGHT_RECORD_DEFINE(Image);
INKWRIGHT_RECORD_DEFINE(Graphic);
INKWRIGHT_RECORD_DEFINE(Shape);
INKWRIGHT_RECORD_DEFINE(Group);
}  // namespace object

}  // namespace inkwright::doc
