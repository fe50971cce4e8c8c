#pragma once
/// The whole document in memory: the envelope `BrevaneDocument` and the
/// project block `Project` it holds, with the screenplay's metadata.
///
/// Plain data only. The format library reads and writes the JSON form
/// (`project_json`, `document_json`), loads and saves the file
/// (`document_file`) and checks the content (`validate_document`); every
/// other part of the program works on these records.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/beat_board.hpp"
#include "brevane/core/breakdown.hpp"
#include "brevane/core/cast_list.hpp"
#include "brevane/core/element.hpp"
#include "brevane/core/embedded_image.hpp"
#include "brevane/core/issues.hpp"
#include "brevane/core/outline.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/core/title_lines.hpp"
#include "brevane/core/uuid.hpp"

namespace brevane::core {

/// The only value of the envelope's `format`.
inline constexpr std::string_view document_format_name = "Brevane";

/// The newest file-format version the reader accepts, and the one the
/// writer writes.
inline constexpr std::uint32_t current_format_version = 1;

/// Title, author, contact and notes of the screenplay; every text may be
/// empty.
struct ProjectMetadata {
  std::string title;
  std::string author;
  std::string contact;
  std::string notes;
  /// Undeclared JSON keys of the metadata object, written back after the
  /// declared ones.
  ExtraFields extra_fields;
};

/// The project block: everything the screenplay is. Fields are in the order
/// the writer emits their keys.
struct Project {
  /// Identity of the screenplay.
  Uuid id;
  ProjectMetadata metadata;
  TitlePage title_page;
  DocumentSettings settings;
  /// The script, in order.
  std::vector<ScreenplayElement> elements;
  BeatBoard beat_board;
  std::vector<TovikNote> notes;
  /// Cast profiles, in their stored order.
  std::vector<CharacterProfile> characters;
  /// Issued revisions, oldest first.
  std::vector<Issue> issues;
  /// Pictures elements show.
  std::vector<EmbeddedImage> images;
  Breakdown breakdown;
  /// Outline items, in their stored order.
  std::vector<OutlineItem> outline;
  /// Names of the outline's layers, layer 1 first.
  std::vector<std::string> outline_layers;
  /// Undeclared JSON keys of the block, written back after `outline_layers`.
  ExtraFields extra_fields;
};

/// The document envelope: what a ".brevane" file holds and what a command
/// receives as its document.
struct BrevaneDocument {
  /// "Brevane" in every accepted document.
  std::string format{document_format_name};
  /// 1 to `current_format_version` in every accepted document.
  std::uint32_t format_version = current_format_version;
  Project project;
  /// Undeclared JSON keys of the envelope, written back after "project".
  ExtraFields extra_fields;
};

}  // namespace brevane::core
