// Opening and saving the generated ~120-page script (feature_script.hpp)
// through the command
// dispatcher, as the page does: save_document (a task) then read_document
// (main thread), each answered through the request's channel.
//
// The arguments arrive as a parsed JSON value, which is what the shell hands
// the dispatcher; building that value for each request is left out of the
// timing. The screenplay and the application-data folder live on a tmpfs
// (/dev/shm when present), so the disk flushes of the safe writes cost
// nothing and the figures measure the code, not the disk. Saves after the
// first fall within the ten minutes of the earlier version, as autosaves do:
// they read the old file and list the kept copies but write no new copy.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <future>
#include <string>
#include <variant>

#include "brevane/host/dispatch.hpp"
#include "brevane/host/repeated_keys.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_write.hpp"
#include "feature_script.hpp"
#include "rapidjson_peer.hpp"

namespace {

using namespace brevane;
namespace fs = std::filesystem;

// A scratch folder on a tmpfs, used as XDG_DATA_HOME and for the script.
class Scratch {
 public:
  Scratch() {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "brevane-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    ::setenv("XDG_DATA_HOME", (path_ / "data").c_str(), 1);
  }
  ~Scratch() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs one command and waits for its reply; false for an error reply.
bool invoke(const char* name, json::JsonValue arguments, std::string* json = nullptr) {
  std::promise<host::Reply> promise;
  auto future = promise.get_future();
  host::dispatch_invoke(host::CommandRequest{
      name, std::move(arguments), [&](host::Reply reply) { promise.set_value(std::move(reply)); }});
  host::Reply reply = future.get();
  auto* text = std::get_if<host::JsonReply>(&reply);
  if (text != nullptr && json != nullptr) *json = std::move(text->text);
  return text != nullptr;
}

json::JsonValue save_arguments(const std::string& path, const json::JsonValue& document) {
  json::JsonObject arguments;
  arguments.insert_or_assign("path", path);
  arguments.insert_or_assign("document", document);
  return json::JsonValue(std::move(arguments));
}

json::JsonValue read_arguments(const std::string& path) {
  json::JsonObject arguments;
  arguments.insert_or_assign("path", path);
  return json::JsonValue(std::move(arguments));
}

struct Fixture {
  Scratch scratch;
  std::string path = (scratch.path() / "Feature.brevane").string();
  json::JsonValue document = json::parse_json(dev::feature_script_file()).value();
};

template <class Step>
void measure(benchmark::State& state, Step&& step) {
  Fixture fixture;
  if (!invoke("save_document", save_arguments(fixture.path, fixture.document))) {
    state.SkipWithError("the first save failed");
    return;
  }
  std::size_t reply_bytes = 0;
  for (auto _ : state) {
    if (!step(state, fixture, reply_bytes)) {
      state.SkipWithError("a command failed");
      break;
    }
  }
  state.counters["elements"] = static_cast<double>(dev::feature_script().size());
  // A command that answers nothing measured has no reply size: a constant zero
  // counter makes the aggregates' coefficient of variation 0/0, written as NaN.
  if (reply_bytes > 0) state.counters["reply_bytes"] = static_cast<double>(reply_bytes);
}

void BM_SaveDocument(benchmark::State& state) {
  measure(state, [](benchmark::State& s, Fixture& f, std::size_t&) {
    s.PauseTiming();
    json::JsonValue arguments = save_arguments(f.path, f.document);
    s.ResumeTiming();
    return invoke("save_document", std::move(arguments));
  });
}

void BM_ReadDocument(benchmark::State& state) {
  measure(state, [](benchmark::State& s, Fixture& f, std::size_t& bytes) {
    s.PauseTiming();
    json::JsonValue arguments = read_arguments(f.path);
    s.ResumeTiming();
    std::string reply;
    bool ok = invoke("read_document", std::move(arguments), &reply);
    bytes = reply.size();
    return ok;
  });
}

// The round trip the target is set for: save, then read back.
void BM_SaveThenRead(benchmark::State& state) {
  measure(state, [](benchmark::State& s, Fixture& f, std::size_t& bytes) {
    s.PauseTiming();
    json::JsonValue save = save_arguments(f.path, f.document);
    json::JsonValue read = read_arguments(f.path);
    s.ResumeTiming();
    std::string reply;
    bool ok = invoke("save_document", std::move(save)) &&
              invoke("read_document", std::move(read), &reply);
    bytes = reply.size();
    return ok;
  });
}

// The bridge's look for a repeated key in the save arguments' text, a pass
// of its own before the parse, beside the parse of the same text by our
// engine and by RapidJSON.
std::string save_arguments_text() {
  const json::JsonValue arguments =
      save_arguments("/tmp/Feature.brevane", json::parse_json(dev::feature_script_file()).value());
  return json::write_json(arguments);
}

void BM_SaveArgumentsRepeatedKeyCheck(benchmark::State& state) {
  const std::string text = save_arguments_text();
  for (auto _ : state) {
    if (host::repeated_key_refusal("save_document", text)) {
      state.SkipWithError("a repeated key was found");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_SaveArgumentsParse(benchmark::State& state) {
  const std::string text = save_arguments_text();
  for (auto _ : state) benchmark::DoNotOptimize(json::parse_json(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_SaveArgumentsParseRapidJson(benchmark::State& state) {
  const std::string text = save_arguments_text();
  for (auto _ : state) benchmark::DoNotOptimize(bench::rapidjson_parse(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}

BENCHMARK(BM_SaveArgumentsRepeatedKeyCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveArgumentsParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveArgumentsParseRapidJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveThenRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
