#include "brevane/format/document_file.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include "brevane/format/document_json.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/format/safe_write.hpp"
#include "brevane/format/utf8.hpp"
#include "brevane/format/validation.hpp"
#include "brevane/json/json_parse.hpp"

namespace brevane::format {

namespace {

using core::fail;
using Loaded = core::Result<core::BrevaneDocument, DocumentError>;

// The marker must be the string "Brevane" exactly; anything else is reported
// with the text found, empty when there is no string to show.
core::Result<void, DocumentError> check_format_marker(const JsonValue& tree) {
  const JsonObject* envelope = tree.as_object();
  const JsonValue* marker = envelope != nullptr ? envelope->find("format") : nullptr;
  const auto* text = marker != nullptr ? marker->as_string() : nullptr;
  if (text == nullptr) return fail(DocumentError::format(""));
  if (*text != document_format_name) return fail(DocumentError::format(*text));
  return {};
}

// Only a non-negative integer written without fraction or exponent is a
// version; every other value counts as version 0. A number above the u32
// range is still reported as found, before the typed reader could refuse it.
// Runs after the marker check, so the tree is an object.
core::Result<void, DocumentError> check_format_version(const JsonValue& tree) {
  const JsonValue* version = tree.as_object()->find("format_version");
  const std::uint64_t* number = version != nullptr ? version->as_unsigned() : nullptr;
  if (number == nullptr || *number == 0) {
    return fail(DocumentError::plain(DocumentErrorKind::ZeroVersion));
  }
  if (*number > current_format_version) return fail(DocumentError::version(*number));
  return {};
}

}  // namespace

Loaded load_document_json(std::string_view bytes) {
  if (auto utf8 = validate_utf8(bytes); !utf8) {
    return fail(DocumentError::utf8(std::move(utf8).error()));
  }
  core::Result<JsonValue> tree = parse_json(bytes);
  if (!tree) return fail(DocumentError::json(std::move(tree).error()));
  if (auto marker = check_format_marker(*tree); !marker) return fail(std::move(marker).error());
  if (auto version = check_format_version(*tree); !version) {
    return fail(std::move(version).error());
  }
  core::Result<core::BrevaneDocument> document = document_from_value(*tree);
  if (!document) return fail(DocumentError::json(std::move(document).error()));
  if (auto valid = validate_document(*document); !valid) return fail(std::move(valid).error());
  return std::move(*document);
}

Loaded load_document_file(const std::filesystem::path& path, const FileSystem& fs) {
  core::Result<std::string, ReadError> bytes = fs.read_file(path);
  if (!bytes) return fail(DocumentError::read(bytes.error()));
  return load_document_json(*bytes);
}

core::Result<void, DocumentError> save_screenplay_file(const std::filesystem::path& path,
                                                       const core::BrevaneDocument& document,
                                                       const FileSystem& fs) {
  const std::filesystem::path backup = backup_path(path);
  if (auto folder = fs.create_directories(parent_folder(path)); !folder) {
    return fail(DocumentError::save(folder.error()));
  }
  core::Result<std::string, DocumentError> bytes = save_document_json(document);
  if (!bytes) return fail(std::move(bytes).error());

  // The backup is made before the file is touched, so a failure here leaves
  // the file as it was, and a later failure leaves the old content in both.
  if (fs.exists(path)) {
    if (auto copied = copy_file_atomically(path, backup, fs); !copied) {
      return fail(
          DocumentError::save("could not update recovery backup: " + message(copied.error())));
    }
  }
  if (auto written = write_file_atomically(path, *bytes, "save", fs); !written) {
    return fail(
        DocumentError::save("could not replace screenplay file: " + message(written.error())));
  }
  return {};
}

}  // namespace brevane::format
