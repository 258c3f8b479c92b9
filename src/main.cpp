// brelkin: observations of variable stars on an 80 x 25 text screen.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "program/main_program.h"
#include "platform/backend.h"
#include "platform/text_device.h"

namespace {

constexpr const char* kUsage =
    "brelkin %s - Beobachtungen veränderlicher Sterne\n"
    "\n"
    "Aufruf: brelkin [--home=DIR] [--now=YYYY-MM-DDThh:mm:ss] [Optionen]\n"
    "        brelkin --headless=KEYS [--dump=OUT] ...\n"
    "\n"
    "Optionen:\n"
    "  D*               neue Beobachtungen mit der aktuellen Zeit\n"
    "  DTTMMJJ          neue Beobachtungen mit diesem Datum (z.B. D030897)\n"
    "  d | d-           Meldungen auf den Drucker / nicht\n"
    "  k | k-           Schwächer-als-Schätzungen zeichnen / nicht\n"
    "  fn | fd | fj     Datumsform normal, dezimal, julianisch\n"
    "  zu | zm | zs     Zeitzone UT, MEZ, MESZ\n"
    "  m-               ohne Maus\n"
    "  --help, -h       diese Hilfe\n"
    "  --version        die Version\n"
    "\n"
    "BRELKIN.INF wird gesucht: in --home=DIR oder sonst $BRELKIN_HOME, dann in\n"
    "$XDG_CONFIG_HOME/brelkin (sonst ~/.config/brelkin), dann im Verzeichnis des\n"
    "Programms und in dessen Unterverzeichnis BRELKIN. Mehr in: man brelkin\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args) {
    if (a == "--version") {
      std::printf("brelkin %s\n", BRELKIN_VERSION);
      return 0;
    }
    if (a == "--help" || a == "-h") {
      std::printf(kUsage, BRELKIN_VERSION);
      return 0;
    }
  }

  brelkin::platform::PlatformSetup setup = brelkin::platform::SetUpPlatform(args);
  if (!setup.ok) {
    std::fprintf(stderr, "%s\n", setup.error.c_str());  // the error names the program
    return 2;
  }

  std::string home;
  std::vector<std::string> programArgs;
  for (const std::string& a : setup.arguments) {
    if (a.rfind("--home=", 0) == 0)
      home = a.substr(7);
    else
      programArgs.push_back(a);
  }

  int code = 0;
  try {
    code = brelkin::MainProgram(programArgs, home, std::cout, std::cerr);
  } catch (const brelkin::platform::KeysExhausted&) {
    // The headless key script has ended: the run stops here, unsaved.
    code = 0;
  } catch (const brelkin::platform::EndRequested&) {
    // Asked to end outside the command cycle, where nothing can be unsaved.
    code = 0;
  }
  // Screen dumps that were asked for and not written are a failed run.
  if (code == 0 && brelkin::platform::DumpsFailed()) code = 1;
  brelkin::platform::ShutDownPlatform();
  return code;
}
