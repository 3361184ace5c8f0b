// Settings: every tunable value of the game, read once from config.lua by
// ReadConfig before anything touches the console. Field names are the Lua
// globals they come from. Only L_Skip_Menu changes afterwards (the title menu
// sets it back to 0).
#pragma once

constexpr int SpriteSets = 9;        // sets 0-7: monster types, set 8: the hands
constexpr int AnimationsPerSet = 10;
constexpr int MaxFramesPerAnimation = 32;

struct GameSettings {
    int L_StartResolution_Width;
    int L_StartResolution_Height;
    float waterlevel;
    int L_Fog_Enabled;
    int L_Fog_R;
    int L_Fog_G;
    int L_Fog_B;
    int L_Bloom_Enabled;
    int L_Bloom_Threshold;
    float L_Bloom_High;
    float L_Bloom_Low;
    int L_HDR_Nonlinear_Tonemaping_Enabled;
    int L_Light_Enabled;
    float L_Light_Abmient;
    int L_Skip_Menu;
    int view_dist;
    float L_Monster_View_Dist;
    int L_Monster_Animation_Frames[SpriteSets * AnimationsPerSet];  // set * 10 + animation
    float L_BombThrowHor;
    float L_BombThrowVert;
    float L_BombThrowTimer;
};

extern GameSettings Settings;

// Runs config.lua and fills Settings; on the first missing or mistyped key it
// prints the message, waits for a key and exits with code 0. Then checks the
// ranges the game relies on (start size, frame counts) and exits with a message
// when they are out of range.
void ReadConfig();
// The two halves of ReadConfig: the Lua reading (exits on a bad key) and the
// range check (exits on a value the game cannot run with).
void ReadSettingsFromLua();
void CheckSettingsRanges();
