// The Word 2010 text effects writer: a run's glow, shadow, reflection, outline
// and fill as w14 elements of one fixed shape, after bounding every member.
#include <variant>

#include <doc/text_effect_limits.h>

#include "docx/xml_writer.h"
#include "prop_writers.h"
#include "write_units.h"

namespace inkwright::docx {

using namespace wunits;

namespace {

constexpr double kEmuPerPoint = 12700.0;
constexpr std::int64_t kFullTurn = 21'600'000;

std::string emu(float v) { return num(scaled(std::isfinite(v) ? v : 0.0, 0.0, 2000.0, kEmuPerPoint)); }
std::string percent(float v) { return num(scaled(std::isfinite(v) ? v : 0.0, 0.0, 100.0, 1000.0)); }
std::string angle(float v) {
  double d = std::isfinite(v) ? std::fmod(static_cast<double>(v), 360.0) : 0.0;
  if (d < 0) d += 360.0;
  return num(std::clamp<std::int64_t>(std::llround(d * 60000.0), 0, kFullTurn));
}

void write_colored(std::string& out, std::string_view name, doc::Rgb color, float transparency) {
  xml_write_start(out, name);
  write_w14_srgb_color(out, color, transparency);
  xml_write_end(out, name);
}

void write_fill(std::string& out, const doc::TextFill& fill) {
  if (std::holds_alternative<doc::TextFillNone>(fill)) {
    xml_write_empty(out, "w14:noFill");
  } else if (const auto* solid = std::get_if<doc::TextFillSolid>(&fill)) {
    write_colored(out, "w14:solidFill", solid->color, solid->transparency);
  } else if (const auto* grad = std::get_if<doc::TextFillGradient>(&fill)) {
    xml_write_start(out, "w14:gradFill");
    xml_write_start(out, "w14:gsLst");
    for (const auto& stop : grad->stops) {
      const std::string pos = percent(stop.pos);
      xml_write_start(out, "w14:gs", {{"w14:pos", pos}});
      write_w14_srgb_color(out, stop.color, stop.transparency);
      xml_write_end(out, "w14:gs");
    }
    xml_write_end(out, "w14:gsLst");
    const std::string ang = angle(grad->angle);
    xml_write_empty(out, "w14:lin", {{"w14:ang", ang}, {"w14:scaled", "0"}});
    xml_write_end(out, "w14:gradFill");
  }
}

}  // namespace

void write_w14_srgb_color(std::string& out, doc::Rgb color, float transparency) {
  const std::string val = hex(color);
  if (!(transparency > 0)) {
    xml_write_empty(out, "w14:srgbClr", {{"w14:val", val}});
    return;
  }
  // An infinite transparency is not a usable value and gives 0.
  const double t = std::isfinite(transparency) ? std::min<double>(transparency, 100.0) : 0.0;
  const std::string alpha = num(std::llround(t * 1000.0));
  xml_write_start(out, "w14:srgbClr", {{"w14:val", val}});
  xml_write_empty(out, "w14:alpha", {{"w14:val", alpha}});
  xml_write_end(out, "w14:srgbClr");
}

void write_w14_effects(std::string& out, const doc::TextEffects& raw) {
  const doc::TextEffects e = doc::text_effects_normalized(raw);
  if (e.glow) {
    const std::string rad = emu(e.glow->size);
    xml_write_start(out, "w14:glow", {{"w14:rad", rad}});
    write_w14_srgb_color(out, e.glow->color, e.glow->transparency);
    xml_write_end(out, "w14:glow");
  }
  if (e.shadow) {
    const std::string blur = emu(e.shadow->blur);
    const std::string dist = emu(e.shadow->distance);
    const std::string dir = angle(e.shadow->angle);
    xml_write_start(out, "w14:shadow",
                    {{"w14:blurRad", blur},
                     {"w14:dist", dist},
                     {"w14:dir", dir},
                     {"w14:sx", "100000"},
                     {"w14:sy", "100000"},
                     {"w14:kx", "0"},
                     {"w14:ky", "0"},
                     {"w14:algn", "ctr"}});
    write_w14_srgb_color(out, e.shadow->color, e.shadow->transparency);
    xml_write_end(out, "w14:shadow");
  }
  if (e.reflection) {
    const auto& r = *e.reflection;
    const std::string blur = emu(r.blur);
    const std::string st_a = percent(100.0f - (std::isfinite(r.transparency) ? r.transparency : 0.0f));
    const std::string end_pos = percent(r.size);
    const std::string dist = emu(r.distance);
    xml_write_empty(out, "w14:reflection",
                    {{"w14:blurRad", blur},
                     {"w14:stA", st_a},
                     {"w14:stPos", "0"},
                     {"w14:endA", "0"},
                     {"w14:endPos", end_pos},
                     {"w14:dist", dist},
                     {"w14:dir", "5400000"},
                     {"w14:fadeDir", "5400000"},
                     {"w14:sx", "100000"},
                     {"w14:sy", "-100000"},
                     {"w14:kx", "0"},
                     {"w14:ky", "0"},
                     {"w14:algn", "bl"}});
  }
  if (e.outline) {
    const std::string w = emu(e.outline->width);
    xml_write_start(out, "w14:textOutline",
                    {{"w14:w", w}, {"w14:cap", "flat"}, {"w14:cmpd", "sng"}, {"w14:algn", "ctr"}});
    if (e.outline->color) {
      write_colored(out, "w14:solidFill", *e.outline->color, e.outline->transparency);
    } else {
      xml_write_empty(out, "w14:noFill");
    }
    xml_write_empty(out, "w14:prstDash", {{"w14:val", "solid"}});
    xml_write_empty(out, "w14:round");
    xml_write_end(out, "w14:textOutline");
  }
  if (e.fill) {
    xml_write_start(out, "w14:textFill");
    write_fill(out, *e.fill);
    xml_write_end(out, "w14:textFill");
  }
}

}  // namespace inkwright::docx
