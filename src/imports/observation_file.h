// The observation files the imports read (VSNET data, AFOEV archive files):
// read whole into memory through the file layer's bounded read, so that a
// device, a FIFO or a file far larger than any real one is refused with a
// message instead of hanging the program or filling its memory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace brelkin {

// A year of VSNET messages or a star's whole AFOEV archive is a few MB.
constexpr std::size_t MAX_OBSERVATION_FILE_BYTES = std::size_t{512} << 20;

// Reads `path` into `data`. Empty on success; otherwise the lines of the
// "Fehler!" box, naming `shownName`: `missingText` ("Datei nicht gefunden:")
// when there is no such file, a text of its own for the other failures.
std::vector<std::string> ReadObservationFile(const std::string& path, const std::string& shownName,
                                             const std::string& missingText, std::string& data);

}  // namespace brelkin
