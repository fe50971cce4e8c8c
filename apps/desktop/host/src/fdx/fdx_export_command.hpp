#pragma once
/// `export_fdx`: a screenplay written as a Final Draft file, answered with
/// what the file could not carry.
///
/// The document is validated first; the FDX text goes to the path through a
/// temporary file that replaces the target, so a failed export leaves
/// whatever was there untouched and answers no list.

#include <filesystem>
#include <string>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/file_system.hpp"
#include "commands/arguments.hpp"
#include "commands/replies.hpp"

namespace brevane::host {

/// Writes `document` to `path` as FDX and gives the left-out texts: the
/// validation message or "could not save the Final Draft file: {}" with the
/// system's error text on failure.
core::Result<std::vector<std::string>> write_fdx_export(
    const std::filesystem::path& path, const core::BrevaneDocument& document,
    const format::FileSystem& files = format::default_file_system());

/// `{"left_out":[…]}`.
std::string fdx_export_result_json(const std::vector<std::string>& left_out);

/// export_fdx(path, document): `FdxExportResult`.
Reply export_fdx_command(const Invocation& call);

}  // namespace brevane::host
