#include "platform/terminal/session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Alternate screen, title pushed, cursor hidden, no autowrap, focus reports,
// any-motion mouse reports in SGR form, screen cleared.
constexpr char EnterModes[] =
    "\x1b[?1049h\x1b[22;0t\x1b[?25l\x1b[?7l\x1b[?1004h\x1b[?1003h\x1b[?1006h\x1b[2J";
// Asks whether the kitty keyboard protocol and pixel mouse positions are
// spoken; the primary device attributes answer last, closing the probe.
constexpr char Queries[] = "\x1b[?u\x1b[?1016$p\x1b[c";
constexpr char PushKitty[] = "\x1b[>11u";
constexpr char PopKitty[] = "\x1b[<u";
constexpr char EnablePixelMouse[] = "\x1b[?1016h";
constexpr char LeaveModes[] =
    "\x1b[?1016l\x1b[?1006l\x1b[?1003l\x1b[?1004l\x1b[?2026l\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l\x1b[23;0t";

// Plain globals only: the present thread may still write while exit runs, so
// nothing here may have a destructor.
std::mutex OutputLock;
std::mutex EnterLock;
std::atomic<bool> Entered{false};
std::atomic<bool> Given{false};  // restored for good
volatile sig_atomic_t Shown = 0;  // the game's modes are on the terminal now
std::atomic<bool> KittyPushed{false};
std::atomic<bool> PixelMouse{false};
std::atomic<bool> RedrawWanted{true};
std::atomic<bool> QueriesPending{false};  // sent, and their closing reply not yet read
bool HaveTermios = false;
bool InputIsTerminal = false;
termios SavedTermios;
termios GameTermios;
int SavedStderr = -1;
char ErrorLogPath[64];

constexpr int FatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction PreviousActions[65];

void WriteRaw(const char* bytes, size_t count) {
    while (count > 0) {
        ssize_t n = write(STDOUT_FILENO, bytes, count);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return;
        }
        bytes += n;
        count -= size_t(n);
    }
}
template <size_t N>
void WriteRaw(const char (&text)[N]) { WriteRaw(text, N - 1); }

// Everything below up to ShowGame is async-signal-safe: write, tcsetattr, dup2.
void HideGame() {
    if (!Shown) return;
    Shown = 0;
    if (KittyPushed) WriteRaw(PopKitty);
    WriteRaw(LeaveModes);
    if (HaveTermios) tcsetattr(STDIN_FILENO, TCSAFLUSH, &SavedTermios);
    if (SavedStderr >= 0) dup2(SavedStderr, STDERR_FILENO);
}

void ShowGame() {
    if (HaveTermios) tcsetattr(STDIN_FILENO, TCSAFLUSH, &GameTermios);
    WriteRaw(EnterModes);
    if (KittyPushed) WriteRaw(PushKitty);
    if (PixelMouse) WriteRaw(EnablePixelMouse);
    Shown = 1;
    RedrawWanted = true;
}

void OnFatalSignal(int signal) {
    int savedErrno = errno;
    Given = true;
    HideGame();
    // Hand the signal to whoever had it before (the default action: end the
    // process, with a core for crashes), so the exit status tells the truth.
    sigaction(signal, &PreviousActions[signal], nullptr);
    raise(signal);
    errno = savedErrno;
}

void OnSuspend(int) {
    int savedErrno = errno;
    bool wasShown = Shown;
    HideGame();
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    // Here again after SIGCONT.
    struct sigaction action {};
    action.sa_handler = OnSuspend;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, nullptr);
    if (wasShown && !Given) ShowGame();
    errno = savedErrno;
}

void OnResize(int) { RedrawWanted = true; }

void InstallHandlers() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = OnFatalSignal;
    for (int signal : FatalSignals) sigaction(signal, &action, &PreviousActions[signal]);
    action.sa_handler = OnSuspend;
    sigaction(SIGTSTP, &action, nullptr);
    action.sa_handler = OnResize;
    sigaction(SIGWINCH, &action, nullptr);
    std::atexit(TerminalRestore);
}

