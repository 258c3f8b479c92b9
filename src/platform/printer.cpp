#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/cp437.h"

namespace brelkin::platform {
namespace {

std::string printerTarget;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool AppendToFile(const std::string& path, std::string_view bytes, std::string& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  bool ok = fd >= 0 && WriteAll(fd, bytes);
  if (fd >= 0 && close(fd) != 0) ok = false;
  if (!ok) error = "Drucker: kann nicht in "_cp + path + " schreiben"_cp;
  return ok;
}

// The command runs under /bin/sh with the bytes on its standard input; its
// own output would land on the text screen, so it goes nowhere.
bool PipeToCommand(const std::string& command, std::string_view bytes, std::string& error) {
  error = "Drucker-Befehl "_cp + command + " fehlgeschlagen"_cp;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    dup2(fds[0], STDIN_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[0]);
  // A command that stops reading early must not end this program.
  struct sigaction ignore = {}, saved = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &saved);
  bool ok = WriteAll(fds[1], bytes);
  close(fds[1]);
  sigaction(SIGPIPE, &saved, nullptr);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (ok) error.clear();
  return ok;
}

}  // namespace

void SetPrinterTarget(const std::string& target) { printerTarget = target; }

const std::string& PrinterTarget() { return printerTarget; }

bool SendToPrinter(std::string_view bytes, std::string& error) {
  error.clear();
  if (!printerTarget.empty() && printerTarget.front() == '|')
    return PipeToCommand(printerTarget.substr(1), bytes, error);
  return AppendToFile(printerTarget.empty() ? DEFAULT_PRINTER_FILE : printerTarget, bytes, error);
}

}  // namespace brelkin::platform
