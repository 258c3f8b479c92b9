#include "platform/backend.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/graphics.h"
#include "platform/graphics_setup.h"
#include "platform/headless.h"
#include "platform/key_script.h"
#include "platform/terminal.h"
#include "platform/text_device.h"

namespace brelkin::platform {
namespace {

// The headless device while it is installed, for the question whether its
// dumps were all written.
HeadlessDevice* headlessDevice = nullptr;

// Opening for appending creates the file the first dump would create anyway.
bool CanAppendTo(const std::string& path) {
  return std::ofstream(path, std::ios::binary | std::ios::app).good();
}

bool TakeOption(const std::string& argument, const std::string& name, std::string& value) {
  if (argument.compare(0, name.size(), name) != 0) return false;
  value = argument.substr(name.size());
  return true;
}

}  // namespace

PlatformSetup SetUpPlatform(const std::vector<std::string>& arguments) {
  PlatformSetup setup;
  std::string keysPath, dumpPath, now, graphics;
  bool haveDump = false, haveNow = false, haveGraphics = false;
  for (const std::string& a : arguments) {
    std::string value;
    if (TakeOption(a, "--headless=", value)) {
      setup.headless = true;
      keysPath = value;
    } else if (TakeOption(a, "--dump=", value)) {
      haveDump = true;
      dumpPath = value;
    } else if (TakeOption(a, "--graphics=", value)) {
      haveGraphics = true;
      graphics = value;
    } else if (TakeOption(a, "--now=", value)) {
      haveNow = true;
      now = value;
    } else {
      setup.arguments.push_back(a);
    }
  }
  const auto fail = [&](const std::string& message) {
    setup.ok = false;
    setup.error = "brelkin: " + message;
    return setup;
  };
  if (haveNow && !FixClock(now)) return fail("--now=" + now + ": expected YYYY-MM-DDThh:mm:ss");
  if (haveDump && !setup.headless) return fail("--dump needs --headless=KEYS");
  if (haveDump && dumpPath.empty()) return fail("--dump needs a file name");
  std::string graphicsSource = "--graphics=" + graphics;
  if (!haveGraphics) {
    const char* environment = std::getenv("BRELKIN_GRAPHICS");
    if (environment && *environment) {
      graphics = environment;
      graphicsSource = "BRELKIN_GRAPHICS=" + graphics;
      haveGraphics = true;
    }
  }
  const std::optional<GraphicsOutput> output =
      haveGraphics ? GraphicsOutputByName(graphics) : GraphicsOutput::Automatic;
  if (!output) return fail(graphicsSource + ": expected window, kitty, sixel, symbols or none");
  SetGraphicsOutput(*output);
  if (!setup.headless) {
    headlessDevice = nullptr;
    InstallDevice(MakeTerminalDevice());
    ShowGraphicsOnMachine(true);
    return setup;
  }
  std::string text;
  if (keysPath.empty() || !ReadWholeFile(keysPath, text)) return fail("cannot read the KEYS file " + keysPath);
  std::string error;
  auto script = ParseKeyScript(text, error);
  if (!script) return fail(keysPath + ", " + error);
  // The program moves into its data directory later; the dump file stays
  // where the user meant it.
  std::string absoluteDump = dumpPath;
  if (!dumpPath.empty() && dumpPath[0] != '/') absoluteDump = WorkingDirectory() + "/" + dumpPath;
  if (!dumpPath.empty() && !CanAppendTo(absoluteDump)) return fail("cannot write the dump file " + dumpPath);
  auto device = std::make_unique<HeadlessDevice>(std::move(*script), absoluteDump, dumpPath);
  headlessDevice = device.get();
  InstallDevice(std::move(device));
  return setup;
}

bool DumpsFailed() { return headlessDevice != nullptr && headlessDevice->writeFailed(); }

void ShutDownPlatform() {
  headlessDevice = nullptr;
  CloseGraphicsScreen();
  ShowGraphicsOnMachine(false);
  SetGraphicsOutput(GraphicsOutput::Automatic);
  InstallDevice(nullptr);
}

}  // namespace brelkin::platform
