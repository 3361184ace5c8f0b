// A whole frame, stage by stage, at every resolution the title menu offers,
// while the player walks forward and turns left through the real world; and
// the bytes the terminal writer sends for those frames and for synthetic
// frames that change every cell, a tenth of them, or nothing.
// Run from the repository root with data/ generated.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "console/color_table.h"
#include "console/screen.h"
#include "draw/effects.h"
#include "draw/image.h"
#include "draw/lighting.h"
#include "draw/scene.h"
#include "platform/headless/control.h"
#include "platform/keys.h"
#include "platform/random.h"
#include "platform/terminal/cell_writer.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "shell/status_line.h"
#include "sound/sound.h"
#include "terrain/terrain.h"
#include "world/entity.h"
#include "world/simulation.h"

namespace {

// Each width and height pair gets its own run of FramesPerResolution frames, and every figure
// reported for it carries the pair as "WxH", so 160 by 70 gives names ending in ".160x70".
const int Resolutions[][2] = {{80, 25}, {80, 50}, {120, 50}, {160, 70}, {240, 130}};
constexpr int FramesPerResolution = 120;

// Changes to the source directory first so that every relative "data/..." path resolves. It stops
// with a note on stderr when the colour table file cannot be read. The sound driver variable is
// set before InitSound so that sound initialises with it.
bool LoadGame() {
    if (chdir(GLOOMWAKE_SOURCE_DIR) != 0 || access("data/color.obu", R_OK) != 0) {
        std::fprintf(stderr, "frame stages: data/ not generated (run make data); skipped\n");
        return false;
    }
    ReadConfig();
    if (!LoadColorTable("data/color.obu")) return false;
    SwitchResolution(80, 25);
    LoadAssets();
    setenv("ALSOFT_DRIVERS", "null", 1);  // sounds are played, into no device
    InitSound();
    return true;
}

// Reseeding with 1 and resetting the player before the terrain and world are built makes every
// resolution walk the same path through the same world.
void StartGame() {
    Srand(1);
    PlayerPos = Vec4{1024.0f, 1024.0f, 20.0f, 0.0f};
    PlayerHeading = 0.0f;
    PlayerHP = 100;
    Frags = 0;
    BuildTerrain();
    PopulateWorld();
}

template <typename F>
double Milliseconds(F&& stage) {
    const auto start = std::chrono::steady_clock::now();
    stage();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes its vector by value because nth_element reorders it. With an even count it returns the
// upper middle value: the 119 byte counts give element 59.
double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Builds names such as "frame.sky.80x25" from the stage and the size.
void ReportStage(const char* stage, int width, int height, const std::vector<double>& times) {
    const std::string name = std::string("frame.") + stage + "." + std::to_string(width) + "x" + std::to_string(height);
    Report(name.c_str(), Median(times), "ms");
}

void FrameStages() {
    if (!LoadGame()) return;
    for (const auto& size : Resolutions) {
        const int width = size[0], height = size[1];
        SwitchResolution(width, height);
        StartGame();
        // Keys are released first so that nothing held from an earlier resolution adds to the
        // forward-and-left walk.
        HeadlessReleaseAllKeys();
        HeadlessHoldKey(VK_UP, true);
        HeadlessHoldKey(VK_LEFT, true);
        // A fresh writer for each resolution, so its first Update has no earlier frame to compare
        // with.
        CellWriter writer(true);
        writer.SetTerminalSize(width, height);
        std::string bytes;
        std::vector<double> sky, terrain, objects, hands, effects, convert, simulation, total, sent;
        // The first frame ages lights by a zero step. Every later frame uses the 0.33 set at the
        // end of the loop body.
        FrameStep = 0.0f;
        for (int frame = 0; frame < FramesPerResolution; ++frame) {
            const float far = float(Settings.view_dist) + 2.0f;
            double all = 0.0;
            all += Milliseconds([&] {
                // Every depth starts just beyond the view distance. The clear counts towards the
                // total but has no stage of its own.
                for (int i = 0; i < width * height; ++i) DepthBuffer[i] = far;
            });
            double t;
            // The comma expression adds each stage's time to the frame total and also keeps it in
            // that stage's own list.
            all += t = Milliseconds(DrawSky), sky.push_back(t);
            all += t = Milliseconds([] { RenderTerrain(PlayerPos, ForwardVector()); }), terrain.push_back(t);
            all += t = Milliseconds(DrawEntities), objects.push_back(t);
            all += t = Milliseconds(DrawHands), hands.push_back(t);
            all += t = Milliseconds(PostProcess), effects.push_back(t);
            // The status line and the presentation count only towards the total.
            all += Milliseconds(DrawStatusLine);
            all += Milliseconds(PresentFrame);
            AgeLights(FrameStep);
            // Timed apart: the same conversion PostProcess ends with.
            convert.push_back(Milliseconds([] { ConvertToCells(FinalBuffer, Settings.L_HDR_Nonlinear_Tonemaping_Enabled); }));
            // Drawn again after the extra conversion, so the cells given to the writer include the
            // status line, as the presented frame does.
            DrawStatusLine();
            writer.Update(CellBuffer, width, height, bytes);
            // The first frame's count is left out, so the median covers the 119 frames after it.
            if (frame > 0) sent.push_back(double(bytes.size()));
            FrameStep = 0.33f;  // as at 30 frames per second
            // The simulation runs after drawing, so the next frame draws the player where this
            // step moved it.
            all += t = Milliseconds([] {
                UpdatePlayer();
                UpdateEntities();
                UpdateSoundListener();
            }), simulation.push_back(t);
            total.push_back(all);
        }
        ReportStage("sky", width, height, sky);
        ReportStage("terrain", width, height, terrain);
        ReportStage("objects", width, height, objects);
        ReportStage("hands", width, height, hands);
        ReportStage("effects_with_conversion", width, height, effects);
        ReportStage("conversion", width, height, convert);
        ReportStage("simulation", width, height, simulation);
        ReportStage("total", width, height, total);
        const std::string name = "terminal.bytes.walking." + std::to_string(width) + "x" + std::to_string(height);
        Report(name.c_str(), Median(sent), "bytes");
    }
    // Leaves no keys held for any run that follows.
    HeadlessReleaseAllKeys();
}

// Frames of cells as the colour table gives them for random colours.
std::vector<ConsoleCell> RandomFrame(int cells, uint32_t seed) {
    // A fixed seed gives the truecolour and 16-colour modes the same cells. Each cell is a colour
    // table entry whose index is built from two Rand calls and masked by ColorTableCells - 1.
    std::vector<ConsoleCell> frame(static_cast<size_t>(cells));
    Srand(seed);
    for (auto& cell : frame) cell = ColorTable[(Rand() * 8 + (Rand() & 7)) & (ColorTableCells - 1)];
    return frame;
}

void TerminalBytes() {
    // When the table is not readable from the current directory, LoadGame moves to the source tree
    // and loads everything. If that fails too, nothing is reported.
    if (access("data/color.obu", R_OK) != 0 && !LoadGame()) return;
    if (!LoadColorTable("data/color.obu")) return;
    constexpr int width = 240, height = 130, cells = width * height;
    for (bool truecolor : {true, false}) {
        const std::string mode = truecolor ? "truecolor" : "16colour";
        std::vector<ConsoleCell> first = RandomFrame(cells, 7);
        std::vector<ConsoleCell> every = first, tenth = first;
        for (auto& cell : every) cell.attributes ^= 0x11;  // both colours differ in every cell
        Srand(11);
        // Counts only cells that still match the first frame, so a repeated pick is not counted
        // twice. The loop ends after exactly cells / 10 changes, which is 3120 of the 31200 cells.
        for (int changed = 0; changed < cells / 10;) {
            ConsoleCell& cell = tenth[size_t(Rand() * 32768 + Rand()) % cells];
            // The cell's index in tenth, found by pointer difference, selects the same cell in
            // first.
            if (cell.attributes == first[&cell - tenth.data()].attributes) {
                cell.attributes ^= 0x11;
                ++changed;
            }
        }
        std::string bytes;
        // Each call uses a new writer. The first Update is given the first frame and the second
        // the frame under test, and the figure is bytes.size() after the second.
        auto sentFor = [&](const std::vector<ConsoleCell>& next) {
            CellWriter writer(truecolor);
            writer.SetTerminalSize(width, height);
            writer.Update(first.data(), width, height, bytes);
            writer.Update(next.data(), width, height, bytes);
            return double(bytes.size());
        };
        Report(("terminal.bytes.every_cell_changed." + mode + ".240x130").c_str(), sentFor(every), "bytes");
        Report(("terminal.bytes.tenth_changed." + mode + ".240x130").c_str(), sentFor(tenth), "bytes");
        // Passing first again gives the case where no cell differs.
        Report(("terminal.bytes.unchanged." + mode + ".240x130").c_str(), sentFor(first), "bytes");
    }
}

// main matches its argument against these names as a substring.
BenchRegistration frameStages("frame", FrameStages);
BenchRegistration terminalBytes("terminal", TerminalBytes);

}  // namespace
