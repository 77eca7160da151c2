// Paragraph property operations: equality, overlay, tab stop clean-up and border tests.
#include <doc/para_props.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace inkwright::doc {

bool para_props_eq(const ParaProps& a, const ParaProps& b) { return value_eq(a, b); }

bool para_props_is_default(const ParaProps& p) { return record_is_empty(p); }

void para_props_apply(ParaProps& base, const ParaProps& upper) { record_overlay(base, upper); }

ParaProps para_props_overlaid(ParaProps base, const ParaProps& upper) {
  record_overlay(base, upper);
  return base;
}

ParaProps para_props_without_marks(ParaProps p) {
  p.num_change.reset();
  p.fmt_change.reset();
  return p;
}

bool borders_eq(const Borders& a, const Borders& b) { return value_eq(a, b); }

bool borders_visible(const Borders& b) {
  for (const auto* side : {&b.top, &b.left, &b.bottom, &b.right, &b.between, &b.inside_v}) {
    if (*side && (*side)->style != BorderStyle::None && (*side)->width > 0) return true;
  }
  return false;
}

namespace {
// Key under the IEEE total order of floats, so -0 sorts before +0.
std::int32_t total_order_key(float f) {
  auto bits = std::bit_cast<std::int32_t>(f);
  return bits < 0 ? bits ^ 0x7fffffff : bits;
}
}  // namespace

bool tab_stop_before(const TabStop& a, const TabStop& b) {
  return total_order_key(a.pos) < total_order_key(b.pos);
}

void normalize_para_props(ParaProps& p) {
  if (!p.tabs) return;
  auto& tabs = *p.tabs;
  std::erase_if(tabs, [](const TabStop& t) { return !std::isfinite(t.pos) || t.align == TabAlign::Clear; });
  std::stable_sort(tabs.begin(), tabs.end(), tab_stop_before);
}

}  // namespace inkwright::doc
