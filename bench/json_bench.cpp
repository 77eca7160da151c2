// JSON parse and write speed on a ~50 MB document-like text, beside Python's
// json module doing the same work on the same bytes (timed inside Python),
// and the parse beside RapidJSON's DOM parse in the same run.
// Modes: (none) mixed texts with escapes and non-ASCII; --ascii plain texts;
// --no-python leaves Python out; --parse-only and --records-only for profiling.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "base/json.h"
#include "base/json_reader.h"
#include "base/json_writer.h"

// The C++ peer the parse is measured against; used by this bench only.
#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/document.h>

using namespace inkwright::base;

namespace {

constexpr const char* kWords[] = {"the",    "quick",  "brown",   "fox",     "jumps", "over",
                                  "lazy",   "dog",    "caf\xC3\xA9", "na\xC3\xAFve", "\xE2\x82\xAC" "5",
                                  "tab\there", "\"quoted\"", "path\\to", "line\nbreak", "document",
                                  "paragraph", "section", "\xE6\x96\x87\xE5\xAD\x97", "a"};

constexpr const char* kAsciiWords[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy",
                                       "dog", "document", "paragraph", "section", "a"};

// With --ascii the texts hold plain ASCII words only (no escapes).
bool g_ascii = false;

std::string random_text(std::mt19937& rng, int words) {
  std::string s;
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kWords) - 1);
  std::uniform_int_distribution<std::size_t> pick_ascii(0, std::size(kAsciiWords) - 1);
  for (int i = 0; i < words; ++i) {
    if (i) s += ' ';
    s += g_ascii ? kAsciiWords[pick_ascii(rng)] : kWords[pick(rng)];
  }
  return s;
}

// A document-like value: many paragraph records with runs and properties.
JsonValue make_document(std::size_t target_bytes) {
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> words(3, 40);
  std::uniform_real_distribution<double> real(0.0, 1000.0);
  std::uniform_int_distribution<int> small(0, 255);
  JsonValue body = JsonValue::array();
  std::size_t approx = 0;
  std::int64_t rev = 0;
  while (approx < target_bytes) {
    JsonValue para;
    para.set("kind", "para");
    std::string text = random_text(rng, words(rng));
    approx += text.size();
    para.set("text", text);
    JsonValue runs = JsonValue::array();
    int run_count = 1 + small(rng) % 4;
    for (int r = 0; r < run_count; ++r) {
      JsonValue run;
      run.set("len", small(rng));
      JsonValue props;
      props.set("bold", small(rng) % 2 == 0);
      props.set("size", static_cast<double>(static_cast<float>(real(rng) / 40.0)));
      props.set("font", "Aptos");
      JsonValue color;
      color.push_back(small(rng));
      color.push_back(small(rng));
      color.push_back(small(rng));
      props.set("color", std::move(color));
      props.set("highlight", nullptr);
      run.set("props", std::move(props));
      runs.push_back(std::move(run));
    }
    para.set("runs", std::move(runs));
    JsonValue pprops;
    pprops.set("spaceBefore", real(rng));
    pprops.set("indentLeft", 36.0);
    JsonValue spacing;
    spacing.set("rule", "multiple");
    spacing.set("value", 1.15);
    pprops.set("lineSpacing", std::move(spacing));
    para.set("props", std::move(pprops));
    para.set("objects", JsonValue::array());
    para.set("rev", ++rev);
    para.set("delta", -rev);
    approx += 260;
    body.push_back(std::move(para));
  }
  JsonValue doc;
  doc.set("body", std::move(body));
  doc.set("version", 1);
  return doc;
}

// Plain records written key by key, the way the native format writer works
// (no value tree in between).
struct RunRecord {
  std::uint32_t len;
  bool bold;
  float size;
  std::string font;
  std::uint8_t color[3];
};
struct ParaRecord {
  std::string text;
  std::vector<RunRecord> runs;
  float space_before;
  float indent_left;
  float line_value;
  std::uint64_t rev;
};

std::vector<ParaRecord> make_records(std::size_t target_bytes) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> words(3, 40);
  std::uniform_real_distribution<float> real(0.0f, 1000.0f);
  std::uniform_int_distribution<int> small(0, 255);
  std::vector<ParaRecord> paras;
  std::size_t approx = 0;
  while (approx < target_bytes) {
    ParaRecord p;
    p.text = random_text(rng, words(rng));
    int run_count = 1 + small(rng) % 4;
    for (int r = 0; r < run_count; ++r) {
      p.runs.push_back({static_cast<std::uint32_t>(small(rng)), small(rng) % 2 == 0, real(rng) / 40.0f,
                        "Aptos",
                        {static_cast<std::uint8_t>(small(rng)), static_cast<std::uint8_t>(small(rng)),
                         static_cast<std::uint8_t>(small(rng))}});
    }
    p.space_before = real(rng);
    p.indent_left = 36.0f;
    p.line_value = 1.15f;
    p.rev = paras.size();
    approx += p.text.size() + 200;
    paras.push_back(std::move(p));
  }
  return paras;
}

