// A program using the terminal console in a pseudo-terminal, ended in the
// ways a player ends it: the terminal must come back as it was.
#include <fstream>
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/console_out.h"
#include "platform/keys.h"
#include "tests/terminal/vterm_screen.h"

namespace {
constexpr int FrameColumns = 20, FrameRows = 5;

// The program in the pseudo-terminal: titles and sizes the console, shows a
// frame, writes to standard error (which must not reach the screen), then
// keeps presenting until W is pressed (exit 42) or a signal ends it.
[[noreturn]] void RunChild() {
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    std::vector<ConsoleCell> frame(FrameColumns * FrameRows, ConsoleCell{0xDB, 0, 0x1E});
    frame[0] = ConsoleCell{'X', 0, 0x0F};
    ConsoleSetTitle("Gloomwake under test");
    ConsoleSetSize(FrameColumns, FrameRows);
    ConsoleWriteCells(frame.data(), FrameColumns, FrameRows);
    std::fprintf(stderr, "NOISE FROM A LIBRARY\n");
    for (;;) {
        if (KeyState('W')) std::exit(42);
        ConsoleWriteCells(frame.data(), FrameColumns, FrameRows);
    }
}

// Plays the shell: the program runs in a foreground job of its own, the way
// a shell starts it, so that Ctrl-Z can stop it. Exits with its status.
[[noreturn]] void RunJob(int reportPid) {
    pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        RunChild();
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    EXPECT_EQ(write(reportPid, &job, sizeof job), ssize_t(sizeof job));
    int status = 0;
    while (waitpid(job, &status, 0) != job) {
    }
    if (WIFSIGNALED(status)) {
        signal(WTERMSIG(status), SIG_DFL);
        raise(WTERMSIG(status));
    }
    _exit(WEXITSTATUS(status));
}

// The one-letter state of a process from /proc (T: stopped), or 0.
char ProcessState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
}

struct PtyRun {
    explicit PtyRun(bool asJob = false) : screen(30, 10) {
        winsize size{10, 30, 0, 0};
        EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
        tcgetattr(slave, &initial);
        int report[2];
        EXPECT_EQ(pipe(report), 0);
        pid = fork();
        if (pid == 0) {
            close(master);
            close(report[0]);
            login_tty(slave);
            if (asJob) RunJob(report[1]);
            RunChild();
        }
        close(report[1]);
        program = pid;
        if (asJob) {
            EXPECT_EQ(read(report[0], &program, sizeof program), ssize_t(sizeof program));
        }
        close(report[0]);
    }
    ~PtyRun() {
        if (!ended) {
            kill(program, SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        close(master);
        close(slave);
    }
    // Reads the program's output into the screen (answering its queries the
    // way the emulator does) until done() or the time is up.
    bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd fd{master, POLLIN, 0};
            if (poll(&fd, 1, 20) > 0 && (fd.revents & POLLIN)) {
                char bytes[4096];
                ssize_t n = read(master, bytes, sizeof bytes);
                if (n > 0) {
                    std::string chunk(bytes, size_t(n));
                    output += chunk;
                    screen.Feed(chunk);
                    Send(screen.TakeReplies());
                }
            }
            if (!ended && waitpid(pid, &status, WNOHANG) == pid) ended = true;
        }
        return true;
    }
    void Send(const std::string& bytes) {
        if (!bytes.empty()) {
            EXPECT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        }
    }
    bool FrameShown() { return screen.AltScreen() && screen.Cell(0, 0).glyph == 'X'; }
    tcflag_t LocalModes() {
        termios now;
        tcgetattr(slave, &now);
        return now.c_lflag;
    }

    int master = -1, slave = -1;
    pid_t pid = -1;
    pid_t program = -1;  // the game's process (pid itself unless run as a job)
    int status = 0;
    bool ended = false;
    termios initial;
    VtermScreen screen;
    std::string output;
};

struct EndCase {
    const char* name;
    bool kittyTerminal;    // answers the keyboard protocol query
    std::string keys;      // sent once the frame is shown
    int signal;            // sent once the frame is shown (0: none)
    int killedBy;          // expected terminating signal, or 0
    int exitCode;          // expected exit code when not killed
    // A crash goes on to whoever handled it before the game (under the
    // sanitizers, their reporter, which exits with a failure code).
    bool earlierHandlerMayExit = false;
};

