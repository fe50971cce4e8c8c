#pragma once
/// The options of the page's open and save dialogs, read from the call's
/// `options` argument, and the file-type patterns made from them. Pure; the
/// dialogs themselves live in dialogs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/result.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::shell {

/// One file-type choice: a name and extensions without the dot.
struct DialogFilter {
  std::string name;
  std::vector<std::string> extensions;
  friend bool operator==(const DialogFilter&, const DialogFilter&) = default;
};

/// What the page asks of a dialog. Every key is optional; absent keys keep
/// these defaults.
struct DialogOptions {
  std::string title;
  bool multiple = false;                    ///< open only: several items may be chosen
  bool directory = false;                   ///< open only: a folder is chosen, not a file
  std::optional<std::string> default_path;  ///< a folder, or a folder joined with a file name
  std::vector<DialogFilter> filters;
  friend bool operator==(const DialogOptions&, const DialogOptions&) = default;
};

/// Reads the arguments {`options`} of `plugin:dialog|open` or `|save`
/// (`command` names it in messages). A missing `options` or a null key keeps
/// the defaults; a key of the wrong kind fails with "invalid args `options`
/// for command `{command}`: {reason}".
core::Result<DialogOptions> read_dialog_options(const json::JsonValue& arguments,
                                                std::string_view command);

/// The glob that matches file names ending in "." and `extension`, in any
/// letter case: "txt" → "*.[tT][xX][tT]". Other characters are matched
/// literally ("[", "*" and "?" are bracketed so they lose their meaning).
std::string extension_pattern(std::string_view extension);

}  // namespace brevane::shell
