// The print dialog's first wait: print_prepare of the generated ~120-page
// script (feature_script.hpp) and the preview of its first page at 800
// pixels, both through the command dispatcher as the page sends them.
// Target: at most 200 ms for the pair.
//
// Beside it, the peer: pdftoppm (Poppler's command-line renderer) drawing
// the same first page of the same PDF at the same width, timed as the whole
// process run, start-up included. Building the argument values is left out
// of the timing.

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <variant>

#include "brevane/host/dispatch.hpp"
#include "brevane/json/json_parse.hpp"
#include "feature_script.hpp"

namespace {

using namespace brevane;
namespace fs = std::filesystem;

// Runs one command and waits for its reply; false for an error reply.
bool invoke(const char* name, json::JsonValue arguments, host::Reply* out = nullptr) {
  std::promise<host::Reply> promise;
  auto future = promise.get_future();
  host::dispatch_invoke(host::CommandRequest{
      name, std::move(arguments), [&](host::Reply reply) { promise.set_value(std::move(reply)); }});
  host::Reply reply = future.get();
  const bool ok = !std::holds_alternative<host::ErrorReply>(reply);
  if (out != nullptr) *out = std::move(reply);
  return ok;
}

json::JsonValue arguments_of(const std::string& text) {
  return json::parse_json(text).value();
}

const std::string& prepare_text() {
  static const std::string text =
      "{\"document\":" + dev::feature_script_file() + ",\"options\":{\"content\":\"script\"}}";
  return text;
}

// The job id in a print_prepare reply.
std::string job_of(const host::Reply& reply) {
  const std::string& text = std::get<host::JsonReply>(reply).text;
  const auto start = text.find(':') + 1;
  return text.substr(start, text.find(',') - start);
}

void BM_PrepareAndFirstPreview(benchmark::State& state) {
  std::size_t pages = 0;
  std::size_t preview_bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    json::JsonValue prepare = arguments_of(prepare_text());
    state.ResumeTiming();
    host::Reply prepared;
    if (!invoke("print_prepare", std::move(prepare), &prepared)) {
      state.SkipWithError("print_prepare failed");
      break;
    }
    state.PauseTiming();
    const std::string job = job_of(prepared);
    const std::string& info = std::get<host::JsonReply>(prepared).text;
    pages = 0;
    for (auto at = info.find("width"); at != std::string::npos; at = info.find("width", at + 1))
      ++pages;
    json::JsonValue preview = arguments_of("{\"job\":" + job + ",\"page\":0,\"width\":800}");
    state.ResumeTiming();
    host::Reply image;
    if (!invoke("print_preview", std::move(preview), &image)) {
      state.SkipWithError("print_preview failed");
      break;
    }
    preview_bytes = std::get<host::BytesReply>(image).bytes.size();
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["preview_bytes"] = static_cast<double>(preview_bytes);
}

// The same first page at 800 pixels by pdftoppm, from the PDF written once.
void BM_PeerPdftoppmFirstPage(benchmark::State& state) {
  host::Reply pdf;
  if (!invoke("preview_pdf", arguments_of(prepare_text()), &pdf)) {
    state.SkipWithError("preview_pdf failed");
    return;
  }
  const fs::path folder =
      fs::temp_directory_path() / ("brevane-bench-print-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path input = folder / "feature.pdf";
  const auto& bytes = std::get<host::BytesReply>(pdf).bytes;
  std::ofstream(input, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const std::string output = (folder / "page").string();
  for (auto _ : state) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::execlp("pdftoppm", "pdftoppm", "-f", "1", "-l", "1", "-singlefile", "-scale-to-x", "800",
               "-scale-to-y", "-1", input.c_str(), output.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("pdftoppm failed");
      break;
    }
  }
  fs::remove_all(folder);
}

BENCHMARK(BM_PrepareAndFirstPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerPdftoppmFirstPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
