/*
 * Turns an import error into a fixed English phrase chosen by its kind, adding the parser's
 * message and byte offset for invalid XML.
 */
#include "brevane/fdx/import_report.hpp"

namespace brevane::fdx {

std::string message(const FdxImportError& error) {
  switch (error.kind) {
    case FdxImportError::Kind::NotUtf8Text:
      return "the file is not UTF-8 text, so it is not a Final Draft file Brevane can read";
    case FdxImportError::Kind::InvalidXml:
      return "the file is not valid XML (" + error.xml.message + " at byte " +
             std::to_string(error.xml.offset) + ")";
    case FdxImportError::Kind::NoFinalDraftElement:
      return "the file is not a Final Draft script (it has no FinalDraft element)";
    case FdxImportError::Kind::NoScriptContent:
      return "the Final Draft script has no script content";
  }
  // Reached for a value outside the cases above; the switch has no default.
  return {};
}

}  // namespace brevane::fdx
