#pragma once
/// Signatures: short fingerprints of the parts of a document as the model
/// holds them, stored beside the FDX XML each part came from so that export
/// can tell an unchanged part (written back as it came) from a changed one.
///
/// A signature is the 64-bit FNV-1a hash of a signature text, written as 16
/// lower-case hex digits. The texts are compact JSON fixed member by member
/// below; they are stored in documents, so every byte of them is part of the
/// file format.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::fdx {

/// 16 lower-case hex digits.
using FdxSignature = std::string;

/// The FNV-1a offset basis.
inline constexpr std::uint64_t fnv1a_64_basis = 0xcbf29ce484222325ull;

/// FNV-1a over the bytes of `text`, going on from `hash` (the hash of the
/// text before it; the offset basis for a text of its own).
std::uint64_t fnv1a_64(std::string_view text, std::uint64_t hash = fnv1a_64_basis);

/// The signature of a signature text.
FdxSignature fdx_signature(std::string_view text);

/// The signature whose FNV-1a hash is `hash`, as 16 hex digits.
FdxSignature fdx_signature_digits(std::uint64_t hash);

/// Appends a 64-bit float in the signature form: shortest digits, plain
/// notation ("3.0", "0.00001") for decimal exponents -5 to 15, otherwise
/// "1e+16" / "2.5e-7"; null when not finite.
void append_signature_f64(std::string& out, double value);

/// The same for a 32-bit float: its own shortest digits, plain notation for
/// decimal exponents -6 to 12.
void append_signature_f32(std::string& out, float value);

/// [title, body].
FdxSignature beat_signature(const core::Beat& beat);
/// [text, color or null].
FdxSignature note_signature(const core::TovikNote& note);
/// [from, to].
FdxSignature connection_signature(const core::BeatConnection& connection);
/// [level, title, summary].
FdxSignature outline_item_signature(const core::OutlineItem& item);
/// The element's kind, text, ranges and flags in one of three forms (the
/// short core alone, with revisions and omitted scene, or with page break,
/// picture and tags as well); its id takes no part.
FdxSignature element_signature(const core::ScreenplayElement& element);
/// [[id, element signature], ...] over the element list.
FdxSignature script_signature(const std::vector<core::ScreenplayElement>& elements);
/// The same with each element's signature already computed, in list order.
FdxSignature script_signature(const std::vector<core::ScreenplayElement>& elements,
                              std::span<const std::string_view> element_signatures);
/// [beats, connections]: geometry and texts of beats, ends of connections.
FdxSignature beat_board_signature(const core::BeatBoard& board);
/// The title page without its own kept keys.
FdxSignature title_page_signature(const core::TitlePage& title_page);
/// [outline layers, page goals of beats sorted by beat id].
FdxSignature story_map_signature(const core::Project& project);
/// The band's slots and flag, then its kept keys.
FdxSignature page_band_signature(const core::PageBand& band);
/// true or false.
FdxSignature bool_signature(bool flag);

/// A beat's page goal as the outline gives it.
struct BeatPageGoal {
  std::uint8_t level = 1;
  core::PageGoal goal;
};

/// The goals the outline gives beats of the Beat Board: the first outline
/// item with a goal, a beat id on the board and a level up to 3 wins.
std::map<core::Uuid, BeatPageGoal> beat_page_goals(const core::Project& project);

/// The fifteen settings sections' signatures, keyed by section name
/// (cast_list_order ... whole_sentences).
json::JsonObject settings_signature(const core::DocumentSettings& settings);

}  // namespace brevane::fdx
