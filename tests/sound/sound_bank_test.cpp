// The sound bank on OpenAL's null output: start-up, placement of sounds and
// of the listener, the music that starts again, and the start-up failure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "player/player.h"
#include "sound/sound.h"
#include "tests/sound/sound_fixture.h"

namespace {

namespace fs = std::filesystem;

// Chosen before OpenAL first looks at its environment, i.e. before main.
const bool NullOutput = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

// Number of channel slots ChannelTable reads from the sound system.
constexpr int BankChannels = 100;

// Takes the channel handle in each slot, so that a newly started sound shows up as a slot whose
// handle changed.
std::vector<ChannelHandle*> ChannelTable() {
    std::vector<ChannelHandle*> table(BankChannels);
    for (int i = 0; i < BankChannels; ++i) SoundSystemGetChannel(SoundSystem, i, &table[size_t(i)]);
    return table;
}

bool IsPlaying(ChannelHandle* channel) {
    bool playing = false;
    // A failed query, as on a handle that is no longer valid, counts as not playing.
    return ChannelIsPlaying(channel, &playing) == SoundOk && playing;
}

class SoundBank : public ::testing::Test {
protected:
    // The bank is loaded once for the whole suite, so every test shares the same sounds and music
    // channel.
    static void SetUpTestSuite() {
        ASSERT_TRUE(NullOutput);
        InitSound();
    }
    // Player position and heading are globals read by the listener update, so each test puts back
    // what it found.
    void SetUp() override {
        savedPos = PlayerPos;
        savedHeading = PlayerHeading;
    }
    void TearDown() override {
        PlayerPos = savedPos;
        PlayerHeading = savedHeading;
    }
    Vec4 savedPos{};
    float savedHeading = 0;
};

TEST_F(SoundBank, StartUpLoadsEveryPositionedSoundAsMonoAndPlaysTheMusicQuietly) {
    for (SoundHandle* sound : {BoomSound, SplatSound, GrowlSounds[0], GrowlSounds[6]}) {
        int channels = 0;
        ASSERT_EQ(SoundGetInfo(sound, &channels, nullptr, nullptr), SoundOk);
        EXPECT_EQ(channels, 1);
    }
    int frames = 0, rate = 0;
    ASSERT_EQ(SoundGetInfo(MusicSound, nullptr, &frames, &rate), SoundOk);
    // More frames than ten seconds' worth shows that the whole piece was decoded.
    EXPECT_GT(frames, 10 * rate);  // the whole piece, not a first block
    EXPECT_TRUE(IsPlaying(MusicChannel));
    float volume = 0;
    ASSERT_EQ(ChannelGetVolume(MusicChannel, &volume), SoundOk);
    EXPECT_FLOAT_EQ(volume, 0.1f);
}

TEST_F(SoundBank, SoundIsPlacedAtTheWorldPointInSoundAxes) {
    const std::vector<ChannelHandle*> before = ChannelTable();
    PlaySoundAt(BoomSound, Vec4{100.0f, 200.0f, 30.0f, 7.0f});
    const std::vector<ChannelHandle*> after = ChannelTable();
    std::vector<ChannelHandle*> started;
    for (int i = 0; i < BankChannels; ++i)
        if (after[size_t(i)] != before[size_t(i)]) started.push_back(after[size_t(i)]);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(IsPlaying(started[0]));
    bool paused = true;
    EXPECT_EQ(ChannelGetPaused(started[0], &paused), SoundOk);
    EXPECT_FALSE(paused);
    SoundVector position{};
    ASSERT_EQ(ChannelGet3DAttributes(started[0], &position), SoundOk);
    // World (100, 200, 30) goes to sound axes as (x/2, z/2, y/2) = (50, 15, 100); w takes no part.
    EXPECT_EQ(position.x, 50.0f);
    EXPECT_EQ(position.y, 15.0f);
    EXPECT_EQ(position.z, 100.0f);
    ChannelStop(started[0]);
}

TEST_F(SoundBank, ListenerStandsAtThePlayerAndFacesTheHeading) {
    const struct {
        float heading;
        SoundVector forward;
    } cases[] = {
        {0.0f, {0, 0, 1}},                       // toward increasing world y
        {float(M_PI / 2), {-1, 0, 0}},           // toward decreasing world x
        {float(M_PI), {0, 0, -1}},
        {float(M_PI / 4), {-float(M_SQRT1_2), 0, float(M_SQRT1_2)}},
    };
    PlayerPos = Vec4{10.0f, 20.0f, 4.0f, 0.0f};
    for (const auto& c : cases) {
        PlayerHeading = c.heading;
        UpdateSoundListener();
        SoundVector position{}, forward{}, up{};
        ASSERT_EQ(SoundSystemGetListener(SoundSystem, 0, &position, &forward, &up), SoundOk);
        // The player's (10, 20, 4) maps the same way as sounds: (10/2, 4/2, 20/2) = (5, 2, 10).
        EXPECT_EQ(position.x, 5.0f);
        EXPECT_EQ(position.y, 2.0f);
        EXPECT_EQ(position.z, 10.0f);
        EXPECT_NEAR(forward.x, c.forward.x, 1e-6) << c.heading;
        EXPECT_EQ(forward.y, 0.0f);
        EXPECT_NEAR(forward.z, c.forward.z, 1e-6) << c.heading;
        EXPECT_EQ(up.x, 0.0f);
        EXPECT_EQ(up.y, 1.0f);
        EXPECT_EQ(up.z, 0.0f);
    }
}

TEST_F(SoundBank, MusicStartsAgainOnlyOnceItHasEnded) {
    ChannelHandle* playing = MusicChannel;
    // While the music still plays, the update must keep the same channel handle.
    UpdateSoundListener();
    EXPECT_EQ(MusicChannel, playing) << "music still playing must be left alone";

    // Ended: the channel answers "not playing"; lost: the handle is no longer valid.
    for (const bool lost : {false, true}) {
        ChannelStop(MusicChannel);
        // A null handle makes the music channel lost rather than merely ended.
        if (lost) MusicChannel = nullptr;
        ChannelHandle* old = MusicChannel;
        UpdateSoundListener();
        EXPECT_NE(MusicChannel, old);
        EXPECT_TRUE(IsPlaying(MusicChannel)) << "lost " << lost;
        float volume = 0;
        ASSERT_EQ(ChannelGetVolume(MusicChannel, &volume), SoundOk);
        EXPECT_FLOAT_EQ(volume, 0.1f);
    }
}

// The child starts afresh (re-executed, not forked): a forked child would
// inherit sound systems whose mixer threads it does not have, and closing them
// at exit would wait for those threads for ever.
TEST(SoundBankDeathTest, MissingSoundEndsStartUpWithTheReport) {
    // The threadsafe style starts a fresh process for the death test instead of running the
    // statement in a forked copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(NullOutput);
    ScratchFolder folder;
    const fs::path data = fs::current_path() / "data";
    // The data folder mirrors the real one by links but leaves out splat.wav.
    fs::create_directories(folder.Path() / "data/sounds");
    fs::create_directories(folder.Path() / "data/music");
    for (const auto& entry : fs::directory_iterator(data / "sounds"))
        if (entry.path().filename() != "splat.wav")
            fs::create_symlink(entry.path(), folder.Path() / "data/sounds" / entry.path().filename());
    fs::create_symlink(data / "music/music.mp3", folder.Path() / "data/music/music.mp3");

    const auto run = [&] {
        if (chdir(folder.Path().c_str()) != 0) return;
        // Standard output is joined to standard error, which is the stream the matcher reads.
        dup2(2, 1);  // the report goes to standard output; the matcher reads standard error
        // The exit handler prints which handles start-up managed to fill; in the expected line
        // everything after splat is still null.
        atexit([] {
            fflush(stdout);
            fprintf(stderr, "loaded: boom %d hit %d taunt %d none %d splat %d growl %d music %d\n", BoomSound != nullptr,
                    HitSound != nullptr, TauntSounds[5] != nullptr, NoMonstersSound != nullptr,
                    SplatSound != nullptr, GrowlSounds[0] != nullptr, MusicSound != nullptr);
        });
        InitSound();
    };
    // Start-up must end with code 255 and print the file-not-found report.
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(255),
                ::testing::AllOf(
                    ::testing::HasSubstr("FMOD error! (3) " + std::string(SoundErrorString(SoundErrorFileNotFound)) +
                                         "\n"),
                    ::testing::HasSubstr("loaded: boom 1 hit 1 taunt 1 none 1 splat 0 growl 0 music 0")));
}

}  // namespace
