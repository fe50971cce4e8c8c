// Loading, validating and saving a feature-length screenplay document.
//
// The document is generated with a fixed seed: about 120 pages of scenes
// (heading, action, speeches with cues, parentheticals and extensions), with
// styled and revised runs, one revision pass, notes, cast profiles, Beat
// Board cards and outline items, so every reader, writer and validation
// rule has something to do. Each step of loading and saving is measured on
// its own, then the whole load and the whole save; the file save uses the
// real file system except for the two flushes to the disk, which would
// measure the disk rather than the code.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/core/uuid.hpp"
#include "brevane/format/document_file.hpp"
#include "brevane/format/document_json.hpp"
#include "brevane/format/element_json.hpp"
#include "brevane/format/preview_elements.hpp"
#include "brevane/format/utf8.hpp"
#include "brevane/format/validation.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_text_reader.hpp"

namespace {

using namespace brevane;
using core::ElementType;

constexpr const char* words[] = {"the",   "door",  "opens", "and",  "Mara",  "steps",  "into",
                                 "rain",  "while", "a",     "car",  "waits", "slowly", "café",
                                 "light", "falls", "on",    "her",  "face",  "—",      "nobody",
                                 "moves", "until", "Jonas", "says", "it",    "again",  "quietly"};
constexpr const char* speakers[] = {"MARA", "JONAS", "ELIF", "DETECTIVE ROSS", "OLD MAN"};
constexpr const char* places[] = {"KITCHEN", "STATION", "ROOFTOP", "CAR", "HARBOUR", "OFFICE"};

class Generator {
 public:
  core::Uuid uuid() {
    core::Uuid id;
    for (std::uint8_t& byte : id.bytes) byte = static_cast<std::uint8_t>(random_());
    id.bytes[6] = static_cast<std::uint8_t>((id.bytes[6] & 0x0f) | 0x40);
    id.bytes[8] = static_cast<std::uint8_t>((id.bytes[8] & 0x3f) | 0x80);
    return id;
  }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(random_() % n); }
  std::string sentence(std::size_t min_words, std::size_t spread) {
    std::string text;
    for (std::size_t n = min_words + below(spread); n > 0; --n) {
      if (!text.empty()) text += ' ';
      text += words[below(std::size(words))];
    }
    text += '.';
    return text;
  }

 private:
  std::mt19937_64 random_{20240601};
};

core::ScreenplayElement element(Generator& gen, ElementType type, std::string text) {
  core::ScreenplayElement e;
  e.id = gen.uuid();
  e.type = type;
  e.text = std::move(text);
  return e;
}

// About 120 pages: 130 scenes of nearly a page each, plus the planning
// records a worked-on draft carries.
core::BrevaneDocument make_feature() {
  Generator gen;
  core::BrevaneDocument document;
  core::Project& project = document.project;
  project.id = gen.uuid();
  project.metadata.title = "The Long Rain";
  project.title_page.title = "THE LONG RAIN";
  project.title_page.authors = {"Ann Writer"};
  core::RevisionSet blue;
  blue.id = 1;
  blue.name = "Blue";
  blue.color = "#1565c0";
  project.settings.revisions.sets.push_back(blue);
  project.settings.revisions.current = 1;
  project.outline_layers = {"Acts", "Sequences"};

  for (int scene = 1; scene <= 130; ++scene) {
    core::ScreenplayElement heading =
        element(gen, ElementType::scene_heading,
                std::string(scene % 3 ? "INT. " : "EXT. ") + places[gen.below(std::size(places))] +
                    (scene % 2 ? " - DAY" : " - NIGHT"));
    heading.scene_number = std::to_string(scene);
    if (scene % 10 == 1) {
      core::OutlineItem item;
      item.id = gen.uuid();
      item.level = scene % 30 == 1 ? 1 : 2;
      item.title = "Part " + std::to_string(scene / 10 + 1);
      item.element_id = heading.id;
      project.outline.push_back(std::move(item));
      core::Beat beat;
      beat.id = gen.uuid();
      beat.title = "Turn " + std::to_string(scene);
      beat.scene_ids = {heading.id};
      beat.rect = {static_cast<double>(scene) * 220.5, 40, 200, 120};
      project.beat_board.beats.push_back(std::move(beat));
    }
    project.elements.push_back(std::move(heading));
    for (std::size_t beat = 0; beat < 3; ++beat) {
      core::ScreenplayElement action =
          element(gen, ElementType::action, gen.sentence(12, 20) + " " + gen.sentence(6, 10));
      if (gen.below(4) == 0) action.styles.push_back({core::TextStyleKind::italic, 0, 5, {}});
      if (gen.below(6) == 0) action.revisions.push_back({1, 4, 12});
      if (gen.below(12) == 0) {
        core::TovikNote note;
        note.id = gen.uuid();
        note.text = "Tighten this.";
        note.anchor = {{action.id, 0}, {action.id, 4}};
        project.notes.push_back(std::move(note));
      }
      project.elements.push_back(std::move(action));
      for (std::size_t speech = 0; speech < 2; ++speech) {
        core::ScreenplayElement cue =
            element(gen, ElementType::character, speakers[gen.below(std::size(speakers))]);
        if (gen.below(8) == 0) cue.character_extensions = {"V.O."};
        project.elements.push_back(std::move(cue));
        if (gen.below(5) == 0) {
          project.elements.push_back(element(gen, ElementType::parenthetical, "(beat)"));
        }
        project.elements.push_back(element(gen, ElementType::dialogue, gen.sentence(5, 18)));
      }
    }
    if (scene % 12 == 0)
      project.elements.push_back(element(gen, ElementType::transition, "CUT TO:"));
  }
  for (const char* name : speakers) {
    core::CharacterProfile profile;
    profile.id = gen.uuid();
    profile.name = name;
    profile.description = "Plays a part in every act.";
    project.characters.push_back(std::move(profile));
  }
  return document;
}

