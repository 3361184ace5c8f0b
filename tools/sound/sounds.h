// The game's sounds and music, each made from nothing but numbers. Every
// function is deterministic: it returns the same samples on every call.
#pragma once
#include "tools/generator.h"
#include "tools/sound/synth.h"

// Rate of every sound effect; the music has its own.
constexpr int EffectRate = 22050;
constexpr int MusicRate = 22050;
constexpr int TauntCount = 6;
constexpr int GrowlCount = 7;

Clip MakeIntro();          // stereo start-up sting
Clip MakeBoom();           // mono, heard from the bomb
Clip MakeHit();            // the player is struck
Clip MakeTaunt(int which);  // 0 .. TauntCount - 1
Clip MakeNoMonsters();     // stereo chime when the last monster leaves the view
Clip MakeSplat();          // mono, heard from the body
Clip MakeGrowl(int which);  // mono, 0 .. GrowlCount - 1, heard from the monster
Clip MakeMusic();          // stereo, loops end to start

// Generator steps: sounds/*.wav and music/music.mp3 under the data folder.
void GenerateSounds(const GeneratorContext& context);
void GenerateMusic(const GeneratorContext& context);
