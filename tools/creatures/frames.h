// How many pictures each animation of the nine sprite sets has: the one
// source the generator draws from. config.lua's L_Monster_Animation_Frames
// must say the same (a data test compares them).
#pragma once

namespace creatures {

constexpr int SpriteSetCount = 9;
constexpr int AnimationCount = 10;
constexpr int HandSet = 8;           // set 9 in the file names
constexpr int DeathAnimation = 8;    // its last frame is the corpse
constexpr int StrikeAnimation = 9;   // monsters: the strike; hands: the throw
constexpr int RestAnimation = 8;     // hands only

constexpr int FrameCounts[SpriteSetCount][AnimationCount] = {
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 1},  // brute
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 1},  // crawler
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 1},  // stalker
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 1},  // floating eye
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 1},  // imp
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 1},  // slime
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 1},  // golem
    {4, 4, 4, 4, 4, 4, 4, 4, 4, 1},  // hound
    {6, 6, 6, 6, 6, 6, 6, 6, 1, 6},  // hands
};

constexpr int MonsterPictureSize = 64;
constexpr int HandsPictureWidth = 128;
constexpr int HandsPictureHeight = 96;

}  // namespace creatures
