// The program in a real terminal, as a user runs it: tmux at the size most
// terminal windows open with (80 x 24), one row short of the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "e2e/e2e_support.h"

namespace brelkin::e2e {
namespace {

// One tmux server of its own, running the program on the sandbox's home.
class Tmux {
 public:
  Tmux(const Sandbox& box, int columns, int rows) : box_(box), socket_((box.Root() / "tmux.sock").string()) {
    // The program starts on Enter, so that its first bytes can be recorded.
    const std::string program = "read go; " + ShellQuote(BRELKIN_BINARY) + " " +
                                ShellQuote("--home=" + box.Home().string()) + " " +
                                ShellQuote(std::string("--now=") + NOW) + "; echo $? >" + ShellQuote(Rc()) +
                                "; sleep 60";
    available_ = Run("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
                     ShellQuote(program)) &&
                 Run("pipe-pane -O " + ShellQuote("cat >" + ShellQuote(Output())));
    if (available_) Keys("Enter");
  }
  ~Tmux() { Run("kill-server"); }

  bool available() const { return available_; }
  void Keys(const std::string& keys) const { Run("send-keys " + keys); }
  void Resize(int columns, int rows) const {
    Run("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }
  std::string Pane() const {
    const std::string file = (box_.Root() / "pane").string();
    Run("capture-pane -p >" + ShellQuote(file));
    return ReadFile(file);
  }
  // Everything the program sent to the terminal.
  std::string Output() const { return (box_.Root() / "output").string(); }
  std::string Rc() const { return (box_.Root() / "rc").string(); }

  // Waits up to ten seconds for the pane to show `text` (UTF-8).
  bool WaitForPane(const std::string& text) const {
    return WaitFor([&] { return Pane().find(text) != std::string::npos; });
  }
  // The program's exit code, -1 when it did not end.
  int WaitForExit() const {
    if (!WaitFor([&] { return ReadFile(Rc()).find('\n') != std::string::npos; })) return -1;
    return std::atoi(ReadFile(Rc()).c_str());
  }

 private:
  bool Run(const std::string& arguments) const {
    const std::string command = "tmux -f /dev/null -S " + ShellQuote(socket_) + " " + arguments + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
  }
  static bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 200; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  const Sandbox& box_;
  std::string socket_;
  bool available_ = false;
};

constexpr const char* TOO_SMALL = "Das Terminal ist zu klein: mindestens 80 x 25 Zeichen nötig.";

TEST(TerminalE2e, TooSmallTerminalIsAskedToGrowAndCtrlQEndsTheProgram) {
  for (const std::string key : {"C-q", "C-c"}) {
    SCOPED_TRACE(key);
    Sandbox box;
    Tmux tmux(box, 80, 24);
    ASSERT_TRUE(tmux.available()) << "tmux did not start";
    ASSERT_TRUE(tmux.WaitForPane(TOO_SMALL)) << tmux.Pane();
    const std::string pane = tmux.Pane();
    EXPECT_NE(pane.find("(jetzt 80 x 24)"), std::string::npos) << pane;
    EXPECT_NE(pane.find("Strg+Q beendet das Programm."), std::string::npos) << pane;
    // The terminal was asked for one row more.
    EXPECT_NE(ReadFile(tmux.Output()).find("\x1b[8;25;80t"), std::string::npos);
    tmux.Keys("x Enter Escape");  // other keys change nothing
    tmux.Keys(key);
    EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Pane();
  }
}

TEST(TerminalE2e, CtrlQOnATooSmallTerminalAsksToSaveFirst) {
  Sandbox box;
  Tmux tmux(box, 80, 25);
  ASSERT_TRUE(tmux.available()) << "tmux did not start";
  ASSERT_TRUE(tmux.WaitForPane("BRELKINS")) << tmux.Pane();
  EXPECT_EQ(ReadFile(tmux.Output()).find("\x1b[8;25;80t"), std::string::npos);  // large enough: nothing asked
  tmux.Keys("C-l");
  ASSERT_TRUE(tmux.WaitForPane("Datei laden")) << tmux.Pane();
  tmux.Keys("C E P Enter");
  ASSERT_TRUE(tmux.WaitForPane("U Cep")) << tmux.Pane();
  tmux.Keys("M-h");
  tmux.Keys("5.5 Enter");
  ASSERT_TRUE(tmux.WaitForPane("Helligkeit: 5.50")) << tmux.Pane();

  tmux.Resize(80, 24);
  ASSERT_TRUE(tmux.WaitForPane(TOO_SMALL)) << tmux.Pane();
  tmux.Keys("C-q");
  // The question is shown on what fits of the screen, and answered.
  ASSERT_TRUE(tmux.WaitForPane("gespeichert werden ?")) << tmux.Pane();
  tmux.Keys("j");
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Pane();
  EXPECT_EQ(box.DataLines("CEPU.STV").at(6), "550");
}

}  // namespace
}  // namespace brelkin::e2e