void write_records(JsonWriter& w, const std::vector<ParaRecord>& paras) {
  w.begin_object();
  w.key("body");
  w.begin_array();
  for (const ParaRecord& p : paras) {
    w.begin_object();
    w.key("kind");
    w.write_string("para");
    w.key("text");
    w.write_string(p.text);
    w.key("runs");
    w.begin_array();
    for (const RunRecord& r : p.runs) {
      w.begin_object();
      w.key("len");
      w.write_u64(r.len);
      w.key("props");
      w.begin_object();
      w.key("bold");
      w.write_bool(r.bold);
      w.key("size");
      w.write_f32(r.size);
      w.key("font");
      w.write_string(r.font);
      w.key("color");
      w.begin_array();
      for (std::uint8_t c : r.color) w.write_u64(c);
      w.end_array();
      w.end_object();
      w.end_object();
    }
    w.end_array();
    w.key("props");
    w.begin_object();
    w.key("spaceBefore");
    w.write_f32(p.space_before);
    w.key("indentLeft");
    w.write_f32(p.indent_left);
    w.key("lineSpacing");
    w.begin_object();
    w.key("rule");
    w.write_string("multiple");
    w.key("value");
    w.write_f32(p.line_value);
    w.end_object();
    w.end_object();
    w.key("rev");
    w.write_u64(p.rev);
    w.end_object();
  }
  w.end_array();
  w.end_object();
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class F>
double best_of(int runs, F&& f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    f();
    double t = seconds_since(start);
    if (t < best) best = t;
  }
  return best;
}

