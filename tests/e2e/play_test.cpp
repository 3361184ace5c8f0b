// The game as a player starts it: the real binary in a pseudo-terminal with
// the generated data, its screen read back through a terminal emulator.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/terminal/vterm_screen.h"

namespace {

constexpr int TerminalColumns = 100, TerminalRows = 30;

std::string ScratchGameFolder(const std::string& configChanges) {
    char pattern[] = "/tmp/gloomwake-play-XXXXXX";
    std::string folder = mkdtemp(pattern);
    std::ifstream shipped(std::string(GLOOMWAKE_SOURCE_DIR) + "/config.lua");
    std::stringstream config;
    config << shipped.rdbuf() << "\n" << configChanges << "\n";
    std::ofstream(folder + "/config.lua") << config.str();
    EXPECT_EQ(symlink((std::string(GLOOMWAKE_SOURCE_DIR) + "/data").c_str(), (folder + "/data").c_str()), 0);
    return folder;
}

struct GameInTerminal {
    VtermScreen screen{TerminalColumns, TerminalRows};
    int master = -1;
    pid_t pid = -1;
    int status = 0;
    bool ended = false;

    explicit GameInTerminal(const std::string& folder) {
        winsize size{TerminalRows, TerminalColumns, 0, 0};
        pid = forkpty(&master, nullptr, nullptr, &size);
        if (pid == 0) {
            if (chdir(folder.c_str()) != 0) _exit(126);
            setenv("COLORTERM", "truecolor", 1);
            setenv("ALSOFT_DRIVERS", "null", 1);
            execl(GLOOMWAKE_BINARY, GLOOMWAKE_BINARY, (char*)nullptr);
            _exit(127);
        }
    }
    ~GameInTerminal() {
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        close(master);
    }
    bool PumpUntil(const std::function<bool()>& done, int milliseconds = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd fd{master, POLLIN, 0};
            if (poll(&fd, 1, 20) > 0 && (fd.revents & POLLIN)) {
                char bytes[65536];
                const ssize_t n = read(master, bytes, sizeof bytes);
                if (n > 0) {
                    screen.Feed(std::string(bytes, size_t(n)));
                    Send(screen.TakeReplies());
                }
            }
            if (!ended && waitpid(pid, &status, WNOHANG) == pid) ended = true;
        }
        return true;
    }
    void Send(const std::string& bytes) {
        if (!bytes.empty()) ASSERT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // The player's column on the status line, or -1 before it shows.
    int StatusY() const {
        std::smatch found;
        const std::string top = screen.RowText(0);
        static const std::regex pattern("HP:100  FRAGS:0  monsters left:1000  ammo: unlimited  FPS:[0-9.]+  x=(\\d+) y=(\\d+)");
        return std::regex_search(top, found, pattern) ? std::stoi(found[2]) : -1;
    }

    bool MenuShown() const { return screen.RowText(17).find("ESC   - EXIT") != std::string::npos; }
};

TEST(Play, FromTheMenuIntoTheGameAndOutWithTheTerminalGivenBack) {
    GameInTerminal game(ScratchGameFolder("L_StartResolution_Width = 80\nL_StartResolution_Height = 25"));
    ASSERT_TRUE(game.PumpUntil([&] { return game.MenuShown(); })) << game.screen.RowText(17);
    EXPECT_EQ(game.screen.Title(), "Gloomwake by Obu  version 2.0");
    EXPECT_EQ(game.screen.RowText(11).substr(33, 14), "1     - 80x25 ");
    game.Send("\r");
    ASSERT_TRUE(game.PumpUntil([&] { return game.StatusY() >= 0; })) << game.screen.RowText(0);
    EXPECT_TRUE(game.screen.AltScreen());
    EXPECT_FALSE(game.screen.CursorVisible());
    // The first frame looks from the start height, below the ground; the
    // player stands on it from the next frame on.
    game.PumpUntil([] { return false; }, 300);

    // The landscape fills the 80 x 25 frame with many colours; nothing is
    // drawn right of it or below it.
    std::set<uint32_t> colours;
    for (int row = 1; row < 25; ++row)
        for (int column = 0; column < 80; ++column) {
            const SeenCell cell = game.screen.Cell(column, row);
            colours.insert(uint32_t(cell.background[0]) << 16 | cell.background[1] << 8 | cell.background[2]);
            colours.insert(uint32_t(cell.foreground[0]) << 16 | cell.foreground[1] << 8 | cell.foreground[2]);
        }
    EXPECT_GT(colours.size(), 4u);
    for (int row = 0; row < TerminalRows; ++row) {
        EXPECT_EQ(game.screen.RowText(row).substr(80).find_first_not_of(' '), std::string::npos) << row;
        if (row >= 25) EXPECT_EQ(game.screen.RowText(row).find_first_not_of(' '), std::string::npos) << row;
    }

    // Walking forward from the start moves the player along +y.
    const int startY = game.StatusY();
    ASSERT_TRUE(game.PumpUntil([&] {
        game.Send("w");
        return game.StatusY() > startY;
    }));

    // Escape pauses the game in the title menu; Escape there ends the program.
    game.Send("\x1b");
    ASSERT_TRUE(game.PumpUntil([&] { return game.MenuShown(); }));
    game.PumpUntil([] { return false; }, 400);  // the menu waits 300 ms before it reads keys
    game.Send("\x1b");
    ASSERT_TRUE(game.PumpUntil([&] { return game.ended; }));
    game.PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), 0);
    EXPECT_FALSE(game.screen.AltScreen());
    EXPECT_TRUE(game.screen.CursorVisible());
}

}  // namespace
