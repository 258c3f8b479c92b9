// The printer: where printed output goes and how its bytes get there. The
// target is a file to which the bytes are appended, or "|command" whose
// standard input receives them (for example "|lp -o raw"); an empty target
// is the file LPT1.prn in the working directory (the data directory).
#pragma once

#include <string>
#include <string_view>

namespace brelkin::platform {

inline constexpr const char* DEFAULT_PRINTER_FILE = "LPT1.prn";

void SetPrinterTarget(const std::string& target);
const std::string& PrinterTarget();

// Sends `bytes` unchanged to the printer target in one piece: a print job is
// complete before anything leaves. False, with a short German text (code page
// 437) naming the file or the command in `error`, when that failed.
bool SendToPrinter(std::string_view bytes, std::string& error);

}  // namespace brelkin::platform
