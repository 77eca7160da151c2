// The "path" of a VML shape (its own small command language) as freeform
// polylines scaled from the shape's coordinate space to its size.
#include <algorithm>

#include <doc/freeform_ops.h>

#include "docx/ooxml_values.h"
#include "docx/read_drawing.h"

namespace inkwright::docx {
namespace {

constexpr std::size_t kMaxChars = 1'048'576;
constexpr std::size_t kMaxCommands = 40'000;
constexpr std::size_t kMaxValues = 40'000;
constexpr std::size_t kMaxPoints = 5'000;
constexpr std::size_t kMaxSubPaths = 256;
constexpr double kLimit = 1e12;

struct Command {
  std::string name;
  std::vector<double> values;
};

std::vector<Command> tokenize(std::string_view path) {
  static constexpr std::string_view kTwoLetter[] = {"nf", "ns", "ae", "al", "at", "ar", "wa", "wr", "qx", "qy", "qb"};
  path = path.substr(0, std::min(path.size(), kMaxChars));
  std::vector<Command> out;
  std::size_t values = 0;
  bool pending_empty = false;  // a ',' or a command letter with no number after it yet
  auto push = [&](double v) {
    if (out.empty() || values >= kMaxValues) return;
    out.back().values.push_back(v);
    ++values;
  };
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  std::size_t i = 0;
  while (i < path.size()) {
    const char c = path[i];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      if (pending_empty) push(0);
      if (out.size() >= kMaxCommands) break;
      std::string name(1, lower(c));
      ++i;
      if (i < path.size()) {
        std::string two = name + lower(path[i]);
        if (std::find(std::begin(kTwoLetter), std::end(kTwoLetter), two) != std::end(kTwoLetter)) {
          name = std::move(two);
          ++i;
        }
      }
      out.push_back(Command{std::move(name), {}});
      pending_empty = true;
    } else if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
      const bool negative = c == '-';
      if (c == '+' || c == '-') ++i;
      double v = 0;
      while (i < path.size() && path[i] >= '0' && path[i] <= '9') {
        v = std::min(v * 10 + (path[i] - '0'), kLimit);
        ++i;
      }
      if (i < path.size() && path[i] == '.') {
        while (i < path.size() && ((path[i] >= '0' && path[i] <= '9') || path[i] == '.')) ++i;
      }
      push(negative ? -v : v);
      pending_empty = false;
    } else if (c == ',') {
      if (pending_empty) push(0);
      pending_empty = true;
      ++i;
    } else {
      ++i;
    }
  }
  if (pending_empty) push(0);
  return out;
}

std::pair<double, double> pair_attr(std::optional<std::string_view> text, double fallback_second,
                                    bool& first_read) {
  first_read = false;
  if (!text) return {0, 0};
  std::string_view t = *text;
  auto comma = t.find(',');
  auto a = parse_ooxml_int(t.substr(0, comma));
  if (!a) return {0, 0};
  first_read = true;
  std::optional<std::int64_t> b;
  if (comma != std::string_view::npos) b = parse_ooxml_int(t.substr(comma + 1));
  return {std::clamp(static_cast<double>(*a), -kLimit, kLimit),
          b ? std::clamp(static_cast<double>(*b), -kLimit, kLimit) : fallback_second};
}

using Point = std::pair<double, double>;

Point bezier(std::vector<Point> pts, double t) {
  while (pts.size() > 1) {
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
      pts[i] = {pts[i].first + (pts[i + 1].first - pts[i].first) * t,
                pts[i].second + (pts[i + 1].second - pts[i].second) * t};
    pts.pop_back();
  }
  return pts.empty() ? Point{0, 0} : pts.front();
}

}  // namespace

