/*
 * Builds a pseudo-random screenplay from a seed and can write it out as a pretty-printed JSON
 * document. One number stream, passed by reference, feeds the choices of structure, the words and
 * the element ids, so the output depends on the order of draws as much as on the seed: adding,
 * dropping or moving one draw changes what comes after it. Scenes are appended whole until the
 * script is long enough, then closed with a fixed ending. The file form regenerates the elements
 * and wraps them in a minimal project.
 */
#include "feature_script.hpp"

#include <array>
#include <string_view>

#include "brevane/format/element_json.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::dev {
namespace {

using core::ElementType;

// splitmix64: fully specified, so every standard library and every run
// draws the same numbers (std distributions may differ between libraries).
struct Random {
  // The whole state of the generator; copying a Random forks the stream, and both copies then
  // repeat the same numbers.
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// A number from 0 to n − 1.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  /// True with probability percent / 100.
  bool chance(unsigned percent) { return below(100) < percent; }
  template <class T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[below(N)];
  }
};

// Each entry starts with a lower-case ASCII letter, except "I", which is what the capitalising in
// sentence() expects. Changing the list alters the text a seed gives.
constexpr std::array<std::string_view, 96> words = {
    "the",     "a",        "and",     "of",       "to",      "in",     "her",     "his",
    "door",    "light",    "window",  "street",   "car",     "rain",   "table",   "hand",
    "looks",   "turns",    "walks",   "opens",    "stops",   "waits",  "smiles",  "listens",
    "slowly",  "again",    "never",   "always",   "quiet",   "dark",   "cold",    "old",
    "you",     "I",        "we",      "they",     "it",      "this",   "that",    "what",
    "know",    "think",    "want",    "need",     "said",    "told",   "found",   "left",
    "tonight", "tomorrow", "before",  "after",    "outside", "inside", "nothing", "everything",
    "phone",   "letter",   "key",     "money",    "river",   "bridge", "station", "kitchen",
    "is",      "was",      "will",    "can",      "could",   "would",  "should",  "must",
    "with",    "without",  "from",    "into",     "over",    "under",  "through", "behind",
    "long",    "small",    "bright",  "empty",    "broken",  "heavy",  "late",    "early",
    "mother",  "brother",  "captain", "stranger", "doctor",  "engine", "harbour", "radio",
};

// The first two entries are also the fixed pair that scene() uses for dual dialogue.
constexpr std::array<std::string_view, 8> speakers = {"MARA",  "IVO",  "DR. OKAFOR",  "LENA",
                                                      "TOMÁS", "JUNE", "THE CAPTAIN", "RUTH"};
constexpr std::array<std::string_view, 3> extensions = {"V.O.", "O.S.", "CONT'D"};
constexpr std::array<std::string_view, 10> places = {
    "KITCHEN", "HARBOUR OFFICE",    "STATION PLATFORM", "MARA'S CAR", "ROOFTOP",
    "BRIDGE",  "HOSPITAL CORRIDOR", "RADIO ROOM",       "OLD CHURCH", "RIVERBANK"};
constexpr std::array<std::string_view, 4> times = {"DAY", "NIGHT", "DAWN", "CONTINUOUS"};
constexpr std::array<std::string_view, 4> transitions = {
    "CUT TO:", "DISSOLVE TO:", "SMASH CUT TO:", "MATCH CUT TO:"};
constexpr std::array<std::string_view, 6> asides = {
    "(beat)",     "(quietly)",        "(to Ivo)",
    "(laughing)", "(re: the letter)", "(without looking up, as if to herself)"};

// Draws from min_words to max_words words, both included: 3 and 6 give 3 + below(4), so 3 to 6.
// max_words must not be smaller than min_words, as the subtraction is unsigned.
std::string sentence(Random& random, std::size_t min_words, std::size_t max_words) {
  std::string text;
  const std::size_t count = min_words + random.below(max_words - min_words + 1);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += random.chance(6) ? ", " : " ";
    text += random.pick(words);
  }
  if (text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  // One sentence in ten ends as a question, one in ten as an exclamation, and the rest with a full
  // stop.
  const unsigned end = static_cast<unsigned>(random.below(10));
  text += end == 0 ? "?" : end == 1 ? "!" : ".";
  return text;
}

// Each sentence has at least three words, so max_words must be 3 or more.
std::string sentences(Random& random, std::size_t min_count, std::size_t max_count,
                      std::size_t max_words) {
  std::string text;
  const std::size_t count = min_count + random.below(max_count - min_count + 1);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += sentence(random, 3, max_words);
  }
  return text;
}

core::Uuid random_uuid(Random& random) {
  core::Uuid id;
  for (std::size_t i = 0; i < 16; i += 8) {
    // Two draws fill the 16 bytes, lowest byte first by shifting, so the id does not depend on the
    // machine's byte order.
    const std::uint64_t bits = random.next();
    for (std::size_t j = 0; j < 8; ++j)
      id.bytes[i + j] = static_cast<std::uint8_t>(bits >> (8 * j));
  }
  // Sets the UUID's version 4 and variant bits: a drawn 0xFF becomes 0x4F here and 0xBF in byte 8.
  id.bytes[6] = static_cast<std::uint8_t>((id.bytes[6] & 0x0F) | 0x40);
  id.bytes[8] = static_cast<std::uint8_t>((id.bytes[8] & 0x3F) | 0x80);
  return id;
}

