#include "platform/text_device.h"

namespace brelkin::platform {
namespace {

// Used until a backend is installed: shows nothing and has no keys.
class NullDevice final : public TextDevice {
 public:
  void Show(const CellPage&, const CursorState&) override {}
  uint16_t ReadKey() override { throw KeysExhausted(); }
  bool KeyWaiting() override { return false; }
};

std::unique_ptr<TextDevice>& Slot() {
  static std::unique_ptr<TextDevice> device = std::make_unique<NullDevice>();
  return device;
}

}  // namespace

TextDevice& Device() { return *Slot(); }

void InstallDevice(std::unique_ptr<TextDevice> device) { ExchangeDevice(std::move(device)); }

std::unique_ptr<TextDevice> ExchangeDevice(std::unique_ptr<TextDevice> device) {
  std::unique_ptr<TextDevice> previous = std::move(Slot());
  Slot() = device ? std::move(device) : std::make_unique<NullDevice>();
  return previous;
}

}  // namespace brelkin::platform
