#pragma once
/// The system's printers through CUPS: the destinations of the scheduler
/// (CUPS_SERVER and the client configuration choose which), and one job per
/// order, sent as a PDF with one copy, its sides, colour mode and paper.

#include "printing/print_pages.hpp"

namespace brevane::host {

/// The CUPS backend.
PrintBackend cups_backend();

}  // namespace brevane::host
