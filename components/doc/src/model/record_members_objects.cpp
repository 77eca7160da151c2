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

namespace object {
INKWRIGHT_RECORD_DEFINE(Image);
INKWRIGHT_RECORD_DEFINE(Graphic);
INKWRIGHT_RECORD_DEFINE(Shape);
INKWRIGHT_RECORD_DEFINE(Group);
}  // namespace object

}  // namespace inkwright::doc
