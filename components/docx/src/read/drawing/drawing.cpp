// The DrawingML objects of a run: placement and size of a "w:drawing", and the
// pictures, shapes with their text boxes, groups, canvases, charts, diagrams
// and ink it may hold.
#include <algorithm>
#include <cmath>
#include <limits>

#include <doc/document.h>

#include "docx/content_types.h"
#include "docx/ooxml_values.h"
#include "docx/passthrough.h"
#include "docx/read_body.h"
#include "docx/read_drawing.h"
#include "docx/short_texts.h"
#include "docx/xml_writer.h"
#include "drawing_internal.h"

namespace inkwright::docx::drawing {

std::optional<std::uint32_t> parse_u32(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(v);
}

std::optional<std::string> media_key_for_rel(ReadContext& ctx, std::span<const Relationship> rels,
                                             std::string_view id) {
  return load_picture_by_rel(ctx, rels, id);
}

doc::Shared<doc::Embedded> capture_embedded(ReadContext& ctx, const XmlElement& element,
                                            std::span<const Relationship> rels,
                                            std::span<const std::string> extra_ids) {
  auto short_kind = [](std::string_view type) {
    if (auto slash = type.rfind('/'); slash != std::string_view::npos) type.remove_prefix(slash + 1);
    return std::string(type);
  };
  // Carries a part and what it reaches; true when the part is kept now.
  auto carry = [&](const Relationship& rel) {
    if (rel.external) return true;
    if (!ctx.package) return false;
    keep_part_tree(ctx, rel.target);
    return ctx.kept_parts.contains(rel.target);
  };
  std::vector<std::string> ids;
  if (!list_rel_refs(element, ids)) return {};
  doc::Embedded e;
  for (const std::string& id : ids) {
    auto rel = find_relationship(rels, id);
    if (!rel || !carry(*rel)) return {};
    e.refs.push_back(doc::EmbeddedRef{rel->id, short_kind(rel->rel_type), rel->target, rel->external});
  }
  for (const std::string& id : extra_ids) {
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
    auto rel = find_relationship(rels, id);
    if (!rel || rel->external || !carry(*rel)) continue;
    e.refs.push_back(doc::EmbeddedRef{rel->id, short_kind(rel->rel_type), rel->target, rel->external});
  }
  auto xml = xml_fragment_with_namespaces(element);
  if (!xml || xml->empty()) return {};
  e.xml = std::move(*xml);
  return doc::Shared<doc::Embedded>(std::move(e));
}

std::uint32_t read_textbox_story(ReadContext& ctx, std::uint64_t nesting, const XmlElement& content,
                                 std::span<const Relationship> rels) {
  StoryReadState state;
  state.nesting = nesting + 1;
  doc::BlockList blocks;
  read_story_blocks(ctx, state, content, rels, blocks, 0);
  flush_pending_markers(state, blocks);
  return doc::add_part_id(ctx.doc, doc::PartKind::TextBox, std::move(blocks));
}

}  // namespace inkwright::docx::drawing

