#pragma once
// The drawing file: a UTF-8 text of commands in the engine's own grammar. See
// docs/psr-format.md for the layout.

#include <string>

#include "engine/atomic_file.h"
#include "engine/document.h"
#include "engine/drawing_lines.h"

namespace engine {

inline constexpr const char* kPsrHeader = "FLOWDESIGN PSR 1";
// Files above this size are refused before they are read.
inline constexpr std::uintmax_t kMaxDrawingFileBytes = 256ull * 1024 * 1024;

// The file text for `document`.
std::string WriteDrawing(const Document& document);
// Reads the file text into `into` (a fresh document). Answers "" or the error, naming the
// line ("line 7: unknown property 'foo'"). A large file is read on several threads, with
// the same outcome as on one.
std::string ReadDrawing(std::string_view text, Document& into, const ReadOptions& options = {});

// Writes `document` to `path` whole or not at all (engine/atomic_file.h).
std::string SaveDrawingFile(const Document& document, const std::string& path);
// Opens `path` into `into` (a fresh document).
std::string LoadDrawingFile(const std::string& path, Document& into,
                            const ReadOptions& options = {});

}  // namespace engine
