// Reading config.lua. The order of keys, the messages and the exit on failure
// are fixed: a player who breaks the file sees which key is wrong, presses a
// key, and the program ends with code 0 without having touched the console.
#include "shell/config.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "platform/keys.h"

GameSettings Settings;

namespace {

enum class KeyType { Integer, Float };

struct ScalarKey {
    const char* name;
    KeyType type;
    void* field;
};

// Fields 1 to 17 and 19 to 21, in reading order; the animation table sits between.
const ScalarKey KeysBeforeTable[] = {
    {"L_StartResolution_Width", KeyType::Integer, &Settings.L_StartResolution_Width},
    {"L_StartResolution_Height", KeyType::Integer, &Settings.L_StartResolution_Height},
    {"waterlevel", KeyType::Float, &Settings.waterlevel},
    {"L_Fog_Enabled", KeyType::Integer, &Settings.L_Fog_Enabled},
    {"L_Fog_R", KeyType::Integer, &Settings.L_Fog_R},
    {"L_Fog_G", KeyType::Integer, &Settings.L_Fog_G},
    {"L_Fog_B", KeyType::Integer, &Settings.L_Fog_B},
    {"L_Bloom_Enabled", KeyType::Integer, &Settings.L_Bloom_Enabled},
    {"L_Bloom_Threshold", KeyType::Integer, &Settings.L_Bloom_Threshold},
    {"L_Bloom_High", KeyType::Float, &Settings.L_Bloom_High},
    {"L_Bloom_Low", KeyType::Float, &Settings.L_Bloom_Low},
    {"L_HDR_Nonlinear_Tonemaping_Enabled", KeyType::Integer, &Settings.L_HDR_Nonlinear_Tonemaping_Enabled},
    {"L_Light_Enabled", KeyType::Integer, &Settings.L_Light_Enabled},
    {"L_Light_Abmient", KeyType::Float, &Settings.L_Light_Abmient},
    {"L_Skip_Menu", KeyType::Integer, &Settings.L_Skip_Menu},
    {"view_dist", KeyType::Integer, &Settings.view_dist},
    {"L_Monster_View_Dist", KeyType::Float, &Settings.L_Monster_View_Dist},
};
const char* const AnimationTableKey = "L_Monster_Animation_Frames";
const ScalarKey KeysAfterTable[] = {
    {"L_BombThrowHor", KeyType::Float, &Settings.L_BombThrowHor},
    {"L_BombThrowVert", KeyType::Float, &Settings.L_BombThrowVert},
    {"L_BombThrowTimer", KeyType::Float, &Settings.L_BombThrowTimer},
};

[[noreturn]] void FailConfig() {
    std::printf("\nSomething wrong with config.lua. Press any key to exit");
    std::fflush(stdout);
    WaitForKey();
    std::exit(0);
}

// Truncation toward zero; values beyond the 32-bit range (and NaN) would make
// the plain conversion undefined, so they are pinned to the range instead.
int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT_MAX;
    if (value <= -2147483648.0) return INT_MIN;
    return int(value);
}

void Store(const ScalarKey& key, lua_Number value) {
    if (key.type == KeyType::Integer) *static_cast<int*>(key.field) = TruncateToInt(value);
    else *static_cast<float*>(key.field) = float(value);
}

// What failed inside the protected reader, so that a script whose metatables
// raise errors while a key is read still gets the message of that key.
enum class Failure { None, NotANumber, NotATable, BadEntry };
struct ReadProgress {
    const char* key = nullptr;
    Failure failure = Failure::None;
};

bool ReadScalar(lua_State* lua, const ScalarKey& key, ReadProgress& progress) {
    progress.key = key.name;
    progress.failure = Failure::NotANumber;
    lua_getfield(lua, LUA_GLOBALSINDEX, key.name);
    if (!lua_isnumber(lua, -1)) return false;
    Store(key, lua_tonumber(lua, -1));
    lua_settop(lua, -2);
    progress.failure = Failure::None;
    return true;
}

