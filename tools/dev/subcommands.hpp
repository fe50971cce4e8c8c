#pragma once
// The subcommands of brevane-dev; each returns the process exit status.

#include <string>

namespace brevane::dev {

/// Reads FILE, parses it as JSON and prints the tree pretty-printed, or the
/// parser's message on stderr.
int json_check(const std::string& path);

/// Reads the screenplay file FILE and prints its native pagination as the
/// pagination dump (pages, lines and labels), or the reading message on
/// stderr.
int paginate(const std::string& path);

/// Loads the screenplay file FILE as the program opens one (reading, JSON,
/// envelope, typed document, every validation rule) and prints
/// {"valid":true}, or the first failure's message on stderr.
int validate(const std::string& path);

/// Loads the screenplay file FILE as the program opens one and prints the
/// bytes saving would write for it (pretty JSON ending in one line feed), or
/// the first failure's message on stderr.
int roundtrip(const std::string& path);

/// Loads the screenplay file FILE and prints, one compact document per line
/// in stored order, the document as it stood at each of its issues, or the
/// first failure on stderr.
int issued(const std::string& path);

/// Writes to OUT a one-page PDF drawing every kind of drawing operation with
/// the fonts an export would find, and prints {"pages":1,"bytes":N}.
int pdf_smoke(const std::string& path);

/// Renders the title page of the screenplay file FILE and prints each text
/// it draws with its x and its baseline's distance from the top edge, in
/// points, as a JSON list; or the loading message on stderr.
int title_lines(const std::string& path);

}  // namespace brevane::dev