struct Builder {
  Random random;
  std::vector<core::ScreenplayElement> elements;

  // Draws the id after the caller has already drawn the text. The returned reference lasts only
  // until a later add makes the vector reallocate.
  core::ScreenplayElement& add(ElementType type, std::string text) {
    core::ScreenplayElement& element = elements.emplace_back();
    element.id = random_uuid(random);
    element.type = type;
    element.text = std::move(text);
    return element;
  }

  // Finishes with `cue` before adding anything else, since another add may move the elements. For
  // a dual cue the `!dual` tests come before the draws, so it takes fewer numbers from the stream
  // as well as staying short.
  void speech(std::string_view speaker, bool dual) {
    core::ScreenplayElement& cue = add(ElementType::character, std::string(speaker));
    cue.dual_dialogue = dual;
    if (random.chance(8)) cue.character_extensions.emplace_back(random.pick(extensions));
    if (random.chance(30)) add(ElementType::parenthetical, std::string(random.pick(asides)));
    // Mostly a line or two, now and then a speech long enough to break.
    if (!dual && random.chance(6)) {
      add(ElementType::dialogue, sentences(random, 3, 7, 12));
    } else {
      add(ElementType::dialogue, sentences(random, 1, 2, 6));
    }
    if (!dual && random.chance(12)) {
      add(ElementType::parenthetical, std::string(random.pick(asides)));
      add(ElementType::dialogue, sentences(random, 1, 2, 10));
    }
  }

  void scene(std::size_t number) {
    std::string heading = random.chance(70) ? "INT. " : "EXT. ";
    // Appended in separate statements so that the place is drawn before the time; within a single
    // + expression the order of the draws would be up to the compiler.
    heading += random.pick(places);
    heading += " - ";
    heading += random.pick(times);
    add(ElementType::scene_heading, std::move(heading));
    add(ElementType::action, sentences(random, 1, 2, 9));
    // From 4 to 11 beats.
    const std::size_t beats = 4 + random.below(8);
    for (std::size_t beat = 0; beat < beats; ++beat) {
      // Out of 100: 62 give a single speech, 5 a dual pair, 3 a shot with its action, and the
      // remaining 30 plain action.
      const std::size_t roll = random.below(100);
      if (roll < 62) {
        speech(random.pick(speakers), false);
      } else if (roll < 67) {
        // Only the second cue of the pair carries the dual flag.
        speech(speakers[0], false);
        speech(speakers[1], true);
      } else if (roll < 70) {
        add(ElementType::shot, "CLOSE ON " + std::string(random.pick(words)));
        add(ElementType::action, sentences(random, 1, 2, 9));
      } else {
        add(ElementType::action, sentences(random, 1, 2, 9));
      }
    }
    // Counting from zero, scenes 2, 5, 8 and so on end in a transition.
    if (number % 3 == 2) add(ElementType::transition, std::string(random.pick(transitions)));
  }
};

}  // namespace

std::vector<core::ScreenplayElement> feature_script(std::uint64_t seed) {
  Builder builder{Random{seed}, {}};
  // Enough to avoid reallocation: a scene adds at most 2 + 11 × 8 + 1 = 91 elements, so the total
  // stays within 2989 + 91 + 2 = 3082.
  builder.elements.reserve(3200);
  builder.add(ElementType::centered, "FADE IN:");
  for (std::size_t number = 0; builder.elements.size() < 2990; ++number) builder.scene(number);
  builder.add(ElementType::transition, "FADE OUT.");
  builder.add(ElementType::end_of_script, "THE END");
  // The move is needed because a member of a local object is otherwise copied on return.
  return std::move(builder.elements);
}

std::string feature_script_file(std::uint64_t seed) {
  const std::vector<core::ScreenplayElement> elements = feature_script(seed);
  // A different seed for the project's id: with the same one, its two draws would repeat the id of
  // the opening "FADE IN:" element.
  Random random{seed ^ 0xF00Dull};
  std::string out;
  json::JsonWriter writer(out, json::JsonStyle::pretty);
  writer.begin_object();
  writer.key("format");
  writer.string("Brevane");
  writer.key("format_version");
  writer.u64(1);
  writer.key("project");
  writer.begin_object();
  writer.key("id");
  writer.string(core::format_uuid(random_uuid(random)));
  writer.key("metadata");
  writer.begin_object();
  for (const char* key : {"title", "author", "contact", "notes"}) {
    writer.key(key);
    writer.string(std::string_view(key) == "title" ? "Generated feature" : "");
  }
  writer.end_object();
  writer.key("title_page");
  writer.begin_object();
  writer.end_object();
  writer.key("settings");
  writer.begin_object();
  writer.key("page_size");
  writer.string("letter");
  writer.end_object();
  writer.key("elements");
  format::elements_to_json(writer, elements);
  writer.end_object();
  writer.end_object();
  out += '\n';
  return out;
}

}  // namespace brevane::dev