namespace inkwright::docx {
namespace {

using namespace drawing;

constexpr std::size_t kMaxGroupMembers = 1000;
constexpr std::uint32_t kMaxGroupDepth = 8;
constexpr std::size_t kMaxAltText = 10000;

std::optional<float> emu_attr(const XmlElement& e, std::string_view name) {
  auto v = xml_attr(e, name);
  return v ? parse_length_pt(*v, 12700.0f) : std::nullopt;
}

/// What a "docPr" (or "cNvPr") gives: the alternative text and its record.
struct NonVisual {
  std::string alt;
  doc::AltText record;
  bool hidden = false;
};

std::string utf8_cut(std::string_view text, std::size_t chars) { return text_first_chars(text, chars); }

bool hidden_value(std::optional<std::string_view> v) {
  if (!v) return false;
  if (v->size() == 5) return *v != "false";
  if (v->size() == 3) return *v != "off";
  if (v->size() == 1) return *v != "0";
  return true;
}

NonVisual read_non_visual(const XmlElement* pr) {
  NonVisual nv;
  if (!pr) return nv;
  std::string_view descr = xml_attr(*pr, "descr").value_or("");
  std::string_view title = xml_attr(*pr, "title").value_or("");
  nv.alt = utf8_cut(descr.empty() ? title : descr, kMaxAltText);
  nv.record.title = utf8_cut(title, kMaxAltText);
  // The decorative mark lives in an extension list of the non-visual element.
  if (const XmlElement* dec = xml_find_descendant(*pr, "adec:decorative")) {
    std::string_view v = xml_attr(*dec, "val").value_or("0");
    nv.record.decorative = v == "1" || v == "true";
  }
  nv.hidden = hidden_value(xml_attr(*pr, "hidden"));
  return nv;
}

doc::Float member_float(const NonVisual& nv) {
  doc::Float f;
  f.alt = nv.record;
  f.hidden = nv.hidden;
  return f;
}

/// Takes off the part of the effect extent that only a rotation's larger
/// bounding box causes; the model keeps the effects alone.
void compensate_rotation(doc::Float& f, float w, float h) {
  f.rot = normalize_rotation(f.rot);
  const double angle = static_cast<double>(f.rot) * 0.017453292;
  const double cw = std::clamp(std::isfinite(w) ? static_cast<double>(w) : 0.0, 0.0, 4000.0);
  const double ch = std::clamp(std::isfinite(h) ? static_cast<double>(h) : 0.0, 0.0, 4000.0);
  const double s = std::abs(std::sin(angle));
  const double c = std::abs(std::cos(angle));
  const double gh = (cw * c + ch * s - cw) / 2.0;
  const double gv = (cw * s + ch * c - ch) / 2.0;
  const double growth[4] = {gh, gv, gh, gv};
  for (std::size_t i = 0; i < 4; ++i) {
    if (f.effect[i] == 0.0f) continue;
    f.effect[i] = static_cast<float>(std::clamp(static_cast<double>(f.effect[i]) - growth[i], 0.0, 1584.0));
  }
}

doc::Float* float_of(doc::InlineObject& obj) {
  if (auto* i = obj.get<doc::InlineObject::Image>()) return &i->float_;
  if (auto* g = obj.get<doc::InlineObject::Graphic>()) return &g->float_;
  if (auto* s = obj.get<doc::InlineObject::Shape>()) return &s->float_;
  if (auto* g = obj.get<doc::InlineObject::Group>()) return &g->float_;
  return nullptr;
}

std::pair<float, float> object_size(const doc::InlineObject& obj) {
  if (auto* i = obj.get<doc::InlineObject::Image>()) return {i->w, i->h};
  if (auto* g = obj.get<doc::InlineObject::Graphic>()) return {g->w, g->h};
  if (auto* s = obj.get<doc::InlineObject::Shape>()) return {s->w, s->h};
  if (auto* g = obj.get<doc::InlineObject::Group>()) return {g->w, g->h};
  return {0, 0};
}

// ---- Pictures -------------------------------------------------------------

std::optional<doc::InlineObject> read_picture(ReadContext& ctx, const XmlElement& element,
                                              std::span<const Relationship> rels, float w, float h,
                                              const std::string& alt, doc::Float placement) {
  const XmlElement* blip = xml_find_descendant(element, "a:blip");
  if (!blip) return std::nullopt;
  const XmlElement* sp_pr = element.name == "pic:spPr" ? &element : xml_find_descendant(element, "pic:spPr");
  XfrmRotation rot = read_xfrm_rotation(sp_pr);
  placement.rot = rot.rot;
  placement.flip_h = rot.flip_h;
  placement.flip_v = rot.flip_v;
  auto id = xml_attr(*blip, "r:embed");
  if (!id) return std::nullopt;
  auto media = media_key_for_rel(ctx, rels, *id);
  if (!media) return std::nullopt;
  doc::InlineObject::Image image;
  image.media = std::move(*media);
  image.w = w;
  image.h = h;
  image.alt = alt;
  image.float_ = std::move(placement);
  if (const XmlElement* src = xml_find_descendant(element, "a:srcRect")) {
    constexpr std::array<std::string_view, 4> kSides = {"l", "t", "r", "b"};
    for (std::size_t i = 0; i < 4; ++i) {
      auto v = parse_ooxml_int(xml_attr(*src, kSides[i]).value_or(""));
      image.crop[i] = v ? static_cast<float>(std::clamp<std::int64_t>(*v, 0, 100000)) / 100000.0f : 0.0f;
    }
  }
  return doc::InlineObject{std::move(image)};
}

// ---- Shapes and text boxes --------------------------------------------------

std::uint8_t vert_code(std::string_view v) {
  if (v == "vert" || v == "eaVert" || v == "mongolianVert") return 1;
  if (v == "vert270") return 2;
  if (v == "wordArtVert" || v == "wordArtVertRtl") return 3;
  return 0;
}

void read_body_pr(ReadContext& ctx, const XmlElement* body_pr, const XmlElement* style, std::uint32_t part) {
  auto it = ctx.doc.parts.find(part);
  if (it == ctx.doc.parts.end()) return;
  doc::TextBody& tb = it->second.body;
  if (body_pr) {
    if (auto v = xml_attr(*body_pr, "vert")) tb.vert = vert_code(*v);
    if (auto a = xml_attr(*body_pr, "anchor")) tb.anchor = (*a == "ctr" || *a == "dist") ? 1 : *a == "b" ? 2 : 0;
    // The defaults of a text body: 0.1 inch left and right, 0.05 inch top and bottom.
    constexpr std::array<std::uint32_t, 4> kDefault = {91440, 45720, 91440, 45720};
    constexpr std::array<std::string_view, 4> kNames = {"lIns", "tIns", "rIns", "bIns"};
    std::array<std::uint32_t, 4> inset = kDefault;
    for (std::size_t i = 0; i < 4; ++i) {
      if (auto v = parse_ooxml_int(xml_attr(*body_pr, kNames[i]).value_or("")))
        inset[i] = static_cast<std::uint32_t>(std::clamp<std::int64_t>(*v, 0, 20116800));
    }
    if (inset != kDefault) tb.inset = inset;
    tb.autoFit = xml_child(*body_pr, "a:spAutoFit") != nullptr;
  }
  if (const XmlElement* font_ref = style ? xml_child(*style, "a:fontRef") : nullptr) {
    if (auto c = read_drawing_color(*font_ref, ctx.props.theme_colors)) tb.autoColor = c->rgb;
  }
}

std::optional<doc::ConnEnd> connector_end(const XmlElement* e) {
  if (!e) return std::nullopt;
  auto id = parse_ooxml_int(xml_attr(*e, "id").value_or(""));
  if (!id || *id <= 0) return std::nullopt;
  auto site = parse_ooxml_int(xml_attr(*e, "idx").value_or(""));
  return doc::ConnEnd{static_cast<std::uint32_t>(std::min<std::int64_t>(*id, 4294967295)),
                      static_cast<std::uint32_t>(std::clamp<std::int64_t>(site.value_or(0), 0, 64))};
}

doc::InlineObject read_shape(ReadContext& ctx, std::uint64_t nesting, const XmlElement& wsp,
                             std::span<const Relationship> rels, float w, float h, doc::Float placement,
                             const std::optional<doc::Fill>& group_fill) {
  const XmlElement* sp_pr = xml_child(wsp, "wps:spPr");
  XfrmRotation rot = read_xfrm_rotation(sp_pr);
  placement.rot = rot.rot;
  placement.flip_h = rot.flip_h;
  placement.flip_v = rot.flip_v;
  const XmlElement* prst_geom = sp_pr ? xml_child(*sp_pr, "a:prstGeom") : nullptr;
  std::string_view prst = prst_geom ? xml_attr(*prst_geom, "prst").value_or("rect") : "rect";
  const XmlElement* txbx = xml_child(wsp, "wps:txbx");
  const XmlElement* content = txbx ? xml_child(*txbx, "w:txbxContent") : nullptr;

  doc::InlineObject::Shape shape;
  shape.w = w;
  shape.h = h;
  shape.kind = preset_shape_kind(prst);
  const XmlElement* cnv = xml_child(wsp, "wps:cNvSpPr");
  std::string_view tx_box = cnv ? xml_attr(*cnv, "txBox").value_or("") : "";
  if (tx_box == "true" || tx_box == "1" || (shape.kind == doc::ShapeKind::Rectangle && content))
    shape.kind = doc::ShapeKind::TextBox;

  const XmlElement* style = xml_child(wsp, "wps:style");
  ShapeFillAndLine fl = read_shape_fill_and_line(sp_pr, style, ctx.props.theme_colors, group_fill,
                                                 {ctx.props.theme_fill_styles, ctx.props.theme_line_styles});
  const bool is_line = shape.kind == doc::ShapeKind::Line || shape.kind == doc::ShapeKind::StraightConnector ||
                       shape.kind == doc::ShapeKind::ElbowConnector || shape.kind == doc::ShapeKind::CurvedConnector;
  if (!is_line) shape.fill = fl.fill;
  shape.stroke = fl.line.color;
  shape.stroke_width = fl.line.width;
  shape.extra.outline_fill = fl.line.fill;
  if (const XmlElement* fx = sp_pr ? xml_child(*sp_pr, "a:effectLst") : nullptr) shape.effects = read_effect_list(*fx);

  if (content && nesting < kMaxTextBoxNesting) {
    std::uint32_t part = read_textbox_story(ctx, nesting, *content, rels);
    if (part != 0) {
      shape.story = part;
      if (auto id = parse_u32(xml_attr(*txbx, "id").value_or(""))) ctx.text_box_links.emplace_back(*id, 0, part);
    }
  } else if (!content) {
    if (const XmlElement* linked = xml_child(wsp, "wps:linkedTxbx")) {
      auto id = parse_u32(xml_attr(*linked, "id").value_or(""));
      auto seq = parse_u32(xml_attr(*linked, "seq").value_or(""));
      if (id && seq && *seq != 0) {
        std::uint32_t part = doc::add_part_id(ctx.doc, doc::PartKind::TextBox, {});
        if (part != 0) shape.story = part;
        ctx.text_box_links.emplace_back(*id, *seq, part);
      }
    }
  }
  const XmlElement* body_pr = xml_child(wsp, "wps:bodyPr");
  if (shape.story) read_body_pr(ctx, body_pr, style, *shape.story);
  if (const XmlElement* warp = body_pr ? xml_child(*body_pr, "a:prstTxWarp") : nullptr) {
    doc::TextWarp tw;
    tw.preset = utf8_cut(xml_attr(*warp, "prst").value_or(""), 64);
    if (const XmlElement* av = xml_child(*warp, "a:avLst")) {
      for (const XmlElement* gd : xml_child_elements(av->children)) {
        if (gd->name != "a:gd" || tw.adj.size() >= 8) continue;
        std::string_view fmla = xml_attr(*gd, "fmla").value_or("");
        if (!fmla.starts_with("val ")) continue;
        if (auto v = parse_ooxml_int(fmla.substr(4)))
          tw.adj.emplace_back(utf8_cut(xml_attr(*gd, "name").value_or(""), 64), *v);
      }
    }
    shape.extra.warp = std::move(tw);
  }
  const XmlElement* ln = sp_pr ? xml_child(*sp_pr, "a:ln") : nullptr;
  shape.extra.dash = read_line_dash(ln);
  if (ln) {
    auto arrow = [&](std::string_view name) {
      const XmlElement* e = xml_child(*ln, name);
      auto type = e ? xml_attr(*e, "type") : std::nullopt;
      return type && *type != "none";
    };
    shape.extra.arrow_start = arrow("a:headEnd");
    shape.extra.arrow_end = arrow("a:tailEnd");
  }
  if (prst == "roundRect" && prst_geom) {
    if (const XmlElement* av = xml_child(*prst_geom, "a:avLst")) {
      for (const XmlElement* gd : xml_child_elements(av->children)) {
        std::string_view fmla = xml_attr(*gd, "fmla").value_or("");
        if (xml_attr(*gd, "name").value_or("") != "adj" || !fmla.starts_with("val ")) continue;
        if (auto v = parse_ooxml_int(fmla.substr(4)))
          shape.extra.corner = static_cast<std::uint32_t>(std::clamp<std::int64_t>(*v, 0, 50000));
        break;
      }
    }
  }
  if (const XmlElement* cnx = xml_child(wsp, "wps:cNvCnPr")) {
    shape.extra.start = connector_end(xml_child(*cnx, "a:stCxn"));
    shape.extra.end = connector_end(xml_child(*cnx, "a:endCxn"));
  }
  if (sp_pr) {
    if (auto free = custom_geometry_to_freeform(*sp_pr, w, h)) {
      shape.kind = doc::ShapeKind::Freeform;
      free->alpha = line_fill_alpha(ln);
      shape.freeform = doc::Shared<doc::Freeform>(std::move(*free));
    }
  }
  shape.float_ = std::move(placement);
  return doc::InlineObject{std::move(shape)};
}

/// A freehand shape whose drawing is named as ink keeps its pen and order.
void apply_ink_name(doc::InlineObject& obj, const XmlElement* doc_pr) {
  auto* shape = obj.get<doc::InlineObject::Shape>();
  if (!shape || !shape->freeform || !doc_pr) return;
  std::string_view name = xml_attr(*doc_pr, "name").value_or("");
  auto tool = ink_tool_from_name(name);
  if (!tool) return;
  doc::Freeform copy = *shape->freeform;
  copy.ink = tool;
  copy.order = ink_order_from_name(name);
  shape->freeform = doc::Shared<doc::Freeform>(std::move(copy));
}

void set_shape_id(doc::InlineObject& obj, const XmlElement* pr) {
  auto* shape = obj.get<doc::InlineObject::Shape>();
  if (!shape || !pr) return;
  auto id = parse_ooxml_int(xml_attr(*pr, "id").value_or(""));
  if (id && *id > 0) shape->extra.id = static_cast<std::uint32_t>(std::min<std::int64_t>(*id, 4294967295));
}

std::optional<Relationship> typed_rel(std::span<const Relationship> rels, std::string_view id,
                                      std::string_view kind) {
  auto rel = find_relationship(rels, id);
  if (!rel || rel->external) return std::nullopt;
  std::string_view type = rel->rel_type;
  if (auto slash = type.rfind('/'); slash != std::string_view::npos) type.remove_prefix(slash + 1);
  if (type != kind) return std::nullopt;
  return rel;
}

/// An ink content part: a custom XML part of the ink content type.
bool is_ink_part(ReadContext& ctx, const XmlElement& content_part, std::span<const Relationship> rels) {
  auto id = xml_attr(content_part, "r:id");
  auto rel = id ? typed_rel(rels, *id, "customXml") : std::nullopt;
  if (!rel) return false;
  return content_type_of(ctx.types(), rel->target).value_or("") == "application/inkml+xml";
}

/// The chosen choice and the fallback as one element, so the whole
/// alternate content is written back.
doc::Shared<doc::Embedded> capture_alternatives(ReadContext& ctx, const XmlElement& choice,
                                                const XmlElement& fallback, std::span<const Relationship> rels) {
  XmlElement both;
  both.name = "mc:AlternateContent";
  both.children.emplace_back(clone_xml_element(choice));
  both.children.emplace_back(clone_xml_element(fallback));
  return capture_embedded(ctx, both, rels);
}

// ---- Groups and canvases ----------------------------------------------------

struct GroupTransform {
  float off_x = 0, off_y = 0, scale_x = 1, scale_y = 1;
};

struct MemberReader {
  ReadContext& ctx;
  std::uint64_t nesting;
  std::span<const Relationship> rels;
  std::vector<doc::GroupChild>& out;