std::optional<VmlPathResult> vml_path_freeform(std::string_view path, std::optional<std::string_view> coordsize,
                                               std::optional<std::string_view> coordorigin, float w, float h) {
  if (path.find('@') != std::string_view::npos) return std::nullopt;
  bool read = false;
  auto [cx, cy] = pair_attr(coordsize, 0, read);
  if (!read) cx = cy = 0;
  if (cx <= 0) cx = 1000;
  if (cy <= 0) cy = 1000;
  auto [ox, oy] = pair_attr(coordorigin, 0, read);
  const double sx = w / cx;
  const double sy = h / cy;

  struct Sub {
    std::vector<Point> pts;
    bool closed = false;
  };
  std::vector<Sub> done;
  std::optional<Sub> open;
  Point current{0, 0};
  Point start{0, 0};
  VmlPathResult result;
  auto finish = [&](bool closed) {
    if (open && !open->pts.empty() && done.size() < kMaxSubPaths) {
      open->closed = closed;
      done.push_back(std::move(*open));
    }
    open.reset();
  };
  auto append = [&](Point p) {
    if (!open) {
      open = Sub{{current}, false};
      start = current;
    }
    if (open->pts.size() < kMaxPoints) open->pts.push_back(p);
    current = p;
  };
  auto clamp_point = [](Point p) {
    return Point{std::clamp(p.first, -kLimit, kLimit), std::clamp(p.second, -kLimit, kLimit)};
  };
  for (const Command& cmd : tokenize(path)) {
    if (done.size() >= kMaxSubPaths) break;
    const std::string& n = cmd.name;
    std::vector<Point> pts;
    for (std::size_t i = 0; i + 1 < cmd.values.size(); i += 2) pts.emplace_back(cmd.values[i], cmd.values[i + 1]);
    const bool relative = n == "t" || n == "r" || n == "v";
    if (n == "m" || n == "t") {
      for (std::size_t i = 0; i < pts.size(); ++i) {
        Point p = relative ? clamp_point({current.first + pts[i].first, current.second + pts[i].second}) : pts[i];
        if (i == 0) {
          finish(false);
          current = start = p;
          open = Sub{{p}, false};
        } else {
          append(p);
        }
      }
    } else if (n == "l" || n == "r" || n == "qx" || n == "qy") {
      for (Point p : pts) append(relative ? clamp_point({current.first + p.first, current.second + p.second}) : p);
    } else if (n == "qb") {
      if (cmd.values.size() >= 2) append(pts.back());
    } else if (n == "c" || n == "v") {
      for (std::size_t i = 0; i + 2 < pts.size(); i += 3) {
        const Point base = current;
        std::vector<Point> polygon{current};
        for (std::size_t k = 0; k < 3; ++k) {
          Point p = pts[i + k];
          if (n == "v") p = clamp_point({base.first + p.first, base.second + p.second});
          polygon.push_back(p);
        }
        for (int k = 1; k <= 8; ++k) append(bezier(polygon, k / 8.0));
      }
    } else if (n == "at" || n == "wa" || n == "ar" || n == "wr") {
      for (std::size_t i = 0; i + 7 < cmd.values.size(); i += 8) {
        const Point from{cmd.values[i + 4], cmd.values[i + 5]};
        const Point to{cmd.values[i + 6], cmd.values[i + 7]};
        if (n == "ar" || n == "wr") {
          finish(false);
          current = start = from;
          open = Sub{{from}, false};
        } else {
          append(from);
        }
        append(to);
      }
    } else if (n == "x") {
      finish(true);
      current = start;
    } else if (n == "e") {
      finish(false);
    } else if (n == "nf") {
      result.no_fill = true;
    } else if (n == "ns") {
      result.no_stroke = true;
    }
  }
  finish(false);
  doc::Freeform f;
  f.w = w;
  f.h = h;
  for (const Sub& sub : done) {
    doc::FreePath fp;
    fp.closed = sub.closed;
    for (const Point& p : sub.pts)
      fp.pts.emplace_back(static_cast<float>((p.first - ox) * sx), static_cast<float>((p.second - oy) * sy));
    f.paths.push_back(std::move(fp));
  }
  f = doc::freeform_sanitize(std::move(f));
  if (f.paths.empty()) return std::nullopt;
  result.freeform = std::move(f);
  return result;
}

}  // namespace inkwright::docx