void RedirectStderr() {
    std::snprintf(ErrorLogPath, sizeof ErrorLogPath, "/tmp/gloomwake-%u.log", unsigned(getuid()));
    int log = open(ErrorLogPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (log < 0) log = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (log < 0) return;
    SavedStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 10);
    dup2(log, STDERR_FILENO);
    close(log);
}
}  // namespace

bool TerminalEnter() {
    if (Entered) return !Given;
    std::lock_guard<std::mutex> enter(EnterLock);
    if (Entered) return !Given;
    if (Given) return false;  // given back before it was ever taken
    InputIsTerminal = isatty(STDIN_FILENO);
    if (InputIsTerminal && tcgetattr(STDIN_FILENO, &SavedTermios) == 0) {
        HaveTermios = true;
        GameTermios = SavedTermios;
        GameTermios.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
        GameTermios.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | IEXTEN);  // ISIG stays: Ctrl-C
        GameTermios.c_cflag |= CS8;
        // Reads never wait: input seen by poll() can still be flushed before
        // the read (a Ctrl-Z in between discards it), and a blocking read
        // would then freeze the game until the next key.
        GameTermios.c_cc[VMIN] = 0;
        GameTermios.c_cc[VTIME] = 0;
    }
    {
        std::lock_guard<std::mutex> output(OutputLock);
        InstallHandlers();
        RedirectStderr();
        ShowGame();
        if (InputIsTerminal) {
            WriteRaw(Queries);
            QueriesPending = true;
        }
    }
    Entered = true;
    return true;
}

// A game that ends right after start-up may leave the terminal's answers to
// our queries unread; they would land on the shell's command line. Wait a
// moment for the last answer, then drop whatever input is left.
void SwallowQueryReplies() {
    if (!QueriesPending || !InputIsTerminal) return;
    char previous = 0;
    for (int waited = 0; waited < 200 && QueriesPending;) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 10) <= 0) {
            waited += 10;
            continue;
        }
        char byte;
        if (read(STDIN_FILENO, &byte, 1) != 1) break;
        if (byte == 'c' && ((previous >= '0' && previous <= '9') || previous == ';'))
            QueriesPending = false;  // the closing device-attributes reply: ESC [ ? ... c
        previous = byte == '\x1b' ? 0 : byte;
    }
    tcflush(STDIN_FILENO, TCIFLUSH);
}

void TerminalRestore() {
    std::lock_guard<std::mutex> enter(EnterLock);
    std::lock_guard<std::mutex> output(OutputLock);
    if (!Given && Shown) SwallowQueryReplies();
    Given = true;
    HideGame();
}

void TerminalQueriesAnswered() { QueriesPending = false; }

std::mutex& TerminalOutputLock() { return OutputLock; }

void TerminalWrite(const char* bytes, size_t count) {
    if (Shown) WriteRaw(bytes, count);
}

bool TerminalHasInput() { return InputIsTerminal && Shown; }

void TerminalSetKittyPushed() {
    std::lock_guard<std::mutex> output(OutputLock);
    if (KittyPushed || !Shown) return;
    WriteRaw(PushKitty);
    KittyPushed = true;
}

void TerminalSetPixelMouse() {
    std::lock_guard<std::mutex> output(OutputLock);
    if (PixelMouse || !Shown) return;
    WriteRaw(EnablePixelMouse);
    PixelMouse = true;
}

bool TerminalSize(int* columns, int* rows, int* pixelWidth, int* pixelHeight) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
    *columns = size.ws_col;
    *rows = size.ws_row;
    *pixelWidth = size.ws_xpixel;
    *pixelHeight = size.ws_ypixel;
    return true;
}

bool TerminalTakeRedraw() { return RedrawWanted.exchange(false); }

const char* TerminalErrorLogPath() { return ErrorLogPath; }
