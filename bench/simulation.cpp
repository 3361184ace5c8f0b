// The world simulation: UpdateEntities over a freshly populated world of
// 84,000 records at about 30 frames per second, with the player standing at
// the start, walking straight on, and walking while throwing a bomb every
// three seconds (the frames in which one goes off are also reported alone).
// Run from the repository root with data/ generated: the landscape and the
// sounds come from there (sounds play into a loopback output that is never
// rendered). Without data/ it reports nothing and says so on stderr.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench.h"
#include "draw/image.h"
#include "draw/lighting.h"
#include "platform/random.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "sound/sound.h"
#include "terrain/terrain.h"
#include "world/entity.h"
#include "world/simulation.h"

namespace {

constexpr int Frames = 300;
constexpr float Step = 0.33f;

bool FileExists(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

SoundHandle* Load(const char* path, int mode) {
    SoundHandle* sound = nullptr;
    return SoundCreate(SoundSystem, path, mode, &sound) == SoundOk ? sound : nullptr;
}

bool PrepareWorld() {
    static int ready = 0;
    if (ready) return ready > 0;
    ready = -1;
    if (!FileExists("config.lua") || !FileExists("data/lhm.bmp") || !FileExists("data/sounds/boom.wav")) {
        std::fprintf(stderr, "simulation: data/ not found here, nothing measured\n");
        return false;
    }
    ReadConfig();
    LoadAssets();
    BuildTerrain();
    if (SoundSystemCreate(&SoundSystem) != SoundOk || SoundSystemInit(SoundSystem, 100, SoundInitLoopback) != SoundOk) {
        std::fprintf(stderr, "simulation: no sound system, nothing measured\n");
        return false;
    }
    char path[64];
    BoomSound = Load("data/sounds/boom.wav", SoundMode3D);
    HitSound = Load("data/sounds/hit.wav", SoundModeDefault);
    NoMonstersSound = Load("data/sounds/no_monsters.wav", SoundModeDefault);
    SplatSound = Load("data/sounds/splat.wav", SoundMode3D);
    for (int i = 0; i < 6; ++i) {
        std::snprintf(path, sizeof path, "data/sounds/kto_iz_nas_%d.wav", i);
        TauntSounds[i] = Load(path, SoundModeDefault);
    }
    for (int i = 0; i < 7; ++i) {
        std::snprintf(path, sizeof path, "data/sounds/z00%d.wav", i);
        GrowlSounds[i] = Load(path, SoundMode3D);
    }
    ready = 1;
    return true;
}

void PlaceEye() {
    const float ground = SampleHeight(PlayerPos.x, PlayerPos.y);
    PlayerPos.z = (Settings.waterlevel > ground ? Settings.waterlevel : ground) + 3.5f;
}

double Median(std::vector<double> times) {
    if (times.empty()) return 0.0;
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

struct FrameTimes {
    std::vector<double> all, explosions;  // explosions: frames in which a bomb went off
};

// walk: cells per frame along the view; bombEvery: frames between bombs (0: none).
FrameTimes TimeFrames(float walk, int bombEvery) {
    PlayerPos = Vec4{1024.0f, 1024.0f, 20.0f, 0.0f};
    PlayerHeading = 0.0f;
    PlayerHP = 100;
    Frags = 0;
    Srand(1);
    PopulateWorld();
    FrameStep = Step;
    FrameTimes times;
    for (int frame = 0; frame < Frames; ++frame) {
        const Vec4 forward = ForwardVector();
        PlayerPos.x += forward.x * walk;
        PlayerPos.y += forward.y * walk;
        PlaceEye();
        if (bombEvery && frame % bombEvery == 0) {
            Entity* bomb = AppendEntity();
            bomb->pos = {PlayerPos.x + 3.0f * forward.x, PlayerPos.y + 3.0f * forward.y, PlayerPos.z, 0.0f};
            bomb->kind = Bomb;
            bomb->fuse = 1.0f;
            bomb->velocity = {forward.x, forward.y, 0.8f, 0.0f};
        }
        LightList.count = 0;
        const auto start = std::chrono::steady_clock::now();
        UpdateEntities();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        times.all.push_back(ms);
        if (LightList.count > 0) times.explosions.push_back(ms);
    }
    return times;
}

void BenchUpdateEntities() {
    if (!PrepareWorld()) return;
    Report("simulation.update_entities.still", Median(TimeFrames(0.0f, 0).all), "ms");
    Report("simulation.update_entities.walking", Median(TimeFrames(0.5f, 0).all), "ms");
    const FrameTimes bombs = TimeFrames(0.5f, 30);
    Report("simulation.update_entities.walking_with_bombs", Median(bombs.all), "ms");
    Report("simulation.update_entities.explosion_frame", Median(bombs.explosions), "ms");
}

}  // namespace

BenchRegistration updateEntities("simulation.update_entities", BenchUpdateEntities);
