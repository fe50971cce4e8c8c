// Throughput of the JSON parser and writer on a document-shaped file.
//
// The input imitates a large screenplay file as saved (pretty style): an
// envelope, a project and 20,000 elements with ids, types, text, style runs,
// some floats and kept foreign keys, about 5 MB in all. The generator uses a
// fixed seed so every run measures the same bytes. RapidJSON parses and writes
// the same bytes in the same run as the well-known peer.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "brevane/core/uuid.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_write.hpp"
#include "rapidjson_peer.hpp"

namespace {

using namespace brevane::json;

constexpr const char* element_types[] = {"scene_heading", "action",        "character",
                                         "dialogue",      "parenthetical", "transition"};
// The dash and "café" put multi-byte UTF-8 into the text, so the parser and writers don't see
// plain ASCII alone.
constexpr const char* words[] = {"the",  "door",  "opens", "and", "MARA",  "steps", "into",
                                 "rain", "while", "a",     "car", "waits", "—",     "slowly",
                                 "café", "light", "falls", "on",  "her",   "face"};

// Spreads two 64-bit draws over sixteen bytes, lowest bits first: at i = 1, bits 8 to 15 of high
// go to byte 1 and those of low to byte 9. No version or variant bits are set.
brevane::core::Uuid random_uuid(std::mt19937_64& random) {
  brevane::core::Uuid uuid;
  std::uint64_t high = random(), low = random();
  for (int i = 0; i < 8; ++i) {
    uuid.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(high >> (8 * i));
    uuid.bytes[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(low >> (8 * i));
  }
  return uuid;
}

// Every value comes from one seeded generator, so adding, removing or reordering a draw changes
// everything after it, and results no longer compare with earlier runs. The text is produced by
// the same JsonWriter that is measured below.
std::string make_document() {
  std::mt19937_64 random(20240601);
  std::string out;
  JsonWriter w(out, JsonStyle::pretty);
  w.begin_object();
  w.key("format");
  w.string("Brevane");
  w.key("format_version");
  w.u64(1);
  w.key("project");
  w.begin_object();
  w.key("id");
  w.string(brevane::core::format_uuid(random_uuid(random)));
  w.key("elements");
  w.begin_array();
  for (int i = 0; i < 20'000; ++i) {
    w.begin_object();
    w.key("id");
    w.string(brevane::core::format_uuid(random_uuid(random)));
    w.key("type");
    w.string(element_types[random() % std::size(element_types)]);
    std::string text;
    // Draws the count once, giving 2 to 11 words, then one more draw for each word.
    for (std::uint64_t n = 2 + random() % 10; n > 0; --n) {
      text += words[random() % std::size(words)];
      text += ' ';
    }
    // Quotes and a tab must be escaped in JSON, so each element takes the escaping path at least
    // once.
    text += "\"quoted\"\tend.";
    w.key("text");
    w.string(text);
    w.key("styles");
    w.begin_array();
    // Zero or one run, so about half the elements carry an empty styles array.
    for (std::uint64_t n = random() % 2; n > 0; --n) {
      w.begin_object();
      w.key("style");
      w.string("bold");
      w.key("from");
      w.u64(random() % 20);
      w.key("to");
      // from lies in 0 to 19 and to in 20 to 59, so a run is never empty or reversed.
      w.u64(20 + random() % 40);
      w.end_object();
    }
    w.end_array();
    // Every fourth element, 5,000 of the 20,000, gets the nested object with the three number
    // kinds.
    if (i % 4 == 0) {
      w.key("x_fdx");
      w.begin_object();
      w.key("width");
      // Dividing by 7 gives mostly long fractions, such as 1/7 = 0.142857..., which cost more to
      // format and parse than short decimals.
      w.f64(static_cast<double>(random() % 10'000) / 7.0);
      w.key("scale");
      w.f32(static_cast<float>(random() % 1000) / 3.0f);
      w.key("offset");
      // The cast comes before the minus: negating the unsigned draw 5 would wrap to a huge
      // positive number instead of giving -5.
      w.i64(-static_cast<std::int64_t>(random() % 5000));
      w.end_object();
    }
    w.end_object();
  }
  // Closes in reverse order of opening: the elements array, the project, then the envelope.
  w.end_array();
  w.end_object();
  w.end_object();
  // This newline is outside the JSON value, so both parsers have to accept trailing whitespace.
  out += '\n';
  return out;
}

const std::string& document() {
  static const std::string text = make_document();
  return text;
}

// Building the input happens on the call to document() before the loop, so the timed part is the
// parse and the release of its tree.
void BM_ParseDocument(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    auto value = parse_json(text);
    if (!value) state.SkipWithError(value.error().c_str());
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.counters["input_bytes"] = static_cast<double>(text.size());
}

void BM_WriteDocumentPretty(benchmark::State& state) {
  const JsonValue value = parse_json(document()).value();
  // The tree is constant, so each pass writes the same number of bytes and the last length times
  // the iterations is the total.
  std::size_t written = 0;
  for (auto _ : state) {
    std::string out;
    JsonWriter writer(out, JsonStyle::pretty);
    writer.value(value);
    written = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(written));
}

// The rate is over the compact output, which lacks the indentation. Against the pretty run,
// compare times rather than bytes per second.
void BM_WriteDocumentCompact(benchmark::State& state) {
  const JsonValue value = parse_json(document()).value();
  std::size_t written = 0;
  for (auto _ : state) {
    std::string out = write_json(value);
    written = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(written));
}

// Takes the very string BM_ParseDocument takes, so both rates divide by the same size.
void BM_ParseDocumentRapidJson(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    auto value = brevane::bench::rapidjson_parse(text);
    if (value.HasParseError()) state.SkipWithError("RapidJSON could not parse the document");
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

// Shared body of the two RapidJSON writer benchmarks. The tree is parsed once outside the loop,
// and the bytes counted are RapidJSON's own output, which may differ in length from JsonWriter's.
void write_with_rapidjson(benchmark::State& state, bool pretty) {
  const rapidjson::Document value = brevane::bench::rapidjson_parse(document());
  std::size_t written = 0;
  for (auto _ : state) {
    std::string out = brevane::bench::rapidjson_write(value, pretty);
    written = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(written));
}

void BM_WriteDocumentPrettyRapidJson(benchmark::State& state) {
  write_with_rapidjson(state, true);
}

void BM_WriteDocumentCompactRapidJson(benchmark::State& state) {
  write_with_rapidjson(state, false);
}

// Benchmarks run in the order they are registered, so each one is reported directly above its
// RapidJSON counterpart.
BENCHMARK(BM_ParseDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDocumentRapidJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDocumentPretty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDocumentPrettyRapidJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDocumentCompact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDocumentCompactRapidJson)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