bool ReadAnimationFrames(lua_State* lua, ReadProgress& progress) {
    progress.key = AnimationTableKey;
    progress.failure = Failure::NotATable;
    lua_getfield(lua, LUA_GLOBALSINDEX, AnimationTableKey);
    if (lua_type(lua, -1) != LUA_TTABLE) return false;
    progress.failure = Failure::BadEntry;
    for (int k = 1; k <= SpriteSets * AnimationsPerSet; ++k) {
        lua_pushnumber(lua, k);
        lua_gettable(lua, -2);
        if (!lua_isnumber(lua, -1)) return false;
        Settings.L_Monster_Animation_Frames[k - 1] = TruncateToInt(lua_tonumber(lua, -1));
        lua_settop(lua, -2);
    }
    lua_settop(lua, -2);
    progress.failure = Failure::None;
    return true;
}

int ReadAllKeys(lua_State* lua) {
    auto& progress = *static_cast<ReadProgress*>(lua_touserdata(lua, 1));
    lua_settop(lua, 0);
    for (const auto& key : KeysBeforeTable)
        if (!ReadScalar(lua, key, progress)) return 0;
    if (!ReadAnimationFrames(lua, progress)) return 0;
    for (const auto& key : KeysAfterTable)
        if (!ReadScalar(lua, key, progress)) return 0;
    return 0;
}

void ReportReadFailure(const ReadProgress& progress) {
    switch (progress.failure) {
        case Failure::NotANumber: std::printf("'%s' should be a number\n", progress.key); break;
        case Failure::NotATable: std::printf("'%s' should be a table\n", progress.key); break;
        case Failure::BadEntry:
        case Failure::None: break;
    }
    FailConfig();
}

}  // namespace

// Ranges the game relies on: a screen of at least one cell whose buffers can
// be sized without overflow, and frame counts that fit the 32 picture slots,
// with at least one frame wherever the drawing takes the count as a modulus.
void CheckSettingsRanges() {
    const int width = Settings.L_StartResolution_Width;
    const int height = Settings.L_StartResolution_Height;
    if (width < 1 || height < 1) {
        std::printf("'%s' should be at least 1\n",
                    width < 1 ? "L_StartResolution_Width" : "L_StartResolution_Height");
        FailConfig();
    }
    constexpr long long MaxScreenCells = 1 << 22;
    if ((long long)width * height > MaxScreenCells) {
        std::printf("'L_StartResolution_Width' x 'L_StartResolution_Height' should be at most %lld cells\n",
                    MaxScreenCells);
        FailConfig();
    }
    for (int set = 0; set < SpriteSets; ++set) {
        for (int animation = 0; animation < AnimationsPerSet; ++animation) {
            const int count = Settings.L_Monster_Animation_Frames[set * AnimationsPerSet + animation];
            const bool hands = set == SpriteSets - 1;
            const bool drawnWithModulus = animation < 8 || (hands && animation == 9);
            const int lowest = drawnWithModulus ? 1 : INT_MIN;
            if (count < lowest || count > MaxFramesPerAnimation) {
                std::printf("'%s' entry %d should be %s 32\n", AnimationTableKey,
                            set * AnimationsPerSet + animation + 1, drawnWithModulus ? "from 1 to" : "at most");
                FailConfig();
            }
        }
    }
}

void ReadSettingsFromLua() {
    lua_State* lua = luaL_newstate();
    if (!lua) {
        std::printf("cannot run configuration file: %s", "not enough memory");
        FailConfig();
    }
    luaopen_base(lua);
    luaopen_string(lua);
    luaopen_math(lua);
    lua_settop(lua, 0);

    if (luaL_loadfile(lua, "config.lua") != 0 || lua_pcall(lua, 0, 0, 0) != 0) {
        const char* message = lua_tostring(lua, -1);
        std::printf("cannot run configuration file: %s", message ? message : "(error object is not a string)");
        FailConfig();
    }

    ReadProgress progress;
    const int status = lua_cpcall(lua, ReadAllKeys, &progress);
    if (status != 0 || progress.failure != Failure::None) ReportReadFailure(progress);
    lua_close(lua);
}

void ReadConfig() {
    ReadSettingsFromLua();
    CheckSettingsRanges();
}
