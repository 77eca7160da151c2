// Pictures: the pic:pic body with its media relationship.
#include <algorithm>
#include <cmath>

#include <doc/inline_object.h>

#include "docx/xml_writer.h"
#include "write/drawing/drawing_writer.h"
#include "write/package/part_writers.h"
#include "write/write_state.h"

namespace inkwright::docx::drawing {

namespace {

std::string crop_value(float v) {
  if (!std::isfinite(v)) v = 0;
  v = std::clamp(v, 0.0f, 1.0f);
  return std::to_string(static_cast<long long>(std::floor(static_cast<double>(v) * 100000.0 + 0.5)));
}

}  // namespace

void write_picture(WriterState& state, std::string& out, const doc::InlineObject& object, std::string_view file_name,
                   float x, float y, RelationshipList& rels) {
  const auto* image = object.get<doc::InlineObject::Image>();
  if (image == nullptr) return;
  const std::string id = add_relationship(rels, office_rel_type("image"), "media/" + std::string(file_name));
  state.referenced_media.insert(image->media);
  const doc::Float& f = image->float_;
  out += "<pic:pic><pic:nvPicPr>";
  write_nv_props(out, "pic:cNvPr", "0", file_name, image->alt, f);
  out += R"(<pic:cNvPicPr><a:picLocks noChangeAspect="1" noChangeArrowheads="1"/></pic:cNvPicPr></pic:nvPicPr>)";
  out += "<pic:blipFill>";
  xml_write_empty(out, "a:blip", {{"r:embed", id}});
  if (std::any_of(image->crop.begin(), image->crop.end(), [](float v) { return v > 0; })) {
    xml_write_empty(out, "a:srcRect",
                    {{"l", crop_value(image->crop[0])},
                     {"t", crop_value(image->crop[1])},
                     {"r", crop_value(image->crop[2])},
                     {"b", crop_value(image->crop[3])}});
  }
  out += R"(<a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr bwMode="auto">)";
  write_xfrm(out, x, y, image->w, image->h, f.rot, f.flip_h, f.flip_v);
  out += R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>)";
}

}  // namespace inkwright::docx::drawing