const core::BrevaneDocument& feature() {
  static const core::BrevaneDocument document = make_feature();
  return document;
}

const std::string& feature_file() {
  static const std::string bytes = format::save_document_json(feature()).value();
  return bytes;
}

void count(benchmark::State& state) {
  state.counters["elements"] = static_cast<double>(feature().project.elements.size());
  state.counters["file_bytes"] = static_cast<double>(feature_file().size());
}

template <class Step>
void measure(benchmark::State& state, Step&& step) {
  for (auto _ : state) {
    auto result = step();
    if (!result.ok()) state.SkipWithError("the step failed");
    benchmark::DoNotOptimize(result);
  }
  count(state);
}

void BM_LoadCheckUtf8(benchmark::State& state) {
  measure(state, [] { return format::validate_utf8(feature_file()); });
}

void BM_LoadParse(benchmark::State& state) {
  measure(state, [] { return json::parse_json(feature_file()); });
}

void BM_LoadReadDocument(benchmark::State& state) {
  const json::JsonValue tree = json::parse_json(feature_file()).value();
  measure(state, [&] { return format::document_from_value(tree); });
}

void BM_Validate(benchmark::State& state) {
  measure(state, [] { return format::validate_document(feature()); });
}

// The whole load: UTF-8, parse, marker and version, read, validate.
void BM_LoadAndValidate(benchmark::State& state) {
  measure(state, [] { return format::load_document_json(feature_file()); });
}

// Validation and the pretty writer.
void BM_SaveEncode(benchmark::State& state) {
  measure(state, [] { return format::save_document_json(feature()); });
}

void BM_CompactWrite(benchmark::State& state) {
  for (auto _ : state) {
    std::string text = format::document_to_json(feature());
    benchmark::DoNotOptimize(text);
  }
  count(state);
}

// The whole save into a temporary folder: encode, back up the old file and
// replace it, with the disk flushes left out.
void BM_SaveFileWithoutFlush(benchmark::State& state) {
  format::FileSystem fs = format::default_file_system();
  fs.sync = [](format::FileHandle) -> core::Result<void, format::OsError> { return {}; };
  fs.sync_directory = [](const std::filesystem::path&) -> core::Result<void, format::OsError> {
    return {};
  };
  std::string pattern = (std::filesystem::temp_directory_path() / "brevane-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path path = std::filesystem::path(pattern) / "Feature.brevane";
  measure(state, [&] { return format::save_screenplay_file(path, feature(), fs); });
  std::filesystem::remove_all(pattern);
}

// The preview cache's reader over the whole script in compact form (a cache
// holds only first pages; the whole script shows the rate).
void BM_PreviewElementsFromText(benchmark::State& state) {
  std::string text;
  json::JsonWriter writer(text, json::JsonStyle::compact);
  format::elements_to_json(writer, feature().project.elements);
  measure(state, [&] {
    json::JsonTextReader reader(text);
    return format::elements_from_json(reader);
  });
}

BENCHMARK(BM_LoadCheckUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadReadDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Validate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndValidate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompactWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFileWithoutFlush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewElementsFromText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
