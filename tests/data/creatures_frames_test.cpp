// The frame counts the generator draws must be the ones config.lua gives the
// game, or the game would load pictures that were never made.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/creatures/frames.h"

namespace {

// The integers of L_Monster_Animation_Frames, comments removed.
std::vector<int> ConfigFrameCounts(const std::string& path) {
    // If config.lua cannot be opened, getline fails at once and the function returns an empty
    // list, which the size assertion then rejects.
    std::ifstream in(path);
    std::string line, body;
    bool inside = false;
    while (std::getline(in, line)) {
        // Lua comments are cut before searching, so a commented-out mention of the name or a brace
        // inside a comment is ignored.
        const size_t comment = line.find("--");
        if (comment != std::string::npos) line.erase(comment);
        if (!inside) {
            const size_t name = line.find("L_Monster_Animation_Frames");
            if (name == std::string::npos) continue;
            inside = true;
            line.erase(0, line.find('{', name) + 1);
        }
        const size_t close = line.find('}');
        // A comma is appended after each line's text, so numbers at the end of one line and the
        // start of the next stay separate fields.
        body += line.substr(0, close) + ",";
        if (close != std::string::npos) break;
    }
    std::vector<int> values;
    std::istringstream fields(body);
    std::string field;
    // Fields holding only blanks, such as the one after a trailing comma, are skipped. std::stoi
    // throws on anything non-numeric.
    while (std::getline(fields, field, ','))
        if (field.find_first_not_of(" \t") != std::string::npos) values.push_back(std::stoi(field));
    return values;
}

TEST(CreatureFrames, ConfigAnimationTableMatchesTheGenerator) {
    const std::vector<int> config = ConfigFrameCounts("config.lua");
    // The config holds one flat list, indexed as set * AnimationCount + animation. Its length must
    // equal the generator's grid.
    ASSERT_EQ(config.size(), size_t(creatures::SpriteSetCount * creatures::AnimationCount));
    for (int set = 0; set < creatures::SpriteSetCount; ++set)
        for (int a = 0; a < creatures::AnimationCount; ++a) {
            const int count = creatures::FrameCounts[set][a];
            EXPECT_EQ(config[set * creatures::AnimationCount + a], count) << "set " << set + 1 << " animation " << a + 1;
            // Every animation must have between 1 and 32 frames.
            EXPECT_GE(count, 1);
            EXPECT_LE(count, 32);
        }
}

}  // namespace
