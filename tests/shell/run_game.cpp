/*
 * Creates scratch folders, writes and reads whole files, and runs the game binary as a child
 * process whose output is captured. RunGame forks a child that moves into the working folder,
 * reads standard input from /dev/null and writes standard output into a pipe. The parent polls the
 * non-blocking read end until the pipe closes or the deadline passes, then reaps the child to
 * collect its exit status.
 */
#include "tests/shell/run_game.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

std::string MakeScratchFolder() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable array;
    // its filled-in text is the returned folder name.
    char pattern[] = "/tmp/gloomwake-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    // Streaming the whole buffer reads to the end of the file; a file that cannot be opened gives
    // an empty string.
    all << in.rdbuf();
    return all.str();
}

GameRun RunGame(const std::string& workingFolder, int timeoutSeconds) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        // Exit codes 126 and 127 tell a failed chdir apart from a failed exec in run.exitCode.
        if (chdir(workingFolder.c_str()) != 0) _exit(126);
        setenv("ALSOFT_DRIVERS", "null", 1);  // no sound device needed
        int nullInput = open("/dev/null", O_RDONLY);
        dup2(nullInput, 0);
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        // Both pipe ends are closed before exec, so that only the game's standard output holds the
        // write end.
        close(pipeFds[1]);
        execl(GLOOMWAKE_BINARY, GLOOMWAKE_BINARY, (char*)nullptr);
        _exit(127);
    }
    // The parent must drop its write end, or read would never return 0 and the loop would run
    // until the deadline.
    close(pipeFds[1]);
    GameRun run;
    char buffer[4096];
    ssize_t got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    // Non-blocking reads return -1 at once when no data is waiting, which lets the loop check the
    // deadline between polls.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    for (;;) {
        got = read(pipeFds[0], buffer, sizeof buffer);
        if (got > 0) {
            run.output.append(buffer, size_t(got));
            continue;
        }
        if (got == 0) break;
        if (std::chrono::steady_clock::now() > deadline) {
            // A killed child does not exit normally, so exitCode stays -1.
            kill(child, SIGKILL);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}