  void read(const XmlElement& container, const GroupTransform& t, std::uint32_t depth,
            const std::optional<doc::Fill>& group_fill) {
    for (const XmlElement* child : xml_child_elements(container.children)) {
      if (out.size() >= kMaxGroupMembers) return;
      const XmlElement* member = child;
      if (child->name == "mc:AlternateContent") {
        const XmlElement* branch = choose_alternate_content(*child);
        member = nullptr;
        if (branch) {
          auto kids = xml_child_elements(branch->children);
          if (!kids.empty()) member = kids.front();
        }
        if (member && branch->name == "mc:Choice" && member->name == "w14:contentPart") {
          if (read_ink_member(*member, child, t)) continue;
          const XmlElement* fb = xml_child(*child, "mc:Fallback");
          auto kids = fb ? xml_child_elements(fb->children) : std::vector<const XmlElement*>{};
          member = kids.empty() ? nullptr : kids.front();
        }
        if (!member) continue;
      } else if (child->name == "w14:contentPart") {
        read_ink_member(*child, nullptr, t);
        continue;
      }
      read_member(*member, t, depth, group_fill);
    }
  }

  /// An ink drawing among the members, shown by the fallback picture of its
  /// alternate content when there is one; false when it is not ink.
  bool read_ink_member(const XmlElement& part, const XmlElement* alternate, const GroupTransform& t) {
    if (!is_ink_part(ctx, part, rels)) return false;
    auto source = capture_embedded(ctx, part, rels);
    if (!source) return false;
    std::string media;
    if (alternate) {
      const XmlElement* fb = xml_child(*alternate, "mc:Fallback");
      const XmlElement* chosen = choose_alternate_content(*alternate);
      if (fb && chosen && chosen->name == "mc:Choice") {
        if (auto both = capture_alternatives(ctx, *chosen, *fb, rels)) source = std::move(both);
      }
      if (const XmlElement* pic = fb ? xml_child(*fb, "pic:pic") : nullptr) {
        if (auto image = read_picture(ctx, *pic, rels, 0, 0, {}, doc::Float{}))
          media = image->get<doc::InlineObject::Image>()->media;
      }
    }
    const XmlElement* xfrm = xml_child(part, "w14:xfrm");
    XfrmBox box;
    if (xfrm) {
      XmlElement holder;
      holder.children.emplace_back(clone_xml_element(*xfrm));
      holder.children.front().element()->name = "a:xfrm";
      box = read_xfrm_box(&holder);
    }
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    const float w = std::clamp(finite(box.ext_w * t.scale_x), 0.0f, 14400.0f);
    const float h = std::clamp(finite(box.ext_h * t.scale_y), 0.0f, 14400.0f);
    const float x = std::clamp(finite(box.off_x * t.scale_x + t.off_x), -14400.0f, 14400.0f);
    const float y = std::clamp(finite(box.off_y * t.scale_y + t.off_y), -14400.0f, 14400.0f);
    const XmlElement* nv_part = xml_child(part, "w14:nvContentPartPr");
    NonVisual nv = read_non_visual(nv_part ? xml_child(*nv_part, "w14:cNvPr") : nullptr);
    doc::Float f = member_float(nv);
    if (xfrm) {
      XfrmRotation rot = read_xfrm_rotation_of(*xfrm);
      f.rot = rot.rot;
      f.flip_h = rot.flip_h;
      f.flip_v = rot.flip_v;
    }
    doc::Graphic g;
    g.kind = doc::GraphicKind::Ink;
    g.w = w;
    g.h = h;
    g.items.push_back(doc::GraphicImage{doc::Rect{0, 0, w, h}, std::move(media)});
    g.source = std::move(source);
    doc::InlineObject::Graphic obj;
    obj.w = w;
    obj.h = h;
    obj.alt = nv.alt;
    obj.float_ = std::move(f);
    obj.graphic = doc::Shared<doc::Graphic>(std::move(g));
    out.push_back(doc::GroupChild{x, y, doc::InlineObject{std::move(obj)}});
    return true;
  }

