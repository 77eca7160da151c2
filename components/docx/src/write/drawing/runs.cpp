// The drawing runs: pictures, shapes, groups and canvases, and kept drawings
// (charts, diagrams, ink) in a w:r of the paragraph.
#include <doc/inline_object.h>

#include "docx/package.h"
#include "docx/xml_writer.h"
#include "write/drawing/drawing_writer.h"
#include "write/package/part_writers.h"
#include "write/story/story_writer.h"
#include "write/write_state.h"

namespace inkwright::docx::drawing {

namespace {

constexpr std::string_view kPictureUri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr std::string_view kShapeUri = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
constexpr std::string_view kGroupUri = "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup";
constexpr std::string_view kCanvasUri = "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas";
constexpr std::size_t kMaxMembers = 1000;
constexpr std::string_view kLogStory = "inkwright_docx::write::story";

/// Rewrites the outermost transforms of kept member markup to the member's
/// place in its group.
void reposition_kept_xfrm(XmlElement& element, const Placement& p, const doc::Float& f, std::size_t depth) {
  if (depth > 256) return;
  if (element.name == "a:xfrm" || element.name == "w14:xfrm") {
    element.attrs = xfrm_rot_flip_attrs(f.rot, f.flip_h, f.flip_v);
    element.children.clear();
    XmlElement off;
    off.name = "a:off";
    off.attrs = {{"x", emu(p.x, -14400, 14400)}, {"y", emu(p.y, -14400, 14400)}};
    XmlElement ext;
    ext.name = "a:ext";
    ext.attrs = {{"cx", emu(p.w, 0, 14400)}, {"cy", emu(p.h, 0, 14400)}};
    element.children.emplace_back(std::move(off));
    element.children.emplace_back(std::move(ext));
    return;
  }
  for (XmlNode& child : element.children) {
    if (XmlElement* e = child.element()) reposition_kept_xfrm(*e, p, f, depth + 1);
  }
}

template <typename Content>
void object_run(WriterState& state, std::string& out, const doc::CharProps& props, Content&& content) {
  open_revision_wrappers(state, out, props);
  out += "<w:r>";
  write_rpr_tracked(state, out, props);
  content();
  out += "</w:r>";
  close_revision_wrappers(state, out, props);
}

void open_graphic(std::string& out, std::string_view uri) {
  out += "<wp:cNvGraphicFramePr/><a:graphic>";
  xml_write_start(out, "a:graphicData", {{"uri", uri}});
}

void close_graphic(std::string& out, const doc::Float& f) {
  out += "</a:graphicData></a:graphic>";
  close_drawing_head(out, f);
  out += "</w:drawing>";
}

const std::string* media_file(const WriterState& state, const std::string& key) {
  const auto it = state.media_names.find(key);
  return it == state.media_names.end() ? nullptr : &it->second;
}

void write_members(WriterState& state, std::string& out, const doc::object::Group& group, RelationshipList& rels,
                   std::uint32_t depth) {
  std::size_t seen = 0;
  for (const doc::GroupChild& child : group.children) {
    if (seen++ >= kMaxMembers) break;
    if (const auto* shape = child.obj.get<doc::InlineObject::Shape>()) {
      write_shape(state, out, child.obj, shape_drawing_id(state, shape->extra.id), child.x, child.y, rels, depth);
    } else if (const auto* image = child.obj.get<doc::InlineObject::Image>()) {
      if (const std::string* file = media_file(state, image->media)) {
        write_picture(state, out, child.obj, *file, child.x, child.y, rels);
      }
    } else if (const auto* graphic = child.obj.get<doc::InlineObject::Graphic>()) {
      if (!graphic->graphic || graphic->graphic->kind != doc::GraphicKind::Ink || !graphic->graphic->source) continue;
      const Placement placement{nullptr, child.x, child.y, graphic->w, graphic->h, graphic->alt};
      if (auto element = write_embedded_object(state, *graphic->graphic->source, rels, placement)) {
        reposition_kept_xfrm(*element, placement, graphic->float_, 0);
        xml_write_element(*element, out);
      }
    }
  }
}

}  // namespace

bool ink_markup_standalone(std::string_view markup) {
  auto parsed = xml_parse(markup);
  if (!parsed) return false;
  const XmlElement& root = *parsed;
  if (root.name == "w:contentPart" || root.name == "a:graphic") return true;
  if (root.name != "mc:AlternateContent") return false;
  const XmlElement* choice = xml_child(root, "mc:Choice");
  const XmlElement* drawing = choice ? xml_child(*choice, "w:drawing") : nullptr;
  return drawing != nullptr && xml_find_descendant(*drawing, "a:graphic") != nullptr;
}

void write_picture_run(WriterState& state, std::string& out, const doc::InlineObject& object,
                       const doc::CharProps& props, RelationshipList& rels) {
  const auto& image = *object.get<doc::InlineObject::Image>();
  if (image.ole) {
    const Placement placement{&image.float_, 0, 0, image.w, image.h, image.alt};
    if (auto element = write_embedded_object(state, *image.ole, rels, placement)) {
      object_run(state, out, props, [&] { xml_write_element(*element, out); });
      return;
    }
  }
  const std::string* file = media_file(state, image.media);
  if (file == nullptr) return;
  object_run(state, out, props, [&] {
    out += "<w:drawing>";
    const std::string id = next_drawing_id(state);
    write_drawing_head(state, out, image.float_, image.w, image.h, id, "Picture " + id, image.alt);
    open_graphic(out, kPictureUri);
    write_picture(state, out, object, *file, 0, 0, rels);
    close_graphic(out, image.float_);
  });
}

void write_shape_run(WriterState& state, std::string& out, const doc::InlineObject& object,
                     const doc::CharProps& props, RelationshipList& rels, std::uint32_t depth) {
  const auto& shape = *object.get<doc::InlineObject::Shape>();
  object_run(state, out, props, [&] {
    out += "<w:drawing>";
    const std::string id = shape_drawing_id(state, shape.extra.id);
    doc::Float head = shape.float_;
    write_drawing_head(state, out, head, shape.w, shape.h, id, shape_display_name(shape, id), shape.float_.alt.text);
    open_graphic(out, kShapeUri);
    write_shape(state, out, object, std::nullopt, 0, 0, rels, depth);
    close_graphic(out, shape.float_);
  });
}

void write_group_run(WriterState& state, std::string& out, const doc::InlineObject& object,
                     const doc::CharProps& props, RelationshipList& rels, std::uint32_t depth) {
  const auto& group = *object.get<doc::InlineObject::Group>();
  const doc::Float& f = group.float_;
  object_run(state, out, props, [&] {
    out += "<w:drawing>";
    const std::string id = next_drawing_id(state);
    write_drawing_head(state, out, f, group.w, group.h, id, (group.canvas ? "Canvas " : "Group ") + id,
                       f.alt.text);
    if (!group.canvas) {
      open_graphic(out, kGroupUri);
      out += "<wpg:wgp><wpg:cNvGrpSpPr/><wpg:grpSpPr>";
      xml_write_start(out, "a:xfrm", std::span<const XmlAttr>(xfrm_rot_flip_attrs(f.rot, f.flip_h, f.flip_v)));
      out += R"(<a:off x="0" y="0"/>)";
      xml_write_empty(out, "a:ext", {{"cx", emu(group.w, 0, 14400)}, {"cy", emu(group.h, 0, 14400)}});
      out += R"(<a:chOff x="0" y="0"/>)";
      xml_write_empty(out, "a:chExt", {{"cx", emu(group.ch_w, 0, 14400)}, {"cy", emu(group.ch_h, 0, 14400)}});
      out += "</a:xfrm></wpg:grpSpPr>";
      write_members(state, out, group, rels, depth);
      out += "</wpg:wgp>";
    } else {
      const doc::CanvasStyle& canvas = *group.canvas;
      open_graphic(out, kCanvasUri);
      out += "<wpc:wpc><wpc:bg>";
      write_fill(out, canvas.fill);
      out += "</wpc:bg><wpc:whole>";
      if (canvas.stroke) {
        xml_write_start(out, "a:ln", {{"w", emu(canvas.stroke_width, 0, 100)}});
        write_fill(out, doc::Fill{doc::SolidFill{*canvas.stroke, 0}});
      } else {
        out += "<a:ln><a:noFill/>";
      }
      out += "</a:ln></wpc:whole>";
      write_members(state, out, group, rels, depth);
      if (normal_rotation(f.rot) != 0 || f.flip_h || f.flip_v) {
        out += R"(<wpc:extLst><a:ext uri="urn:quillet:canvas-xfrm">)";
        xml_write_empty(out, "a:xfrm", std::span<const XmlAttr>(xfrm_rot_flip_attrs(f.rot, f.flip_h, f.flip_v)));
        out += "</a:ext></wpc:extLst>";
      }
      out += "</wpc:wpc>";
    }
    close_graphic(out, f);
  });
}

void write_graphic_run(WriterState& state, std::string& out, const doc::InlineObject& object,
                       const doc::CharProps& props, RelationshipList& rels) {
  const auto& o = *object.get<doc::InlineObject::Graphic>();
  if (!o.graphic || !o.graphic->source) return;
  const doc::Graphic& g = *o.graphic;
  const bool ink = g.kind == doc::GraphicKind::Ink;
  if (ink && !ink_markup_standalone(g.source->xml)) {
    docx_warn(kLogStory, "docx: group-member ink outside its group can't be written; it is left out");
    return;
  }
  const Placement placement{ink ? &o.float_ : nullptr, 0, 0, o.w, o.h, o.alt};
  auto element = write_embedded_object(state, *g.source, rels, placement);
  if (!element) return;
  static constexpr std::string_view kNames[] = {"Chart ", "Diagram ", "Ink "};
  const std::string_view base = kNames[static_cast<std::size_t>(g.kind) % 3];
  if (element->name == "w:contentPart") {
    object_run(state, out, props, [&] { xml_write_element(*element, out); });
    return;
  }
  const XmlElement* graphic = &*element;
  const XmlElement* fallback = nullptr;
  const XmlElement* fallback_graphic = nullptr;
  std::string requires_value;
  if (element->name == "mc:AlternateContent") {
    const XmlElement* choice = xml_child(*element, "mc:Choice");
    graphic = choice ? xml_find_descendant(*choice, "a:graphic") : nullptr;
    if (graphic == nullptr) return;
    requires_value = std::string(xml_attr(*choice, "Requires").value_or(""));
    fallback = xml_child(*element, "mc:Fallback");
    if (fallback != nullptr && !ink) fallback_graphic = xml_find_descendant(*fallback, "a:graphic");
  }
  object_run(state, out, props, [&] {
    const std::string id = next_drawing_id(state);
    const std::string name = std::string(base) + id;
    if (fallback == nullptr) {
      write_drawing(state, out, o.float_, o.w, o.h, id, name, o.alt, *graphic);
      return;
    }
    out += "<mc:AlternateContent>";
    xml_write_start(out, "mc:Choice", {{"Requires", ink ? std::string_view("wpi") : std::string_view(requires_value)}});
    const std::uint32_t height = state.relativeHeightCounter;
    write_drawing(state, out, o.float_, o.w, o.h, id, name, o.alt, *graphic);
    out += "</mc:Choice>";
    if (fallback_graphic != nullptr) {
      state.relativeHeightCounter = height;
      out += "<mc:Fallback>";
      write_drawing(state, out, o.float_, o.w, o.h, id, name, o.alt, *fallback_graphic);
      out += "</mc:Fallback>";
    } else {
      xml_write_element(*fallback, out);
    }
    out += "</mc:AlternateContent>";
  });
}

}  // namespace inkwright::docx::drawing