std::string run_command(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr int kRuns = 5;
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool with_python = mode != "--no-python";
  g_ascii = mode == "--ascii";
  if (mode == "--records-only") {
    // For profiling the record writer alone.
    const std::vector<ParaRecord> records = make_records(32u << 20);
    std::string text;
    double t = best_of(10, [&] {
      text.clear();
      JsonWriter w(text, JsonStyle::Compact);
      write_records(w, records);
    });
    std::printf("write records: %.1f MB/s\n", static_cast<double>(text.size()) / 1e6 / t);
    return 0;
  }
  if (mode == "--parse-only") {
    const std::string text = to_json_text(make_document(32u << 20));
    std::size_t n = 0;
    double t = best_of(10, [&] {
      auto v = parse_json(text);
      n += v ? v->as_object()->size() : 0;
    });
    std::printf("parse: %.1f MB/s (%zu)\n", static_cast<double>(text.size()) / 1e6 / t, n);
    return 0;
  }
  const JsonValue doc = make_document(32u << 20);
  const std::string text = to_json_text(doc, JsonStyle::Compact);
  const double mb = static_cast<double>(text.size()) / 1e6;
  std::printf("document: %.1f MB compact JSON%s\n", mb, g_ascii ? " (ASCII texts)" : "");

  // Ours.
  std::size_t sink = 0;
  double t_parse = best_of(kRuns, [&] {
    auto v = parse_json(text);
    if (!v) std::printf("parse failed: %s\n", v.error().text().c_str());
    sink += v ? v->as_object()->size() : 0;
  });
  double t_skip = best_of(kRuns, [&] {
    JsonSliceReader reader{JsonSliceSource(text)};
    auto r = reader.skip_value();
    sink += r ? 1 : 0;
  });
  // RapidJSON's DOM parse of the same bytes: default flags, and full
  // precision, which is the fair match for our exact number conversion.
  auto rapid_parse = [&](auto flag) {
    constexpr unsigned kFlags = decltype(flag)::value;
    return best_of(kRuns, [&] {
      rapidjson::Document d;
      d.Parse<kFlags>(text.data(), text.size());
      if (d.HasParseError()) std::printf("rapidjson parse failed\n");
      sink += d.IsObject() ? d.MemberCount() : 0;
    });
  };
  double t_rapid = rapid_parse(std::integral_constant<unsigned, rapidjson::kParseDefaultFlags>{});
  double t_rapid_full =
      rapid_parse(std::integral_constant<unsigned, rapidjson::kParseFullPrecisionFlag>{});
  // Write what was parsed, as Python does below.
  auto parsed_or = parse_json(text);
  if (!parsed_or) return 1;
  const JsonValue parsed = std::move(*parsed_or);
  std::string out;
  out.reserve(text.size() + 1024);
  double t_write = best_of(kRuns, [&] {
    out.clear();
    JsonWriter w(out, JsonStyle::Compact);
    w.write_value(parsed);
    sink += out.size();
  });
  std::string pretty;
  double t_pretty = best_of(kRuns, [&] {
    pretty = to_json_text(parsed, JsonStyle::Pretty);
    sink += pretty.size();
  });
  const std::vector<ParaRecord> records = make_records(32u << 20);
  std::string record_text;
  double t_records = best_of(kRuns, [&] {
    record_text.clear();
    JsonWriter w(record_text, JsonStyle::Compact);
    write_records(w, records);
    sink += record_text.size();
  });
  std::size_t sunk = 0;
  double t_records_sink = best_of(kRuns, [&] {
    JsonWriter w(
        [&](std::string_view bytes) -> std::expected<void, JsonWriteError> {
          sunk += bytes.size();
          return {};
        },
        JsonStyle::Compact);
    write_records(w, records);
    if (!w.finish()) std::printf("sink failed\n");
  });
  if (out != text) std::printf("warning: compact write differs from the first write\n");

  // The same bytes through Python's json module, timed inside Python.
  char path[] = "/tmp/json_bench_XXXXXX";
  int fd = ::mkstemp(path);
  if (fd < 0) {
    std::perror("mkstemp");
    return 1;
  }
  ::close(fd);
  {
    std::ofstream f(path, std::ios::binary);
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  std::string script =
      "import json,time,sys\n"
      "b=open(sys.argv[1],'rb').read(); s=b.decode('utf-8')\n"
      "def best(f):\n"
      "  r=1e300\n"
      "  for _ in range(5):\n"
      "    t=time.perf_counter(); f(); r=min(r,time.perf_counter()-t)\n"
      "  return r\n"
      "tp=best(lambda: json.loads(s))\n"
      "o=json.loads(s)\n"
      "tw=best(lambda: json.dumps(o,separators=(',',':'),ensure_ascii=False))\n"
      "tq=best(lambda: json.dumps(o,indent=2,ensure_ascii=False))\n"
      "print(tp,tw,tq,sys.version.split()[0])\n";
  std::string cmd = "python3 -c \"$(cat <<'PYEOF'\n" + script + "PYEOF\n)\" " + path;
  std::string py = with_python ? run_command(cmd) : std::string("0 0 0");
  ::unlink(path);
  double py_parse = 0, py_write = 0, py_pretty = 0;
  char py_version[32] = "";
  if (std::sscanf(py.c_str(), "%lf %lf %lf %31s", &py_parse, &py_write, &py_pretty, py_version) < 3 &&
      with_python) {
    std::printf("python3 run failed: %s\n", py.c_str());
    py_parse = py_write = py_pretty = 0;
  }

  const double pretty_mb = static_cast<double>(pretty.size()) / 1e6;
  if (with_python) std::printf("python %s; python's indent=2 dump runs its pure-Python encoder\n", py_version);
  std::printf("%-28s %10s %10s %8s\n", "", "ours MB/s", "python", "ratio");
  auto row = [](const char* name, double size, double ours, double theirs) {
    if (theirs > 0)
      std::printf("%-28s %10.1f %10.1f %7.2fx\n", name, size / ours, size / theirs, theirs / ours);
    else
      std::printf("%-28s %10.1f %10s %8s\n", name, size / ours, "-", "-");
  };
  row("parse to value", mb, t_parse, py_parse);
  row("skip (well-formedness)", mb, t_skip, 0);
  row("write compact", mb, t_write, py_write);
  row("write pretty", pretty_mb, t_pretty, py_pretty);
  const double record_mb = static_cast<double>(record_text.size()) / 1e6;
  row("write records, string", record_mb, t_records, 0);
  row("write records, 64K sink", record_mb, t_records_sink, 0);

  std::printf("\n%-28s %10s %10s %8s\n", "parse to value", "ours MB/s", "rapidjson", "ratio");
  std::printf("%-28s %10.1f %10.1f %7.2fx\n", "  rapidjson default flags", mb / t_parse, mb / t_rapid,
              t_parse / t_rapid);
  std::printf("%-28s %10.1f %10.1f %7.2fx\n", "  rapidjson full precision", mb / t_parse,
              mb / t_rapid_full, t_parse / t_rapid_full);
  std::printf("(ratio: how many times longer our parse takes)\n");
  std::printf("(checksum %zu)\n", sink);
  return 0;
}
