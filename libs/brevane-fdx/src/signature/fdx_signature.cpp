/*
 * Reduces parts of a document to 16-digit fingerprints, so that a stored one can show whether its
 * part has changed. Each signature function writes the fields that count, in a fixed order, into a
 * SignatureText and hashes the result with 64-bit FNV-1a. The script signature is built from the
 * ids and signatures of its elements, and the story map signature from the page goals gathered per
 * beat. Changing a key, an order or a rule for leaving a field out changes the digits, so
 * signatures already kept in files would no longer match.
 */
#include "signature/fdx_signature.hpp"

#include <algorithm>
#include <set>

#include "brevane/format/element_json.hpp"
#include "brevane/format/notes_json.hpp"
#include "brevane/format/settings_keys.hpp"
#include "signature_text.hpp"

namespace brevane::fdx {
namespace {

// The value key is left out when a style has none, which keeps a missing value distinct from an
// empty one.
void write_styles(SignatureText& out, const std::vector<core::TextStyle>& styles) {
  out.begin_array();
  for (const core::TextStyle& style : styles) {
    out.begin_object();
    out.key("style");
    out.string(core::text_style_kind_name(style.style));
    out.key("from");
    out.whole(style.from);
    out.key("to");
    out.whole(style.to);
    if (style.value) {
      out.key("value");
      out.string(*style.value);
    }
    out.end_object();
  }
  out.end_array();
}

// A record in the document file's own compact form, as one value.
template <class Write, class Record>
void write_document_form(SignatureText& out, Write write, const Record& record) {
  // The record goes in exactly as the document format writes it, so a change to that format also
  // changes the signatures of omitted scenes that hold elements or notes.
  std::string text;
  json::JsonWriter writer(text);
  write(writer, record);
  out.raw(text);
}

// Writes null for no omitted scene, which differs from an omitted scene with empty text. Styles,
// elements and notes get a key only when there are some.
void write_omitted_scene(SignatureText& out, const core::OptionalBox<core::OmittedScene>& scene) {
  if (!scene) {
    out.null();
    return;
  }
  out.begin_object();
  out.key("text");
  out.string(scene->text);
  if (!scene->styles.empty()) {
    out.key("styles");
    write_styles(out, scene->styles);
  }
  if (!scene->elements.empty()) {
    out.key("elements");
    out.begin_array();
    for (const core::ScreenplayElement& element : scene->elements) {
      write_document_form(out, format::write_element, element);
    }
    out.end_array();
  }
  if (!scene->notes.empty()) {
    out.key("notes");
    out.begin_array();
    for (const core::TovikNote& note : scene->notes) {
      write_document_form(out, format::write_note_json, note);
    }
    out.end_array();
  }
  out.end_object();
}

void write_revisions(SignatureText& out, const std::vector<core::RevisionMark>& marks) {
  out.begin_array();
  for (const core::RevisionMark& mark : marks) {
    out.begin_object();
    out.key("set");
    out.whole(mark.set);
    out.key("from");
    out.whole(mark.from);
    out.key("to");
    out.whole(mark.to);
    out.end_object();
  }
  out.end_array();
}

// Eight values told apart by position, not by key, so a new field cannot be put between them
// without changing the signature of every element.
void write_element_core(SignatureText& out, const core::ScreenplayElement& element) {
  out.begin_array();
  out.string(core::element_type_name(element.type));
  out.string(element.text);
  out.optional_string(element.scene_number);
  out.optional_string(element.synopsis);
  out.optional_string(element.scene_color);
  out.begin_array();
  for (const std::string& extension : element.character_extensions) out.string(extension);
  out.end_array();
  write_styles(out, element.styles);
  out.boolean(element.dual_dialogue);
  out.end_array();
}

// Picks the shortest of three forms: the core alone; core, revisions and omitted scene; or those
// three and an array of page break, image and tags. An element without the rarer fields therefore
// signs as its bare core. The forms cannot be confused, as the core begins with a string and the
// longer ones with an array. An element that has just tags still writes its empty revisions and
// null scene, so the last array stays fourth.
void write_element(SignatureText& out, const core::ScreenplayElement& element) {
  const bool full = element.starts_new_page || element.image || !element.tags.empty();
  const bool middle = full || !element.revisions.empty() || element.omitted_scene;
  if (!middle) {
    write_element_core(out, element);
    return;
  }
  out.begin_array();
  write_element_core(out, element);
  write_revisions(out, element.revisions);
  write_omitted_scene(out, element.omitted_scene);
  if (full) {
    out.begin_array();
    out.boolean(element.starts_new_page);
    if (element.image) {
      out.begin_object();
      out.key("id");
      out.uuid(element.image->id);
      out.key("width");
      out.f32(element.image->width);
      out.key("height");
      out.f32(element.image->height);
      out.end_object();
    } else {
      // Holds the image's place, so the tags remain the third value.
      out.null();
    }
    out.begin_array();
    for (const core::TagMark& tag : element.tags) {
      out.begin_object();
      out.key("item");
      out.uuid(tag.item);
      out.key("from");
      out.whole(tag.from);
      out.key("to");
      out.whole(tag.to);
      out.end_object();
    }
    out.end_array();
    out.end_array();
  }
  out.end_array();
}

}  // namespace

// The hash passed in is the running state, so a text can be fed in pieces: hashing "b" from the
// state left by "a" equals hashing "ab" at once. The multiplication wraps modulo 2^64 as the
// algorithm expects.
std::uint64_t fnv1a_64(std::string_view text, std::uint64_t hash) {
  for (char c : text) {
    // Without the cast a byte from 0x80 up would be sign-extended where char is signed, and the
    // digits would depend on the platform.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

FdxSignature fdx_signature(std::string_view text) {
  return fdx_signature_digits(fnv1a_64(text));
}

FdxSignature fdx_signature_digits(std::uint64_t hash) {
  constexpr std::string_view hex = "0123456789abcdef";
  FdxSignature digits(16, '0');
  // Fills from the right, four bits at a time, and keeps leading zeros: 0x1f gives fourteen zeros
  // and then "1f".
  for (std::size_t i = 16; i-- > 0; hash >>= 4) digits[i] = hex[hash & 0xF];
  return digits;
}

// Covers the words of the beat alone. Moving or recolouring it leaves this signature as it was but
// changes that of the board.
FdxSignature beat_signature(const core::Beat& beat) {
  SignatureText out;
  out.begin_array();
  out.string(beat.title);
  out.string(beat.body);
  out.end_array();
  return fdx_signature(out.text());
}

FdxSignature note_signature(const core::TovikNote& note) {
  SignatureText out;
  out.begin_array();
  out.string(note.text);
  out.optional_string(note.color);
  out.end_array();
  return fdx_signature(out.text());
}

// The order of the ends counts, so a reversed connection signs differently. Its own id is part of
// the board signature, not of this one.
FdxSignature connection_signature(const core::BeatConnection& connection) {
  SignatureText out;
  out.begin_array();
  out.uuid(connection.from);
  out.uuid(connection.to);
  out.end_array();
  return fdx_signature(out.text());
}

// The summary is signed as it stands, so it must have its final form first; the import trims its
// end before calling this. The item's goal and beat are not covered.
FdxSignature outline_item_signature(const core::OutlineItem& item) {
  SignatureText out;
  out.begin_array();
  out.whole(item.level);
  out.string(item.title);
  out.string(item.summary);
  out.end_array();
  return fdx_signature(out.text());
}

// Must be taken again after a change to any field it covers. The body import does so when it marks
// a second dual cue or adds to a synopsis, as both are in the core.
FdxSignature element_signature(const core::ScreenplayElement& element) {
  SignatureText out;
  write_element(out, element);
  return fdx_signature(out.text());
}

namespace {

// [[id, signature_of(i)], ...] over the element list. The text is hashed a
// piece at a time: for a long script it would be tens of megabytes.
template <typename SignatureOf>
FdxSignature script_signature_of(const std::vector<core::ScreenplayElement>& elements,
                                 SignatureOf signature_of) {
  // Measured in bytes and checked after a whole entry, so the buffer can pass 65536 by part of one
  // entry.
  constexpr std::size_t piece = 1 << 16;
  std::uint64_t hash = fnv1a_64_basis;
  SignatureText out;
  out.begin_array();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    out.begin_array();
    out.uuid(elements[i].id);
    out.string(signature_of(i));
    out.end_array();
    if (out.text().size() >= piece) {
      // FNV-1a works byte by byte, so where the text is cut has no effect on the result. The same
      // writer goes on, as its outer array is still open.
      hash = fnv1a_64(out.text(), hash);
      out.clear_text();
    }
  }
  out.end_array();
  // Hashes what is left since the last piece, with the closing bracket.
  return fdx_signature_digits(fnv1a_64(out.text(), hash));
}

}  // namespace

FdxSignature script_signature(const std::vector<core::ScreenplayElement>& elements) {
  return script_signature_of(elements,
                             [&](std::size_t i) { return element_signature(elements[i]); });
}

// Gives the same result as the overload above without signing the elements again, if the
// signatures are current. There must be one for each element, in the same order, because one index
// reads both lists.
FdxSignature script_signature(const std::vector<core::ScreenplayElement>& elements,
                              std::span<const std::string_view> element_signatures) {
  return script_signature_of(elements, [&](std::size_t i) { return element_signatures[i]; });
}

// Two lists, beats and then connections, in board order, so reordering either changes the
// signature. Unlike the signature of a single beat, this one includes ids, colours and positions.
FdxSignature beat_board_signature(const core::BeatBoard& board) {
  SignatureText out;
  out.begin_array();
  out.begin_array();
  for (const core::Beat& beat : board.beats) {
    out.begin_array();
    out.uuid(beat.id);
    out.string(beat.title);
    out.string(beat.body);
    out.optional_string(beat.color);
    out.begin_object();
    out.key("x");
    out.f64(beat.rect.x);
    out.key("y");
    out.f64(beat.rect.y);
    out.key("width");
    out.f64(beat.rect.width);
    out.key("height");
    out.f64(beat.rect.height);
    out.end_object();
    out.end_array();
  }
  out.end_array();
  out.begin_array();
  for (const core::BeatConnection& connection : board.connections) {
    out.begin_array();
    out.uuid(connection.id);
    out.uuid(connection.from);
    out.uuid(connection.to);
    out.end_array();
  }
  out.end_array();
  out.end_array();
  return fdx_signature(out.text());
}

// Episode, underlining and the lines as written appear only when used, so a page without them
// signs as if those fields did not exist. The other keys are written even when their text is
// empty.
FdxSignature title_page_signature(const core::TitlePage& page) {
  SignatureText out;
  out.begin_object();
  out.key("title");
  out.string(page.title);
  if (!page.episode.empty()) {
    out.key("episode");
    out.string(page.episode);
  }
  if (page.underline_title) {
    out.key("underline_title");
    out.boolean(true);
  }
  out.key("credit");
  out.string(page.credit);
  out.key("authors");
  out.begin_array();
  for (const std::string& author : page.authors) out.string(author);
  out.end_array();
  out.key("source");
  out.string(page.source);
  out.key("contact");
  out.string(page.contact);
  out.key("date");
  out.string(page.date);
  if (!page.as_written.empty()) {
    out.key("as_written");
    out.begin_array();
    for (const core::TitleLine& line : page.as_written) {
      out.begin_object();
      out.key("text");
      out.string(line.text);
      if (!line.styles.empty()) {
        out.key("styles");
        write_styles(out, line.styles);
      }
      // Left alignment and zero space are defaults and are left out. The indents are optional
      // instead, so an indent of 0 is written and differs from none.
      if (line.alignment != core::Alignment::left) {
        out.key("alignment");
        // The enum value is the index, so the names must stay in the order of the enum.
        out.string(core::alignment_names[static_cast<std::size_t>(line.alignment)]);
      }
      if (line.left_indent) {
        out.key("left_indent");
        out.f64(*line.left_indent);
      }
      if (line.right_indent) {
        out.key("right_indent");
        out.f64(*line.right_indent);
      }
      if (line.space_before != 0) {
        out.key("space_before");
        out.whole(line.space_before);
      }
      out.extra_fields(line.extra_fields);
      out.end_object();
    }
    out.end_array();
  }
  out.end_object();
  return fdx_signature(out.text());
}

std::map<core::Uuid, BeatPageGoal> beat_page_goals(const core::Project& project) {
  std::set<core::Uuid> beats;
  for (const core::Beat& beat : project.beat_board.beats) beats.insert(beat.id);
  std::map<core::Uuid, BeatPageGoal> goals;
  for (const core::OutlineItem& item : project.outline) {
    // Skips goals whose beat is not on the board and items deeper than level 3.
    if (item.goal && item.beat_id && beats.contains(*item.beat_id) && item.level <= 3) {
      // try_emplace keeps the first goal of a beat in outline order: with one at level 1 and a
      // later one at level 2, level 1 stays.
      goals.try_emplace(*item.beat_id, BeatPageGoal{item.level, *item.goal});
    }
  }
  return goals;
}

// Signs the layer names in order and then one entry per beat with a goal. Moving outline items
// matters only if it changes which goal comes first for a beat.
FdxSignature story_map_signature(const core::Project& project) {
  SignatureText out;
  out.begin_array();
  out.begin_array();
  for (const std::string& layer : project.outline_layers) out.string(layer);
  out.end_array();
  out.begin_array();
  // The map orders ids by their 16 bytes, the order of their lower-case text.
  for (const auto& [beat, entry] : beat_page_goals(project)) {
    out.begin_array();
    out.uuid(beat);
    out.whole(entry.level);
    out.f64(entry.goal.from);
    out.f64(entry.goal.to);
    out.end_array();
  }
  out.end_array();
  out.end_array();
  return fdx_signature(out.text());
}

FdxSignature page_band_signature(const core::PageBand& band) {
  SignatureText out;
  out.begin_object();
  // Pairs each key with a pointer to its text to avoid copying the strings. Empty slots are
  // skipped, and the key still tells a left text from the same text in the centre.
  for (const auto& [name, slot] :
       {std::pair<std::string_view, const std::string*>{format::page_band_keys.left, &band.left},
        {format::page_band_keys.center, &band.center},
        {format::page_band_keys.right, &band.right}}) {
    if (slot->empty()) continue;
    out.key(name);
    out.string(*slot);
  }
  if (band.first_page) {
    out.key(format::page_band_keys.first_page);
    out.boolean(true);
  }
  out.extra_fields(band.extra_fields);
  out.end_object();
  return fdx_signature(out.text());
}

FdxSignature bool_signature(bool flag) {
  return fdx_signature(flag ? "true" : "false");
}

}  // namespace brevane::fdx
