#include "platform/terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/screen_painter.h"
#include "platform/terminfo.h"

namespace brelkin::platform {
namespace {

// What the signal handlers need to give the terminal back. Everything in it
// is set up before the handlers are installed; the handlers only read the
// byte strings and use async-signal-safe calls.
struct TerminalHold {
  std::atomic<bool> active{false};  // our modes are in force
  termios saved{};                  // the settings found at the start
  termios raw{};
  char enter[256]{};  // bytes that switch our modes on
  std::size_t enterLength = 0;
  char leave[256]{};  // bytes that switch them off again
  std::size_t leaveLength = 0;
  int wake[2] = {-1, -1};  // self-pipe: a signal wakes the input wait
  std::atomic<bool> resized{false};
  std::atomic<bool> continued{false};
  bool handlersInstalled = false;
  std::terminate_handler previousTerminate = nullptr;
};
TerminalHold hold;

void WriteAll(const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(STDOUT_FILENO, data, length);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

void WriteAll(const std::string& s) { WriteAll(s.data(), s.size()); }

// Async-signal-safe; does nothing when our modes are not in force.
void LeaveTerminal() {
  if (!hold.active.exchange(false)) return;
  WriteAll(hold.leave, hold.leaveLength);
  tcsetattr(STDIN_FILENO, TCSANOW, &hold.saved);
}

void EnterTerminal() {
  tcsetattr(STDIN_FILENO, TCSANOW, &hold.raw);
  WriteAll(hold.enter, hold.enterLength);
  hold.active = true;
}

void Wake() {
  if (hold.wake[1] >= 0) {
    const char c = 0;
    [[maybe_unused]] const ssize_t n = write(hold.wake[1], &c, 1);
  }
}

// Ends the program the way the signal would have, after the terminal is back.
void OnEndingSignal(int sig) {
  LeaveTerminal();
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnResize(int) {
  hold.resized = true;
  Wake();
}

void OnStop(int) {
  LeaveTerminal();
  signal(SIGTSTP, SIG_DFL);
  // The signal is blocked while its handler runs; let it through so that the
  // stop happens here and not after the handler is back in place.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  signal(SIGTSTP, OnStop);
  hold.continued = true;
  Wake();
}

void OnContinue(int) {
  hold.continued = true;
  Wake();
}

void OnTerminate() {
  LeaveTerminal();
  if (hold.previousTerminate) hold.previousTerminate();
  std::abort();
}

void InstallHandlers() {
  if (hold.handlersInstalled) return;
  hold.handlersInstalled = true;
  std::atexit(LeaveTerminal);
  hold.previousTerminate = std::set_terminate(OnTerminate);
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnEndingSignal;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    sigaction(sig, &sa, nullptr);
  sa.sa_handler = OnResize;
  sigaction(SIGWINCH, &sa, nullptr);
  sa.sa_handler = OnStop;
  sigaction(SIGTSTP, &sa, nullptr);
  sa.sa_handler = OnContinue;
  sigaction(SIGCONT, &sa, nullptr);
}

void CopyInto(char* buffer, std::size_t capacity, std::size_t& length, const std::string& s) {
  length = std::min(s.size(), capacity);
  std::memcpy(buffer, s.data(), length);
}

int64_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

std::string MoveTo(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// Splits a UTF-8 text into lines of at most `width` characters at blanks.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  const auto length = [](const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  };
  std::vector<std::string> lines(1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    std::string& line = lines.back();
    if (!line.empty() && length(line) + 1 + length(word) > width) {
      lines.push_back(word);
    } else {
      line += (line.empty() ? "" : " ") + word;
    }
    start = end + 1;
  }
  return lines;
}

// The keys that end the program from the too-small message.
constexpr uint16_t KEY_CTRL_Q = 0x1011;
constexpr uint16_t KEY_CTRL_C = 0x2E03;

// Clicks and wheel steps for the whole run: press and release reports (1000)
// in the SGR form (1006), which has no limit on the column and says which
// button was let go.
constexpr char CLICKS_ON[] = "\x1b[?1000h\x1b[?1006h";
// A chart follows the pointer as it moves, too (1003; 1002 for terminals
// that know only motion with a button down).
constexpr char MOUSE_ON[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char MOUSE_OFF[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

class TerminalDevice final : public TextDevice, public TerminalAccess {
 public:
  TerminalDevice() : caps_(ReadTerminfo()), painter_(PainterCaps(caps_)) {}
  ~TerminalDevice() override { LeaveTerminal(); }

  void Show(const CellPage& cells, const CursorState& cursor) override {
    Start();
    page_ = cells;
    cursor_ = cursor;
    HandleSignals();
    Draw();
  }

  uint16_t ReadKey() override {
    for (;;) {
      const Input input = ReadInput();
      if (!input.pointer) return input.key;
    }
  }

  Input ReadInput() override {
    Start();
    while (input_.empty() && !endPending_) Pump(-1);
    if (endPending_) {
      endPending_ = false;
      ending_ = true;
      CheckSize();
      throw EndRequested();
    }
    const Input input = input_.front();
    input_.pop_front();
    return input;
  }

  bool KeyWaiting() override {
    Start();
    Pump(0);
    return endPending_ || std::any_of(input_.begin(), input_.end(), [](const Input& i) { return !i.pointer; });
  }

  bool HasMouse() override { return caps_.mouse; }

  MouseState Mouse() override {
    Start();
    EnableMouse();
    Pump(0);
    // Whoever polls the state has seen the clicks: none waits for a list.
    std::erase_if(input_, [](const Input& i) { return i.pointer; });
    return mouse_;
  }

  void ReportPointer(bool on) override {
    if (!caps_.mouse || on == pointerOn_) return;
    pointerOn_ = on;
    if (!started_ || mouseOn_) return;  // Start sends it; a chart's modes include it
    if (on) {
      WriteAll(CLICKS_ON, sizeof CLICKS_ON - 1);
    } else {
      WriteAll(MOUSE_OFF, sizeof MOUSE_OFF - 1);
    }
  }

  // A terminal cannot move the pointer; the position holds until it moves.
  void SetMousePosition(int x, int y) override {
    Start();
    EnableMouse();
    mouse_.x = x;
    mouse_.y = y;
  }

  TerminalAccess* Terminal() override {
    Start();
    return this;
  }

  void Cover(bool covered) override {
    covered_ = covered;
    if (covered) return;
    if (mouseOn_) {
      // The chart is gone: back to clicks alone, without a report for every
      // move of the pointer. (Terminals keep one tracking mode, so switching
      // motion off switches all off; the clicks are asked for again.)
      mouseOn_ = false;
      WriteAll(MOUSE_OFF, sizeof MOUSE_OFF - 1);
      SendMouseModes();
    }
    painter_.Invalidate();
    CheckSize();
  }

  void Write(std::string_view bytes) override {
    Start();
    WriteAll(bytes.data(), bytes.size());
  }

  void Ask(std::string_view request, const std::function<bool(std::string& input)>& take, int timeoutMs) override {
    Start();
    WriteAll(request.data(), request.size());
    std::string input;
    const int64_t deadline = NowMs() + timeoutMs;
    bool complete = false;
    while (!complete) {
      const int64_t left = deadline - NowMs();
      if (left <= 0) break;
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      const int ready = poll(&fd, 1, static_cast<int>(left));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      char buffer[1024];
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) break;
      input.append(buffer, static_cast<std::size_t>(n));
      complete = take(input);
    }
    // Keys typed while the terminal was answering still count.
    if (!input.empty()) decoder_.Feed(input, NowMs());
  }

  platform::TerminalSize Size() override {
    winsize ws{};
    platform::TerminalSize size{SCREEN_COLUMNS, SCREEN_ROWS, 0, 0};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0)
      size = {ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
    return size;
  }

 private:
  static TerminalCaps PainterCaps(const TerminfoCaps& t) {
    TerminalCaps caps;
    // xterm-like terminals know SGR 90..97 even when TERM claims 8 colours.
    caps.brightColours = t.colours >= 16 || t.term.rfind("xterm", 0) == 0;
    return caps;
  }

  bool LinuxConsole() const { return caps_.term.rfind("linux", 0) == 0; }

  void Start() {
    if (started_) return;
    started_ = true;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
      std::fprintf(stderr, "brelkin: kein Terminal - bitte in einem Terminal starten oder --headless=KEYS angeben\n");
      std::exit(2);
    }
    if (pipe(hold.wake) == 0) {
      for (int fd : hold.wake) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      for (int fd : hold.wake) fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    tcgetattr(STDIN_FILENO, &hold.saved);
    hold.raw = hold.saved;
    // Raw input: no echo, no line editing, and no flow control, signal or
    // literal-next keys, so that Ctrl+S, Ctrl+Q, Ctrl+C, Ctrl+Z and Ctrl+V
    // arrive as keys. Output processing stays as it was.
    hold.raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    hold.raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    hold.raw.c_cflag |= CS8;
    hold.raw.c_cc[VMIN] = 1;
    hold.raw.c_cc[VTIME] = 0;

    const bool linux = LinuxConsole();
    std::string enter = caps_.enterAltScreen;
    enter += "\x1b[?7l";  // no auto-wrap: the last cell must not scroll the screen
    if (!linux) {
      enter += "\x1b[3 q";     // underline cursor
      enter += "\x1b[>1u";     // kitty keyboard protocol: keys without ambiguity
      enter += "\x1b[>4;2m";   // xterm modifyOtherKeys, level 2
    }
    enter += "\x1b[0m\x1b[2J";
    std::string leave;
    if (!linux) leave += "\x1b[<u\x1b[>4m\x1b[0 q";
    if (caps_.mouse) leave += MOUSE_OFF;
    leave += "\x1b[?7h\x1b[0m\x1b[?25h";
    leave += caps_.leaveAltScreen.empty() ? std::string("\x1b[2J\x1b[H") : caps_.leaveAltScreen;
    CopyInto(hold.enter, sizeof hold.enter, hold.enterLength, enter);
    CopyInto(hold.leave, sizeof hold.leave, hold.leaveLength, leave);

    InstallHandlers();
    EnterTerminal();
    SendMouseModes();
    int columns = SCREEN_COLUMNS, rows = SCREEN_ROWS;
    TerminalSize(columns, rows);
    WriteAll(GrowRequest(columns, rows));
    CheckSize();
  }

  void EnableMouse() {
    if (!caps_.mouse || mouseOn_) return;
    mouseOn_ = true;
    WriteAll(MOUSE_ON, sizeof MOUSE_ON - 1);
  }

  // The mouse reports in force, sent again after a stop (the leaving
  // sequence switched them all off).
  void SendMouseModes() {
    if (mouseOn_) {
      WriteAll(MOUSE_ON, sizeof MOUSE_ON - 1);
    } else if (pointerOn_) {
      WriteAll(CLICKS_ON, sizeof CLICKS_ON - 1);
    }
  }

  // The page is shown when it fits, and after the user asked to end, as far
  // as it fits; otherwise the message stands.
  bool ShowsPage() const { return !tooSmall_ || ending_; }

  void Draw() {
    if (ShowsPage() && !covered_ && page_) WriteAll(painter_.Paint(*page_, cursor_));
  }

  static void TerminalSize(int& columns, int& rows) {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
      columns = ws.ws_col;
      rows = ws.ws_row;
    }
  }

  // After a start, a resize or a stop: is there room for the screen?
  void CheckSize() {
    int columns = SCREEN_COLUMNS, rows = SCREEN_ROWS;
    TerminalSize(columns, rows);
    painter_.Invalidate();
    painter_.SetVisibleArea(columns, rows);
    tooSmall_ = columns < SCREEN_COLUMNS || rows < SCREEN_ROWS;
    if (!tooSmall_) ending_ = false;
    if (covered_) return;  // the picture over the text screen sees to itself
    if (ShowsPage()) {
      Draw();
    } else {
      ShowTooSmall(columns, rows);
    }
  }

  void ShowTooSmall(int columns, int rows) {
    std::vector<std::string> lines;
    for (const std::string& text : TooSmallMessage(columns, rows)) {
      for (const std::string& l : WrapWords(text, columns)) lines.push_back(l);
    }
    std::string out = "\x1b[0m\x1b[2J\x1b[?25l";
    for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < rows; ++i)
      out += MoveTo(static_cast<int>(i) + 1, 1) + lines[i];
    WriteAll(out);
  }

  void HandleSignals() {
    if (hold.continued.exchange(false)) {
      EnterTerminal();
      SendMouseModes();
      hold.resized = true;
    }
    if (hold.resized.exchange(false)) CheckSize();
  }

  // Waits up to `timeoutMs` (-1: without limit) for input and decodes it.
  void Pump(int timeoutMs) {
    HandleSignals();
    int64_t now = NowMs();
    int timeout = timeoutMs;
    if (const auto deadline = decoder_.Deadline()) {
      const int left = static_cast<int>(std::max<int64_t>(*deadline - now, 0));
      timeout = timeout < 0 ? left : std::min(timeout, left);
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {hold.wake[0], POLLIN, 0}};
    const int ready = poll(fds, hold.wake[0] >= 0 ? 2 : 1, timeout);
    now = NowMs();
    if (ready > 0 && (fds[1].revents & POLLIN)) {
      char drain[64];
      while (read(hold.wake[0], drain, sizeof drain) > 0) {
      }
    }
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buffer[4096];
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n > 0) {
        decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), now);
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        HangUp();
      }
    }
    decoder_.Tick(now);
    HandleSignals();
    InputEvent e;
    while (decoder_.Next(e)) {
      if (e.kind == InputEvent::Kind::Mouse) {
        mouse_ = e.mouse;
        // Clicks count on the text screen only: a picture over it (a chart)
        // polls the state, and the message of a small terminal has nothing
        // to click.
        if (e.hasPointer && pointerOn_ && ShowsPage() && !covered_) input_.push_back({true, 0, e.pointer});
      } else if (ShowsPage() || covered_) {
        input_.push_back({false, e.key, {}});
      } else if (e.key == KEY_CTRL_Q || e.key == KEY_CTRL_C) {
        endPending_ = true;
      }  // other keys typed blind onto the message are dropped
    }
  }

  // The terminal is gone: nobody can answer a question any more.
  [[noreturn]] void HangUp() {
    LeaveTerminal();
    std::exit(1);
  }

  TerminfoCaps caps_;
  ScreenPainter painter_;
  KeyDecoder decoder_;
  bool started_ = false;
  bool tooSmall_ = false;
  bool endPending_ = false;  // Ctrl+Q on the message, not yet handed to the program
  bool ending_ = false;      // handed over: the page is shown as far as it fits
  bool mouseOn_ = false;    // a chart asked for the mouse: motion reports too
  bool pointerOn_ = false;  // clicks and wheel steps asked for
  bool covered_ = false;  // a picture lies over the text screen
  std::optional<CellPage> page_;
  CursorState cursor_{};
  std::deque<Input> input_;  // keys and pointer events in the order they came
  MouseState mouse_{};
};

}  // namespace

std::unique_ptr<TextDevice> MakeTerminalDevice() { return std::make_unique<TerminalDevice>(); }

std::string GrowRequest(int columns, int rows) {
  if (columns >= SCREEN_COLUMNS && rows >= SCREEN_ROWS) return {};
  return "\x1b[8;" + std::to_string(std::max(rows, SCREEN_ROWS)) + ";" +
         std::to_string(std::max(columns, SCREEN_COLUMNS)) + "t";
}

std::vector<std::string> TooSmallMessage(int columns, int rows) {
  return {"Das Terminal ist zu klein: mindestens " + std::to_string(SCREEN_COLUMNS) + " x " +
              std::to_string(SCREEN_ROWS) + " Zeichen nötig.",
          "Bitte das Fenster vergrößern (jetzt " + std::to_string(columns) + " x " + std::to_string(rows) + ").",
          "Strg+Q beendet das Programm."};
}

}  // namespace brelkin::platform