  void read_member(const XmlElement& m, const GroupTransform& t, std::uint32_t depth,
                   const std::optional<doc::Fill>& group_fill) {
    const std::string_view n = m.name;
    const XmlElement* props = nullptr;
    if (n == "wps:wsp") {
      props = xml_child(m, "wps:spPr");
    } else if (n == "pic:pic") {
      props = xml_child(m, "pic:spPr");
    } else if (n == "wpg:wgp" || n == "wpg:grpSp") {
      props = xml_child(m, "wpg:grpSpPr");
    } else {
      return;
    }
    const XfrmBox box = read_xfrm_box(props);
    if (n == "wpg:wgp" || n == "wpg:grpSp") {
      if (depth >= kMaxGroupDepth) return;
      float sw = std::max(box.ext_w, 1.0f);
      float sh = std::max(box.ext_h, 1.0f);
      if (box.child_ext && box.child_ext->first > 0 && box.child_ext->second > 0)
        std::tie(sw, sh) = *box.child_ext;
      const float rx = box.ext_w / sw;
      const float ry = box.ext_h / sh;
      const auto coff = box.child_off.value_or(std::pair{0.0f, 0.0f});
      GroupTransform inner;
      inner.off_x = (box.off_x - rx * coff.first) * t.scale_x + t.off_x;
      inner.off_y = (box.off_y - ry * coff.second) * t.scale_y + t.off_y;
      inner.scale_x = rx * t.scale_x;
      inner.scale_y = ry * t.scale_y;
      ShapeFillRead own = read_shape_fill(props, ctx.props.theme_colors, group_fill);
      const std::optional<doc::Fill> fill = own.choice == FillChoice::Unset ? group_fill : own.fill;
      read(m, inner, depth + 1, fill);
      return;
    }
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    const float w = std::clamp(finite(box.ext_w * t.scale_x), 0.0f, 14400.0f);
    const float h = std::clamp(finite(box.ext_h * t.scale_y), 0.0f, 14400.0f);
    const float x = std::clamp(finite(box.off_x * t.scale_x + t.off_x), -14400.0f, 14400.0f);
    const float y = std::clamp(finite(box.off_y * t.scale_y + t.off_y), -14400.0f, 14400.0f);
    const XmlElement* pr = n == "wps:wsp" ? xml_child(m, "wps:cNvPr") : xml_find_descendant(m, "pic:cNvPr");
    NonVisual nv = read_non_visual(pr);
    std::optional<doc::InlineObject> obj;
    if (n == "wps:wsp") {
      obj = read_shape(ctx, nesting, m, rels, w, h, member_float(nv), group_fill);
      set_shape_id(*obj, pr);
    } else {
      obj = read_picture(ctx, m, rels, w, h, nv.alt, member_float(nv));
    }
    if (!obj) return;
    if (!nv.alt.empty()) doc::set_object_alt_text(*obj, nv.alt);
    out.push_back(doc::GroupChild{x, y, std::move(*obj)});
  }
};

std::optional<doc::InlineObject> read_drawing_group(ReadContext& ctx, std::uint64_t nesting, const XmlElement& wgp,
                                                    std::span<const Relationship> rels, float w, float h,
                                                    doc::Float placement) {
  const XmlElement* props = xml_child(wgp, "wpg:grpSpPr");
  XfrmRotation rot = read_xfrm_rotation(props);
  placement.rot = rot.rot;
  placement.flip_h = rot.flip_h;
  placement.flip_v = rot.flip_v;
  const XfrmBox box = read_xfrm_box(props);
  doc::InlineObject::Group group;
  group.ch_w = std::max(w, 1.0f);
  group.ch_h = std::max(h, 1.0f);
  if (box.child_ext && box.child_ext->first > 0 && box.child_ext->second > 0)
    std::tie(group.ch_w, group.ch_h) = *box.child_ext;
  std::optional<doc::Fill> fill = read_shape_fill(props, ctx.props.theme_colors, std::nullopt).fill;
  GroupTransform t;
  if (box.child_off) {
    t.off_x = -box.child_off->first;
    t.off_y = -box.child_off->second;
  }
  MemberReader reader{ctx, nesting, rels, group.children};
  reader.read(wgp, t, 0, fill);
  if (group.children.empty()) return std::nullopt;
  group.w = w;
  group.h = h;
  group.float_ = std::move(placement);
  return doc::InlineObject{std::move(group)};
}

doc::InlineObject read_canvas(ReadContext& ctx, std::uint64_t nesting, const XmlElement& wpc,
                              std::span<const Relationship> rels, float w, float h, doc::Float placement) {
  placement.rot = 0;
  placement.flip_h = placement.flip_v = false;
  if (const XmlElement* ext_lst = xml_child(wpc, "wpc:extLst")) {
    for (const XmlElement* ext : xml_child_elements(ext_lst->children)) {
      std::string_view uri = xml_attr(*ext, "uri").value_or("");
      if (ext->name != "a:ext" || (uri != "urn:inkwright:canvas-xfrm" && uri != "urn:quillet:canvas-xfrm")) continue;
      XfrmRotation rot = read_xfrm_rotation(ext);
      placement.rot = rot.rot;
      placement.flip_h = rot.flip_h;
      placement.flip_v = rot.flip_v;
      break;
    }
  }
  doc::CanvasStyle style;
  style.fill = read_shape_fill(xml_child(wpc, "wpc:bg"), ctx.props.theme_colors, std::nullopt).fill;
  if (const XmlElement* whole = xml_child(wpc, "wpc:whole")) {
    if (const XmlElement* ln = xml_child(*whole, "a:ln")) {
      style.stroke_width = std::clamp(emu_attr(*ln, "w").value_or(0.0f), 0.0f, 100.0f);
      const XmlElement* solid = xml_child(*ln, "a:solidFill");
      const XmlElement* srgb = solid ? xml_child(*solid, "a:srgbClr") : nullptr;
      if (srgb) style.stroke = doc::color_from_hex(xml_attr(*srgb, "val").value_or(""));
    }
  }
  doc::InlineObject::Group group;
  MemberReader reader{ctx, nesting, rels, group.children};
  reader.read(wpc, GroupTransform{}, 0, std::nullopt);
  group.w = w;
  group.h = h;
  group.ch_w = std::max(w, 1.0f);
  group.ch_h = std::max(h, 1.0f);
  group.float_ = std::move(placement);
  group.canvas = std::move(style);
  return doc::InlineObject{std::move(group)};
}

// ---- Charts, diagrams and ink -------------------------------------------------

/// Charts, diagrams and ink are kept as their markup with the parts they
/// use; the drawing shown for them comes from those parts.
doc::InlineObject kept_graphic(ReadContext& ctx, doc::GraphicKind kind, const XmlElement& frame,
                               const XmlElement& data, std::span<const Relationship> rels, float w, float h,
                               std::string alt, doc::Float placement) {
  std::vector<std::string> extra;
  std::optional<std::string> drawn_part;
  if (kind == doc::GraphicKind::Diagram) {
    // The pre-drawn diagram part is named from the data part, not from the
    // drawing itself.
    const XmlElement* ids = xml_child(data, "dgm:relIds");
    // Strict packages name the diagram namespace differently; the parser then
    // leaves its prefix unknown.
    if (!ids) ids = xml_child(data, "?:relIds");
    auto dm = ids ? xml_attr(*ids, "r:dm") : std::nullopt;
    std::optional<Relationship> data_rel = dm ? typed_rel(rels, *dm, "diagramData") : std::nullopt;
    if (data_rel && ctx.package) {
      if (auto root = read_xml_part(*ctx.package, data_rel->target); root && *root) {
        if (const XmlElement* ext = xml_find_descendant(**root, "dsp:dataModelExt")) {
          std::string_view rel_id = xml_attr(*ext, "relId").value_or("");
          if (auto drawn = typed_rel(rels, rel_id, "diagramDrawing")) {
            extra.emplace_back(rel_id);
            drawn_part = drawn->target;
          }
        }
      }
    }
    if (!drawn_part && data_rel) {
      // Without the link, the drawing part shares the data part's file name.
      std::string_view want = data_rel->target;
      want.remove_prefix(want.rfind('/') == std::string_view::npos ? 0 : want.rfind('/') + 1);
      for (const Relationship& r : rels) {
        std::string_view name = r.target;
        name.remove_prefix(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
        if (!want.empty() && name == want && typed_rel(rels, r.id, "diagramDrawing")) {
          drawn_part = r.target;
          break;
        }
      }
    }
  }
  doc::Graphic g;
  g.kind = kind;
  g.w = w;
  g.h = h;
  if (drawn_part && ctx.package && ctx.drawing_budget > 0) {
    if (auto root = read_xml_part(*ctx.package, *drawn_part); root && *root) {
      std::vector<Relationship> part_rels = read_relationships(*ctx.package, *drawn_part);
      g.items = render_diagram_drawing(**root, ctx.props.theme_colors, w, h, [&](std::string_view id) {
        return media_key_for_rel(ctx, part_rels, id);
      });
      ctx.drawing_budget -= std::min<std::uint64_t>(ctx.drawing_budget, g.items.size());
    }
  }
  const XmlElement* graphic = xml_child(frame, "a:graphic");
  g.source = capture_embedded(ctx, graphic ? *graphic : data, rels, extra);
  for (float& e : placement.effect)
    if (!(e >= 0)) e = 0;
  doc::InlineObject::Graphic obj;
  obj.w = w;
  obj.h = h;
  obj.alt = std::move(alt);
  obj.float_ = std::move(placement);
  obj.graphic = doc::Shared<doc::Graphic>(std::move(g));
  return doc::InlineObject{std::move(obj)};
}

constexpr std::string_view kInkUri = "http://schemas.microsoft.com/office/word/2010/wordprocessingInk";
constexpr std::string_view kChartExUri = "http://schemas.microsoft.com/office/drawing/2014/chartex";

std::optional<doc::InlineObject> read_ink_drawing(ReadContext& ctx, const XmlElement& frame, const XmlElement& data,
                                                  std::span<const Relationship> rels, float w, float h,
                                                  std::string alt, doc::Float placement) {
  const XmlElement* part = xml_child(data, "w14:contentPart");
  if (!part || !is_ink_part(ctx, *part, rels)) return std::nullopt;
  const XmlElement* graphic = xml_child(frame, "a:graphic");
  auto source = capture_embedded(ctx, graphic ? *graphic : data, rels);
  if (!source) return std::nullopt;
  // The rotation of ink lives on its content part, not on a shape.
  if (const XmlElement* xfrm = xml_child(*part, "w14:xfrm")) {
    XfrmRotation rot = read_xfrm_rotation_of(*xfrm);
    placement.rot = rot.rot;
    placement.flip_h = rot.flip_h;
    placement.flip_v = rot.flip_v;
  }
  compensate_rotation(placement, w, h);
  doc::Graphic g;
  g.kind = doc::GraphicKind::Ink;
  g.w = w;
  g.h = h;
  g.items.push_back(doc::GraphicImage{doc::Rect{0, 0, w, h}, {}});
  g.source = std::move(source);
  doc::InlineObject::Graphic obj;
  obj.w = w;
  obj.h = h;
  obj.alt = std::move(alt);
  obj.float_ = std::move(placement);
  obj.graphic = doc::Shared<doc::Graphic>(std::move(g));
  return doc::InlineObject{std::move(obj)};
}

const XmlElement* first_graphic_data(const XmlElement& drawing) {
  return xml_find_descendant(drawing, "a:graphicData");
}

}  // namespace

std::optional<doc::InlineObject> read_drawing(ReadContext& ctx, std::uint64_t nesting, const XmlElement& drawing,
                                              std::span<const Relationship> rels) {
  const XmlElement* frame = xml_child(drawing, "wp:inline");
  const bool anchored = frame == nullptr;
  if (!frame) frame = xml_child(drawing, "wp:anchor");
  if (!frame) return std::nullopt;
  float w = 0;
  float h = 0;
  if (const XmlElement* ext = xml_child(*frame, "wp:extent")) {
    w = std::clamp(emu_attr(*ext, "cx").value_or(0.0f), 0.0f, 14400.0f);
    h = std::clamp(emu_attr(*ext, "cy").value_or(0.0f), 0.0f, 14400.0f);
  }
  const XmlElement* doc_pr = xml_child(*frame, "wp:docPr");
  NonVisual nv = read_non_visual(doc_pr);
  doc::Float placement = anchored ? read_anchor_float(*frame) : doc::Float{};
  placement.alt = nv.record;
  placement.hidden = nv.hidden;
  if (const XmlElement* ee = xml_child(*frame, "wp:effectExtent")) {
    constexpr std::array<std::string_view, 4> kSides = {"l", "t", "r", "b"};
    for (std::size_t i = 0; i < 4; ++i)
      placement.effect[i] = std::clamp(emu_attr(*ee, kSides[i]).value_or(0.0f), -1584.0f, 1584.0f);
  }
  const XmlElement* graphic = xml_child(*frame, "a:graphic");
  const XmlElement* data = graphic ? xml_child(*graphic, "a:graphicData") : nullptr;
  if (!data) return std::nullopt;
  const std::string_view uri = xml_attr(*data, "uri").value_or("");
  if (uri == kInkUri) return read_ink_drawing(ctx, *frame, *data, rels, w, h, nv.alt, std::move(placement));
  if (uri.ends_with("/chart"))
    return kept_graphic(ctx, doc::GraphicKind::Chart, *frame, *data, rels, w, h, nv.alt, std::move(placement));
  if (uri.ends_with("/diagram"))
    return kept_graphic(ctx, doc::GraphicKind::Diagram, *frame, *data, rels, w, h, nv.alt, std::move(placement));

  const XmlElement* wsp = xml_child(*data, "wps:wsp");
  if (wsp) {
    const XmlElement* sp_pr = xml_child(*wsp, "wps:spPr");
    if (sp_pr && xml_child(*sp_pr, "a:blipFill")) wsp = nullptr;
  }
  std::optional<doc::InlineObject> obj;
  if (const XmlElement* wpc = xml_child(*data, "wpc:wpc")) {
    obj = read_canvas(ctx, nesting, *wpc, rels, w, h, placement);
  } else if (const XmlElement* wgp = xml_child(*data, "wpg:wgp")) {
    obj = read_drawing_group(ctx, nesting, *wgp, rels, w, h, placement);
  } else if (wsp) {
    obj = read_shape(ctx, nesting, *wsp, rels, w, h, placement, std::nullopt);
  } else if (xml_find_descendant(*data, "a:blip")) {
    obj = read_picture(ctx, *data, rels, w, h, nv.alt, placement);
  } else if (const XmlElement* any = xml_find_descendant(*data, "wps:wsp")) {
    obj = read_shape(ctx, nesting, *any, rels, w, h, placement, std::nullopt);
  }
  if (!obj) return std::nullopt;
  apply_ink_name(*obj, doc_pr);
  if (!nv.alt.empty()) doc::set_object_alt_text(*obj, nv.alt);
  set_shape_id(*obj, doc_pr);
  if (doc::Float* f = float_of(*obj)) {
    auto [ow, oh] = object_size(*obj);
    compensate_rotation(*f, ow, oh);
  }
  return obj;
}

std::optional<doc::InlineObject> read_content_part(ReadContext& ctx, const XmlElement& element,
                                                   std::span<const Relationship> rels) {
  if (!is_ink_part(ctx, element, rels)) return std::nullopt;
  auto source = capture_embedded(ctx, element, rels);
  if (!source) return std::nullopt;
  doc::Graphic g;
  g.kind = doc::GraphicKind::Ink;
  g.source = std::move(source);
  doc::InlineObject::Graphic obj;
  obj.graphic = doc::Shared<doc::Graphic>(std::move(g));
  return doc::InlineObject{std::move(obj)};
}

std::optional<doc::InlineObject> read_alternate_drawing(ReadContext& ctx, std::uint64_t nesting,
                                                        const XmlElement& alternate,
                                                        std::span<const Relationship> rels) {
  const XmlElement* fallback = xml_child(alternate, "mc:Fallback");
  // A chartex chart: shown by its fallback picture, kept whole for saving.
  for (const XmlElement* choice : xml_child_elements(alternate.children)) {
    if (choice->name != "mc:Choice") continue;
    const XmlElement* dr = xml_child(*choice, "w:drawing");
    const XmlElement* data = dr ? first_graphic_data(*dr) : nullptr;
    if (!data || xml_attr(*data, "uri").value_or("") != kChartExUri) continue;
    std::string_view req = xml_attr(*choice, "Requires").value_or("");
    if (ooxml_trim(req).empty() || req.find('?') != std::string_view::npos || !fallback) return std::nullopt;
    auto source = capture_alternatives(ctx, *choice, *fallback, rels);
    const XmlElement* fb_drawing = xml_child(*fallback, "w:drawing");
    if (!source || !fb_drawing) return std::nullopt;
    auto picture = read_drawing(ctx, nesting, *fb_drawing, rels);
    auto* image = picture ? picture->get<doc::InlineObject::Image>() : nullptr;
    if (!image) return std::nullopt;
    doc::Graphic g;
    g.kind = doc::GraphicKind::Chart;
    g.w = image->w;
    g.h = image->h;
    g.items.push_back(doc::GraphicImage{doc::Rect{0, 0, image->w, image->h}, image->media});
    g.source = std::move(source);
    doc::InlineObject::Graphic obj;
    obj.w = image->w;
    obj.h = image->h;
    obj.alt = image->alt;
    obj.float_ = image->float_;
    obj.graphic = doc::Shared<doc::Graphic>(std::move(g));
    return doc::InlineObject{std::move(obj)};
  }
  // Ink with a picture for programs that do not read ink.
  const XmlElement* chosen = choose_alternate_content(alternate);
  if (!chosen || chosen->name != "mc:Choice") return std::nullopt;
  const XmlElement* dr = xml_child(*chosen, "w:drawing");
  const XmlElement* data = dr ? first_graphic_data(*dr) : nullptr;
  if (!data || xml_attr(*data, "uri").value_or("") != kInkUri) return std::nullopt;
  std::optional<doc::InlineObject> fallback_obj;
  if (const XmlElement* pict = fallback ? xml_child(*fallback, "w:pict") : nullptr)
    fallback_obj = read_vml_object(ctx, nesting, *pict, rels);
  auto obj = read_drawing(ctx, nesting, *dr, rels);
  if (!obj) return fallback_obj;
  auto* ink = obj->get<doc::InlineObject::Graphic>();
  if (!ink) return obj;
  doc::Graphic g = *ink->graphic;
  if (const auto* image = fallback_obj ? fallback_obj->get<doc::InlineObject::Image>() : nullptr)
    g.items = {doc::GraphicImage{doc::Rect{0, 0, ink->w, ink->h}, image->media}};
  if (fallback) {
    if (auto source = capture_alternatives(ctx, *chosen, *fallback, rels)) g.source = std::move(source);
  }
  ink->graphic = doc::Shared<doc::Graphic>(std::move(g));
  return obj;
}

}  // namespace inkwright::docx
