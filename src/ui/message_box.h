// A centred message box (at least 40 x 5, wider for long lines) that shows its
// lines (as many as fit above row 25), waits for a key (or a left click) and
// restores what it covered.
#pragma once

#include <string>
#include <vector>

namespace brelkin {

void ShowMessageBox(const std::string& title, const std::vector<std::string>& lines);

}  // namespace brelkin
