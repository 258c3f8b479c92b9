// "VSNET-File integrieren": asks for the VSNET data file and the averaging
// window, adds every estimate of the file to the star file it belongs to
// (imports/vsnet_import.h), shows the estimates taken and the progress in its
// box, and leaves the star that was current in memory again, with the new
// estimates of its file.
#pragma once

namespace brelkin {

// Title of the dialog box.
inline constexpr const char* VSNET_BOX_TITLE = "VSNET-Daten integrieren";

void ImportVsnetFile();

}  // namespace brelkin
