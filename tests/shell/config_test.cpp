// config.lua: every failure row and the edge cases, run against the real
// binary (exact output and exit code), and the stored values in-process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/config.h"
#include "tests/shell/run_game.h"

namespace {

const std::vector<std::pair<std::string, std::string>> GoodSettings = {
    {"L_StartResolution_Width", "80"},  {"L_StartResolution_Height", "25"},
    {"waterlevel", "12.0"},             {"L_Fog_Enabled", "1"},
    {"L_Fog_R", "168"},                 {"L_Fog_G", "186"},
    {"L_Fog_B", "204"},                 {"L_Bloom_Enabled", "1"},
    {"L_Bloom_Threshold", "200"},       {"L_Bloom_High", "0.04"},
    {"L_Bloom_Low", "0.0"},             {"L_HDR_Nonlinear_Tonemaping_Enabled", "0"},
    {"L_Light_Enabled", "1"},           {"L_Light_Abmient", "0.6"},
    {"L_Skip_Menu", "0"},               {"view_dist", "300"},
    {"L_Monster_View_Dist", "60.0"},    {"L_Monster_Animation_Frames", ""},
    {"L_BombThrowHor", "1.0"},          {"L_BombThrowVert", "0.8"},
    {"L_BombThrowTimer", "1.5"},
};

// Builds a Lua table constructor of `entries` copies of `value`: FrameTable(3) gives "{2,2,2}" and
// FrameTable(0) gives "{}". The default 2 lies inside the accepted 1 to 32 range.
std::string FrameTable(int entries, int value = 2) {
    std::string table = "{";
    for (int i = 0; i < entries; ++i) table += std::to_string(value) + (i + 1 < entries ? "," : "");
    return table + "}";
}

// A config.lua with every key set; `changes` replaces values (nullopt removes
// the key), `extra` is appended at the end of the script.
std::string MakeConfig(const std::map<std::string, std::optional<std::string>>& changes = {},
                       const std::string& extra = "") {
    std::string script;
    for (const auto& [key, good] : GoodSettings) {
        // Each key starts from its good value; a matching entry in `changes` replaces it, and a
        // nullopt entry means the key's line is left out.
        std::optional<std::string> value = key == "L_Monster_Animation_Frames" ? FrameTable(90) : good;
        // Only keys listed in GoodSettings are looked up, so a key in `changes` that is not in
        // that list is never written.
        if (auto change = changes.find(key); change != changes.end()) value = change->second;
        if (value) script += key + " = " + *value + "\n";
    }
    // `extra` runs after every key is set, so it can overwrite single table entries, as in
    // "L_Monster_Animation_Frames[7] = 'x'", and an error it raises is reported at config.lua:22.
    return script + extra;
}

// Ends every failure output; cases that expect only Closing check that no message comes before it.
const std::string Closing = "\nSomething wrong with config.lua. Press any key to exit";

struct FailureCase {
    const char* name;
    // Left as nullopt, no config.lua is written into the scratch folder, which gives the "cannot
    // open" message.
    std::optional<std::string> script;  // nullopt: no config.lua at all
    std::string expectedOutput;
};

std::vector<FailureCase> FailureCases() {
    return {
        {"missing file", std::nullopt,
         "cannot run configuration file: cannot open config.lua: No such file or directory" + Closing},
        {"syntax error", "waterlevel = = 3\n",
         "cannot run configuration file: config.lua:1: unexpected symbol near '='" + Closing},
        {"script raises", MakeConfig({}, "error('no way')\n"),
         "cannot run configuration file: config.lua:22: no way" + Closing},
        {"error object not a string", MakeConfig({}, "error({})\n"),
         "cannot run configuration file: (error object is not a string)" + Closing},
        {"first key missing", MakeConfig({{"L_StartResolution_Width", std::nullopt}}),
         "'L_StartResolution_Width' should be a number\n" + Closing},
        {"only the first of two missing keys is named",
         MakeConfig({{"waterlevel", std::nullopt}, {"L_Fog_Enabled", std::nullopt}}),
         "'waterlevel' should be a number\n" + Closing},
        {"text that is not a number", MakeConfig({{"view_dist", "'far'"}}),
         "'view_dist' should be a number\n" + Closing},
        {"boolean", MakeConfig({{"L_Fog_Enabled", "true"}}), "'L_Fog_Enabled' should be a number\n" + Closing},
        {"key after the table missing", MakeConfig({{"L_BombThrowTimer", std::nullopt}}),
         "'L_BombThrowTimer' should be a number\n" + Closing},
        {"table missing", MakeConfig({{"L_Monster_Animation_Frames", std::nullopt}}),
         "'L_Monster_Animation_Frames' should be a table\n" + Closing},
        {"table is a number", MakeConfig({{"L_Monster_Animation_Frames", "4"}}),
         "'L_Monster_Animation_Frames' should be a table\n" + Closing},
        {"table with 89 entries", MakeConfig({{"L_Monster_Animation_Frames", FrameTable(89)}}), Closing},
        {"table entry not a number", MakeConfig({}, "L_Monster_Animation_Frames[7] = 'x'\n"), Closing},
        {"globals lookup raises", MakeConfig({{"waterlevel", std::nullopt}},
                                             "setmetatable(_G, {__index = function() error('strict') end})\n"),
         "'waterlevel' should be a number\n" + Closing},
        {"width below one", MakeConfig({{"L_StartResolution_Width", "0"}}),
         "'L_StartResolution_Width' should be at least 1\n" + Closing},
        {"negative width truncates to below one", MakeConfig({{"L_StartResolution_Width", "-5.5"}}),
         "'L_StartResolution_Width' should be at least 1\n" + Closing},
        {"height below one", MakeConfig({{"L_StartResolution_Height", "0.9"}}),
         "'L_StartResolution_Height' should be at least 1\n" + Closing},
        {"screen too large", MakeConfig({{"L_StartResolution_Width", "100000"}, {"L_StartResolution_Height", "100000"}}),
         "'L_StartResolution_Width' x 'L_StartResolution_Height' should be at most 4194304 cells\n" + Closing},
        {"drawn animation without frames", MakeConfig({}, "L_Monster_Animation_Frames[3] = 0\n"),
         "'L_Monster_Animation_Frames' entry 3 should be from 1 to 32\n" + Closing},
        {"hands throw without frames", MakeConfig({}, "L_Monster_Animation_Frames[90] = 0\n"),
         "'L_Monster_Animation_Frames' entry 90 should be from 1 to 32\n" + Closing},
        {"more frames than slots", MakeConfig({}, "L_Monster_Animation_Frames[9] = 33\n"),
         "'L_Monster_Animation_Frames' entry 9 should be at most 32\n" + Closing},
    };
}

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class ConfigFailure : public testing::TestWithParam<FailureCase> {};

// Every failure row, including a missing file, must leave the process with exit code 0 after
// printing its message.
TEST_P(ConfigFailure, PrintsTheMessageAndExitsWithZero) {
    const FailureCase& c = GetParam();
    const std::string folder = MakeScratchFolder();
    if (c.script) WriteTextFile(folder + "/config.lua", *c.script);
    const GameRun run = RunGame(folder);
    EXPECT_EQ(run.output, c.expectedOutput);
    EXPECT_EQ(run.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ConfigFailure, testing::ValuesIn(FailureCases()),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             std::string name;
                             // gtest test names may hold only letters, digits and underscores, so
                             // "table with 89 entries" becomes "table_with_89_entries".
                             for (char ch : std::string(info.param.name)) name += isalnum(ch) ? ch : '_';
                             return name;
                         });

// Configurations the reader accepts: the game goes on to start-up, which
// then stops at the missing colour table of the scratch folder.
TEST(ConfigAccepted, GoesOnToStartUp) {
    // A numeric string such as '200' is accepted, as are unknown globals, an index beyond 90, and
    // 0 or -1 in entries 89 and 10, while entries 3 and 90 must be from 1 to 32.
    const std::vector<std::string> scripts = {
        MakeConfig(),
        MakeConfig({{"L_Fog_R", "'200'"}}),
        MakeConfig({}, "unrelated = {1, 2}\nL_Monster_Animation_Frames[91] = 'ignored'\n"),
        MakeConfig({}, "L_Monster_Animation_Frames[89] = 0\nL_Monster_Animation_Frames[10] = -1\n"),
    };
    for (const auto& script : scripts) {
        const std::string folder = MakeScratchFolder();
        WriteTextFile(folder + "/config.lua", script);
        const GameRun run = RunGame(folder);
        // Exit code 1 with the colour table named shows the run got past configuration, unlike the
        // code 0 of every failure row.
        EXPECT_EQ(run.output.find("Something wrong"), std::string::npos) << script;
        EXPECT_NE(run.output.find("data/color.obu"), std::string::npos) << run.output;
        EXPECT_EQ(run.exitCode, 1);
    }
}

// Calls the reader in this process, so the stored values can be checked without the range checks
// that CheckSettingsRanges adds.
TEST(ConfigValues, AreConvertedAsTheGameUsesThem) {
    const std::string folder = MakeScratchFolder();
    WriteTextFile(folder + "/config.lua",
                  MakeConfig({{"view_dist", "99.9"},
                              {"L_StartResolution_Width", "-5.5"},
                              {"L_Fog_R", "'200'"},
                              {"L_Fog_G", "1e20"},
                              {"waterlevel", "0.1"}},
                             "L_Monster_Animation_Frames[1] = 3.99\nL_Monster_Animation_Frames[90] = '7'\n"));
    // The reader opens config.lua relative to the working directory; this chdir stays in effect
    // for tests that run after this one in the process.
    ASSERT_EQ(chdir(folder.c_str()), 0);
    ReadSettingsFromLua();
    // Numbers are truncated toward zero: 99.9 gives 99, -5.5 gives -5 (kept, since no range check
    // runs here), and 3.99 gives 3.
    EXPECT_EQ(Settings.view_dist, 99);
    EXPECT_EQ(Settings.L_StartResolution_Width, -5);
    EXPECT_EQ(Settings.L_Fog_R, 200);
    // 1e20 does not fit an int and is stored as 2147483647.
    EXPECT_EQ(Settings.L_Fog_G, 2147483647);
    EXPECT_EQ(Settings.waterlevel, 0.1f);
    EXPECT_EQ(Settings.L_Monster_Animation_Frames[0], 3);
    // Lua index 90 lands in element 89: the table is 1-based in the script and 0-based in
    // Settings, and the string '7' is read as 7.
    EXPECT_EQ(Settings.L_Monster_Animation_Frames[89], 7);
    EXPECT_EQ(Settings.L_BombThrowTimer, 1.5f);
}

// The shipped configuration is valid and gives every drawn animation frames.
TEST(ConfigValues, ShippedConfigurationReads) {
    // Reads the config.lua shipped in the source folder, the same file ScratchGameFolder copies
    // for the terminal test.
    ASSERT_EQ(chdir(GLOOMWAKE_SOURCE_DIR), 0);
    ReadSettingsFromLua();
    CheckSettingsRanges();
    EXPECT_GE(Settings.view_dist, 2);
}

}  // namespace
