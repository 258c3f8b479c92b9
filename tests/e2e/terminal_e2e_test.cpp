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
  Tmux(const Sandbox& box, int columns, int rows, const std::string& options = "")
      : box_(box), socket_((box.Root() / "tmux.sock").string()) {
    // The program starts on Enter, so that its first bytes can be recorded.
    const std::string program = "read go; " + ShellQuote(BRELKIN_BINARY) + " " +
                                ShellQuote("--home=" + box.Home().string()) + " " +
                                ShellQuote(std::string("--now=") + NOW) + " " + options + "; echo $? >" +
                                ShellQuote(Rc()) + "; sleep 60";
    available_ = Run("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
                     ShellQuote(program)) &&
                 Run("pipe-pane -O " + ShellQuote("cat >" + ShellQuote(Output())));
    if (available_) Keys("Enter");
  }
  ~Tmux() { Run("kill-server"); }

  bool available() const { return available_; }
  void Keys(const std::string& keys) const { Run("send-keys " + keys); }
  // Bytes as the terminal would send them (a mouse report, for example).
  void Bytes(const std::string& bytes) const { Run("send-keys -l " + ShellQuote(bytes)); }
  // A left click as an SGR mouse report: press, then release; column and
  // row counted from 1.
  void Click(int column, int row) const {
    const std::string at = std::to_string(column) + ";" + std::to_string(row);
    Bytes("\x1b[<0;" + at + "M");
    Bytes("\x1b[<0;" + at + "m");
  }
  // What tmux knows of the pane, in its format language ("#{...}").
  std::string Format(const std::string& format) const {
    const std::string file = (box_.Root() / "format").string();
    Run("display -p " + ShellQuote(format) + " >" + ShellQuote(file));
    std::string text = ReadFile(file);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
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

// The mouse reports a pane has asked tmux for: press and release (1000),
// motion (1003), the SGR form (1006).
constexpr const char* MOUSE_MODES = "#{mouse_standard_flag}#{mouse_all_flag}#{mouse_sgr_flag}";

TEST(TerminalE2e, MouseReportsAreOnForTheRunAndOffAfterIt) {
  Sandbox box;
  Tmux tmux(box, 80, 25);
  ASSERT_TRUE(tmux.available()) << "tmux did not start";
  ASSERT_TRUE(tmux.WaitForPane("BRELKINS")) << tmux.Pane();
  EXPECT_EQ(tmux.Format(MOUSE_MODES), "101");
  EXPECT_NE(ReadFile(tmux.Output()).find("\x1b[?1000h\x1b[?1006h"), std::string::npos);

  tmux.Click(5, 1);  // "BRELKINS"
  ASSERT_TRUE(tmux.WaitForPane("Laden     Strg+L")) << tmux.Pane();
  tmux.Click(8, 4);  // "Laden"
  ASSERT_TRUE(tmux.WaitForPane("Datei laden")) << tmux.Pane();
  tmux.Click(5, 6);  // CEPU, once to highlight it, once more to load it
  tmux.Click(5, 6);
  ASSERT_TRUE(tmux.WaitForPane("Beobachtungen (20, vis=12)")) << tmux.Pane();
  tmux.Click(60, 20);  // beside the pull-down that opened again
  tmux.Bytes("\x1b[<65;50;10M");  // the wheel: a list of 20 does not move
  tmux.Keys("C-q");
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Pane();
  EXPECT_EQ(tmux.Format(MOUSE_MODES), "000");
  const std::string output = ReadFile(tmux.Output());
  EXPECT_GT(output.rfind("\x1b[?1006l"), output.rfind("\x1b[?1006h"));
}

// The light curve drawn in the terminal follows the pointer (motion reports);
// back on the text screen only clicks are reported again.
TEST(TerminalE2e, TheLightCurveAddsMotionReportsWhileItIsShown) {
  Sandbox box;
  Tmux tmux(box, 80, 25, "--graphics=symbols");
  ASSERT_TRUE(tmux.available()) << "tmux did not start";
  ASSERT_TRUE(tmux.WaitForPane("BRELKINS")) << tmux.Pane();
  tmux.Keys("C-l");
  ASSERT_TRUE(tmux.WaitForPane("Datei laden")) << tmux.Pane();
  tmux.Keys("C E P Enter");
  ASSERT_TRUE(tmux.WaitForPane("Beobachtungen (20, vis=12)")) << tmux.Pane();
  tmux.Keys("C-M-h Enter Enter");
  ASSERT_TRUE(tmux.WaitForPane("Eine Taste")) << tmux.Pane();
  EXPECT_EQ(tmux.Format(MOUSE_MODES), "011");
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForPane("BRELKINS")) << tmux.Pane();
  EXPECT_EQ(tmux.Format(MOUSE_MODES), "101");
  tmux.Keys("C-q");
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Pane();
  EXPECT_EQ(tmux.Format(MOUSE_MODES), "000");
}

TEST(TerminalE2e, OptionMMinusLeavesTheMouseReportsOff) {
  Sandbox box;
  Tmux tmux(box, 80, 25, "m-");
  ASSERT_TRUE(tmux.available()) << "tmux did not start";
  ASSERT_TRUE(tmux.WaitForPane("BRELKINS")) << tmux.Pane();
  EXPECT_EQ(tmux.Format(MOUSE_MODES), "000");
  tmux.Keys("C-q");
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Pane();
  EXPECT_EQ(ReadFile(tmux.Output()).find("\x1b[?1006h"), std::string::npos);
}

}  // namespace
}  // namespace brelkin::e2e
