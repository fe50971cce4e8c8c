#pragma once
/// `DocumentError`: why a screenplay document could not be read, checked or
/// saved by the library.
///
/// It is never shown as a code: wherever it leaves the native side it becomes
/// its message text (`message`), lower case without a full stop, which the
/// failed command replies with. Each variant carries at most one text and,
/// for `Version`, two numbers; the validation rules pick fixed detail texts.

#include <brevane/format/os_error.hpp>

#include <cstdint>
#include <string>

#include "brevane/core/document.hpp"

namespace brevane::format {

struct ReadError;

/// The 31 variants, in their fixed order. Comments name what each carries;
/// "detail" is a fixed text chosen by the failing validation rule.
enum class DocumentErrorKind : std::uint8_t {
  Read,                 ///< the system error text of reading the file
  Utf8,                 ///< the UTF-8 decoder's description
  Json,                 ///< the JSON reader's message
  Format,               ///< the document's format text (possibly empty)
  Version,              ///< the version found and the highest supported
  ZeroVersion,          ///< nothing
  NoElements,           ///< nothing
  DuplicateElementIds,  ///< nothing
  NulInText,            ///< nothing
  SceneNumber,          ///< nothing
  SceneColor,           ///< nothing
  CharacterExtensions,  ///< nothing
  TextStyle,            ///< detail
  DualDialogue,         ///< nothing
  BeatBoard,            ///< detail
  Character,            ///< detail
  Note,                 ///< detail
  Watermark,            ///< nothing
  ElementSettings,      ///< detail
  TitleLine,            ///< detail
  Revision,             ///< detail
  LockedPages,          ///< detail
  OmittedScene,         ///< detail
  Image,                ///< detail
  Breakdown,            ///< detail
  TargetLength,         ///< nothing
  Outline,              ///< detail
  HeaderFooter,         ///< detail
  Margins,              ///< nothing
  RevisionArchive,      ///< detail
  Save,                 ///< the system error text of the failed save step, or a composed text
};

using core::current_format_version;
using core::document_format_name;

/// One document error: the variant and what it carries. Build it with the
/// named constructors below so each variant gets the values it needs.
struct DocumentError {
  DocumentErrorKind kind = DocumentErrorKind::Read;
  /// The carried text (system error, description, message, format text or
  /// detail); empty for variants that carry none.
  std::string text;
  /// `Version` only: the version found in the file.
  std::uint64_t found_version = 0;
  /// `Version` only: the highest supported version.
  std::uint32_t supported_version = 0;

  /// `Read` with the system's error of reading the file.
  static DocumentError read(const OsError& error);
  /// `Read` with the reason the file was not read.
  static DocumentError read(const ReadError& error);
  /// `Utf8` with the decoder's description (see `validate_utf8`).
  static DocumentError utf8(std::string description);
  /// `Json` with the JSON reader's message.
  static DocumentError json(std::string reader_message);
  /// `Format` with the format text found in the document.
  static DocumentError format(std::string found);
  /// `Version` with the version found; the supported one is
  /// `current_format_version`.
  static DocumentError version(std::uint64_t found);
  /// `Save` with the system's error of the failed step.
  static DocumentError save(const OsError& error);
  /// `Save` with an already composed text ("could not replace screenplay
  /// file: ..." and the like).
  static DocumentError save(std::string text);
  /// A variant that carries nothing (`ZeroVersion`, `NoElements`, ...).
  static DocumentError plain(DocumentErrorKind kind);
  /// A validation variant that carries a detail (`TextStyle`, `Note`, ...).
  static DocumentError detailed(DocumentErrorKind kind, std::string detail);

  friend bool operator==(const DocumentError&, const DocumentError&) = default;
};

/// The display form: the variant's message template with the carried values
/// put in (texts as they are, numbers in plain decimal). Never fails.
std::string message(const DocumentError& error);

}  // namespace brevane::format
