#pragma once
/// `export_text`: a screenplay written as Fountain ("fountain") or as plain
/// text ("txt").
///
/// The document is validated before the format is looked at, so an invalid
/// document answers its first failed rule whatever the format; the format is
/// compared exactly, case included. The text goes to the path as UTF-8
/// without a byte-order mark through a temporary file that replaces the
/// target, so a failed export leaves whatever was there untouched.

#include <filesystem>
#include <string_view>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/file_system.hpp"
#include "commands/arguments.hpp"
#include "commands/replies.hpp"

namespace brevane::host {

/// Writes `document` to `path` in `format`: the validation message, 'unknown
/// text format "{}"' with the format as given, or "could not save the file:
/// {}" with the system's error text.
core::Result<void> write_text_export(
    const std::filesystem::path& path, const core::BrevaneDocument& document,
    std::string_view format, const format::FileSystem& files = format::default_file_system());

/// export_text(path, document, format): null.
Reply export_text_command(const Invocation& call);

}  // namespace brevane::host
