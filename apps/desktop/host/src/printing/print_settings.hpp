#pragma once
/// The print records the page exchanges with the native side: `PrintSettings`
/// (the argument of print_pages) with `DuplexMode`, and `PrinterInfo` (one
/// entry of the list_printers reply), with their JSON reader and writer.

#include <cstdint>
#include <string>
#include <vector>

#include "brevane/core/result.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::host {

/// The sides to print on, in declared order.
enum class DuplexMode : std::uint8_t { off, long_edge, short_edge };

/// What print_pages prints, and how.
struct PrintSettings {
  std::uint64_t job = 0;
  /// As listed; empty asks for the system's default printer.
  std::string printer;
  /// 0 counts as 1.
  std::uint32_t copies = 1;
  bool collate = true;
  /// Page indexes counted from 0, in the order they print; repeats allowed.
  std::vector<std::uint32_t> pages;
  DuplexMode duplex = DuplexMode::off;
  bool color = true;
  /// The document's name in the print queue.
  std::string title;
};

/// Reads `PrintSettings` from an object (every key required, undeclared
/// keys ignored) or from an array of the eight values in declared order.
core::Result<PrintSettings> print_settings_from_value(const json::JsonValue& value);

/// One printer the system knows.
struct PrinterInfo {
  std::string name;
  bool is_default = false;
  bool duplex = false;
  bool color = false;
  friend bool operator==(const PrinterInfo&, const PrinterInfo&) = default;
};

/// The list as compact JSON: [{"name":…,"isDefault":…,"duplex":…,"color":…},…].
std::string printer_list_json(const std::vector<PrinterInfo>& printers);

}  // namespace brevane::host