const EndCase Cases[] = {
    {"SIGTERM", false, "", SIGTERM, SIGTERM, 0},
    {"SIGHUP", false, "", SIGHUP, SIGHUP, 0},
    {"crash", false, "", SIGSEGV, SIGSEGV, 0, true},
    {"exit after a key", false, "w", 0, 0, 42},
    {"Ctrl-C as a kitty key", true, "\x1b[99;5u", 0, SIGINT, 0},
};

TEST(TerminalSession, EveryWayOutGivesTheTerminalBack) {
    for (const EndCase& c : Cases) {
        SCOPED_TRACE(c.name);
        PtyRun run;
        ASSERT_TRUE(run.PumpUntil([&] { return run.FrameShown(); })) << "no frame: " << run.output;
        EXPECT_FALSE(run.screen.CursorVisible());
        tcflag_t inGame = run.LocalModes();
        EXPECT_EQ(inGame & (ECHO | ICANON), 0u) << "raw input without echo";
        EXPECT_NE(inGame & ISIG, 0u) << "Ctrl-C still raises SIGINT";
        EXPECT_NE(run.output.find("\x1b]2;Gloomwake under test\x07"), std::string::npos);

        if (c.kittyTerminal) {
            run.Send("\x1b[?0u");
            ASSERT_TRUE(run.PumpUntil([&] { return run.output.find("\x1b[>11u") != std::string::npos; }))
                << "keyboard protocol flags never pushed";
        }
        run.Send(c.keys);
        if (c.signal) kill(run.program, c.signal);
        ASSERT_TRUE(run.PumpUntil([&] { return run.ended; })) << "still running";
        run.PumpUntil([] { return false; }, 100);  // whatever output is left

        if (c.earlierHandlerMayExit && WIFEXITED(run.status)) {
            EXPECT_NE(WEXITSTATUS(run.status), 0);
        } else if (c.killedBy) {
            EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == c.killedBy) << "status " << run.status;
        } else {
            EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == c.exitCode) << "status " << run.status;
        }
        EXPECT_FALSE(run.screen.AltScreen()) << "still on the alternate screen";
        EXPECT_TRUE(run.screen.CursorVisible()) << "cursor still hidden";
        EXPECT_EQ(run.LocalModes(), run.initial.c_lflag) << "terminal modes not restored";
        if (c.kittyTerminal) {
            EXPECT_NE(run.output.find("\x1b[<u"), std::string::npos) << "flags not popped";
        }
        EXPECT_EQ(run.output.find("NOISE"), std::string::npos) << "standard error reached the screen";
    }
}
TEST(TerminalSession, SuspendGivesTheTerminalBackAndResumeRedraws) {
    PtyRun run(true);
    ASSERT_TRUE(run.PumpUntil([&] { return run.FrameShown(); })) << "no frame: " << run.output;

    kill(run.program, SIGTSTP);
    ASSERT_TRUE(run.PumpUntil([&] { return !run.screen.AltScreen(); })) << "not given back on suspend";
    // Continue it only once it has really stopped: a continue that arrives
    // before the stop would be lost, on a busy machine too.
    ASSERT_TRUE(run.PumpUntil([&] { return ProcessState(run.program) == 'T'; })) << "never stopped";
    EXPECT_TRUE(run.screen.CursorVisible());
    EXPECT_EQ(run.LocalModes(), run.initial.c_lflag);
    // Whatever the shell shows meanwhile lands on the normal screen.
    run.screen.Feed("\x1b[2J\x1b[Hshell");

    kill(run.program, SIGCONT);
    ASSERT_TRUE(run.PumpUntil([&] { return run.FrameShown(); })) << "frame not redrawn after resume";
    EXPECT_FALSE(run.screen.CursorVisible());
    EXPECT_EQ(run.LocalModes() & (ECHO | ICANON), 0u);

    kill(run.program, SIGTERM);
    ASSERT_TRUE(run.PumpUntil([&] { return run.ended; }));
    run.PumpUntil([] { return false; }, 100);
    EXPECT_FALSE(run.screen.AltScreen());
}
}  // namespace
