// "Maxima-Liste": asks for a filter and a date window, then lists the coming
// maxima and minima of every star file that passes, through the report pager.
// The star in memory is not touched; the caller redraws the data sheet.
#pragma once

namespace brelkin {

void ShowMaximaList();

}  // namespace brelkin
