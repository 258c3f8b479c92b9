// Start-up of the text interface, run once after the platform screen is
// ready: default colours, a blank screen, the editors accepting every
// printable character, and the cursor shown.
#pragma once

namespace brelkin {

void StartUserInterface();

}  // namespace brelkin
