// The sound layer, mixed through OpenAL's loopback device so that the tests
// hear exactly what would be played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sound.h"
#include "tests/sound/sound_fixture.h"

namespace {

// Rate of every scratch WAV. SetUp derives lengths from it: FileRate / 5 is 4410 frames (200 ms)
// and FileRate / 20 is 1102 frames (about 50 ms). Render counts frames in SoundRenderRate instead,
// so the two counts are not the same unit.
constexpr int FileRate = 22050;

// Sum of squared samples per ear over one render. Ratios of these sums compare power, which goes
// with the square of the gain.
struct Energy {
    double left = 0, right = 0;
    double Total() const { return left + right; }
};

// Each test gets a fresh loopback system and three scratch WAVs. The folder holding them is
// deleted along with the fixture.
class SoundLayer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SoundSystemCreate(&system), SoundOk);
        // Channels() is called here and not in a constructor, so OneChannelLayer's override takes
        // effect.
        ASSERT_EQ(SoundSystemInit(system, Channels(), SoundInitLoopback), SoundOk);
        // A 200 ms tone, 50 ms of it, and a stereo tone whose channels cancel out.
        tone = scratch.WriteWav("tone.wav", 1, FileRate, Tone(FileRate / 5, FileRate, {1.0f}));
        // At about 50 ms, this tone ends well inside a single 100 ms render. OneChannelLayer
        // relies on that to see a channel finish.
        shortTone = scratch.WriteWav("short.wav", 1, FileRate, Tone(FileRate / 20, FileRate, {1.0f}));
        // Gains of 1 and -1 make each right sample the negative of the left one, so any average of
        // the two channels is zero.
        opposed = scratch.WriteWav("opposed.wav", 2, FileRate, Tone(FileRate / 5, FileRate, {1.0f, -1.0f}));
    }
    // Sounds and channels made by a test are not released one by one; only the system is released
    // here.
    void TearDown() override { SoundSystemRelease(system); }
    virtual int Channels() const { return 100; }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void. If SoundCreate fails, the result is whatever it left in sound, which starts
    // as nullptr.
    SoundHandle* Load(const std::string& path, int mode) {
        SoundHandle* sound = nullptr;
        EXPECT_EQ(SoundCreate(system, path.c_str(), mode, &sound), SoundOk) << path;
        return sound;
    }

    Energy Render(int milliseconds) {
        // Multiplies before dividing so that short spans don't truncate to zero; 100 ms gives a
        // tenth of SoundRenderRate.
        const int frames = SoundRenderRate * milliseconds / 1000;
        // Interleaved stereo: left samples sit at even indices and right samples at odd ones.
        std::vector<float> mix(size_t(frames) * 2);
        // Each render moves the loopback mix forward in time. The tests use consecutive calls to
        // step past the end of a sound.
        EXPECT_EQ(SoundSystemRender(system, mix.data(), frames), SoundOk);
        Energy energy;
        for (int f = 0; f < frames; ++f) {
            energy.left += double(mix[2 * f]) * mix[2 * f];
            energy.right += double(mix[2 * f + 1]) * mix[2 * f + 1];
        }
        return energy;
    }

    // Starts false, so a failed query reads as "not playing".
    bool Playing(ChannelHandle* channel) {
        bool playing = false;
        EXPECT_EQ(ChannelIsPlaying(channel, &playing), SoundOk);
        return playing;
    }

    ScratchFolder scratch;
    SoundSystemHandle* system = nullptr;
    std::string tone, shortTone, opposed;
};

TEST_F(SoundLayer, LoadKeepsStereoFor2DAndMixesItToMonoFor3D) {
    SoundHandle* flat = Load(opposed, SoundModeDefault);
    SoundHandle* placed = Load(opposed, SoundMode3D);
    int channels = 0, frames = 0, rate = 0;
    ASSERT_EQ(SoundGetInfo(flat, &channels, &frames, &rate), SoundOk);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(frames, FileRate / 5);
    EXPECT_EQ(rate, FileRate);
    // The rate out-parameter may be null.
    ASSERT_EQ(SoundGetInfo(placed, &channels, &frames, nullptr), SoundOk);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(frames, FileRate / 5);

    // Left and right are opposite: their average is silence, while the 2D
    // sound keeps both.
    ChannelHandle* channel = nullptr;
    // A channel index of -1 asks for no particular channel. SoundSystemLife shows that named
    // indices must be below the channel count.
    ASSERT_EQ(SoundPlay(system, -1, placed, false, &channel), SoundOk);
    const SoundVector ahead{0, 0, 2};
    ChannelSet3DAttributes(channel, &ahead, nullptr);
    // The 3D sound was downmixed from the opposed stereo file, so its samples are zero. The
    // threshold of 1e-6 only allows for rounding.
    EXPECT_LT(Render(100).Total(), 1e-6);
    // Stopped so that only the 2D sound is heard in the next render.
    ChannelStop(channel);
    ASSERT_EQ(SoundPlay(system, -1, flat, false, &channel), SoundOk);
    EXPECT_GT(Render(100).Total(), 1.0);
}

TEST_F(SoundLayer, LoadFailuresNameTheirCause) {
    const std::string text = (scratch.Path() / "notes.wav").string();
    FILE* file = fopen(text.c_str(), "w");
    fputs("this is not a sound\n", file);
    fclose(file);
    // A valid WAV header with zero frames counts as a format error, just like the text file.
    const std::string empty = scratch.WriteWav("empty.wav", 1, FileRate, {});
    const struct {
        std::string path;
        int expected;
    } cases[] = {
        {(scratch.Path() / "missing.wav").string(), SoundErrorFileNotFound},
        {scratch.Path().string() + "/no/such/folder/x.wav", SoundErrorFileNotFound},
        {text, SoundErrorFormat},
        {empty, SoundErrorFormat},
    };
    for (const auto& c : cases) {
        SoundHandle* sound = nullptr;
        EXPECT_EQ(SoundCreate(system, c.path.c_str(), SoundMode3D, &sound), c.expected) << c.path;
        // On failure the out-pointer must stay null.
        EXPECT_EQ(sound, nullptr);
    }
    EXPECT_STRNE(SoundErrorString(SoundErrorFileNotFound), SoundErrorString(SoundErrorFormat));
}

TEST_F(SoundLayer, PausedPlayHoldsTheSoundUntilUnpaused) {
    SoundHandle* sound = Load(tone, SoundModeDefault);
    ChannelHandle* channel = nullptr;
    ASSERT_EQ(SoundPlay(system, -1, sound, true, &channel), SoundOk);
    // Held far longer than the sound lasts: still waiting, nothing heard.
    EXPECT_EQ(Render(400).Total(), 0.0);
    EXPECT_TRUE(Playing(channel));
    bool paused = false;
    EXPECT_EQ(ChannelGetPaused(channel, &paused), SoundOk);
    EXPECT_TRUE(paused);

    ASSERT_EQ(ChannelSetPaused(channel, false), SoundOk);
    // Energy right after unpausing shows that the paused time did not use up the tone.
    EXPECT_GT(Render(100).Total(), 1.0);
    EXPECT_TRUE(Playing(channel));
    EXPECT_EQ(ChannelGetPaused(channel, &paused), SoundOk);
    EXPECT_FALSE(paused);
}

TEST_F(SoundLayer, ChannelEndIsSeenAndVolumeScalesTheMix) {
    SoundHandle* sound = Load(tone, SoundModeDefault);
    ChannelHandle* loud = nullptr;
    ASSERT_EQ(SoundPlay(system, -1, sound, false, &loud), SoundOk);
    const double full = Render(100).Total();
    EXPECT_TRUE(Playing(loud));
    // 100 + 150 = 250 ms, which is past the 200 ms tone.
    Render(150);  // past the end of the 200 ms tone
    EXPECT_FALSE(Playing(loud));

    ChannelHandle* quiet = nullptr;
    ASSERT_EQ(SoundPlay(system, -1, sound, false, &quiet), SoundOk);
    ASSERT_EQ(ChannelSetVolume(quiet, 0.1f), SoundOk);
    float volume = 0;
    EXPECT_EQ(ChannelGetVolume(quiet, &volume), SoundOk);
    EXPECT_FLOAT_EQ(volume, 0.1f);
    // Energy goes with the square of the gain.
    EXPECT_NEAR(Render(100).Total() / full, 0.01, 0.003);
}

TEST_F(SoundLayer, PositionsAre2DRefusedAnd3DReadBack) {
    ChannelHandle* flat = nullptr;
    ChannelHandle* placed = nullptr;
    ASSERT_EQ(SoundPlay(system, -1, Load(tone, SoundModeDefault), false, &flat), SoundOk);
    ASSERT_EQ(SoundPlay(system, -1, Load(tone, SoundMode3D), false, &placed), SoundOk);
    const SoundVector where{1.5f, -2.0f, 7.25f};
    EXPECT_EQ(ChannelSet3DAttributes(flat, &where, nullptr), SoundErrorNot3D);
    EXPECT_EQ(ChannelSet3DAttributes(placed, &where, nullptr), SoundOk);
    SoundVector back{};
    ASSERT_EQ(ChannelGet3DAttributes(placed, &back), SoundOk);
    // 1.5, -2 and 7.25 are exact in binary floating point, so exact equality is fair.
    EXPECT_EQ(back.x, 1.5f);
    EXPECT_EQ(back.y, -2.0f);
    EXPECT_EQ(back.z, 7.25f);
}

// Left-handed axes: x right, y up, z forward. The listener at the origin with
// up (0, 1, 0) faces forward; which ear hears the sound louder?
TEST_F(SoundLayer, PositionedSoundIsHeardOnTheRightSide) {
    SoundHandle* sound = Load(tone, SoundMode3D);
    const struct {
        const char* name;
        SoundVector forward, source;
        bool leftLouder;
    } cases[] = {
        {"facing z, sound at -x", {0, 0, 1}, {-5, 0, 0}, true},
        {"facing z, sound at +x", {0, 0, 1}, {5, 0, 0}, false},
        // Turned a quarter to the left: what was ahead is now on the right.
        {"facing -x, sound at +z", {-1, 0, 0}, {0, 0, 5}, false},
        {"facing -x, sound at -z", {-1, 0, 0}, {0, 0, -5}, true},
    };
    const SoundVector origin{0, 0, 0}, up{0, 1, 0};
    for (const auto& c : cases) {
        ASSERT_EQ(SoundSystemSetListener(system, 0, &origin, nullptr, &c.forward, &up), SoundOk);
        ChannelHandle* channel = nullptr;
        // Started paused, so the position is set before any sample is mixed. It is unpaused two
        // lines below.
        ASSERT_EQ(SoundPlay(system, -1, sound, true, &channel), SoundOk);
        ChannelSet3DAttributes(channel, &c.source, nullptr);
        ChannelSetPaused(channel, false);
        const Energy energy = Render(100);
        ChannelStop(channel);
        // Requiring more than twice the other ear keeps a slight pan from passing.
        if (c.leftLouder)
            EXPECT_GT(energy.left, 2 * energy.right) << c.name;
        else
            EXPECT_GT(energy.right, 2 * energy.left) << c.name;
    }
}

TEST_F(SoundLayer, DistanceAttenuatesInversely) {
    SoundHandle* sound = Load(tone, SoundMode3D);
    // Every call plays the tone from its start and stops it afterwards, so the energies compare
    // the same samples.
    const auto heardAt = [&](float distance) {
        ChannelHandle* channel = nullptr;
        EXPECT_EQ(SoundPlay(system, -1, sound, false, &channel), SoundOk);
        const SoundVector ahead{0, 0, distance};
        ChannelSet3DAttributes(channel, &ahead, nullptr);
        const double energy = Render(100).Total();
        ChannelStop(channel);
        return energy;
    };
    // Gain 1/d beyond the reference distance 1, so energy 1/d^2; no louder inside it.
    EXPECT_NEAR(heardAt(4) / heardAt(1), 1.0 / 16, 0.005);
    // At 0.5, inside the reference distance, the sound must be no louder than at 1.
    EXPECT_NEAR(heardAt(0.5f) / heardAt(1), 1.0, 0.02);
}

// With a single channel, every play has to take channel 0.
class OneChannelLayer : public SoundLayer {
protected:
    int Channels() const override { return 1; }
};

TEST_F(OneChannelLayer, OldHandleIsInvalidOnceItsChannelIsTakenAgain) {
    SoundHandle* sound = Load(shortTone, SoundModeDefault);
    ChannelHandle* first = nullptr;
    ASSERT_EQ(SoundPlay(system, -1, sound, false, &first), SoundOk);
    // The 50 ms tone ends within this render, but its channel is not reused until the next play.
    Render(100);
    EXPECT_FALSE(Playing(first));  // ended, not yet reused

    ChannelHandle* second = nullptr;
    ASSERT_EQ(SoundPlay(system, -1, sound, false, &second), SoundOk);
    // The channel is the same, but the new play gets a new handle, and the old handle stops
    // working.
    EXPECT_NE(first, second);
    bool playing = true;
    EXPECT_EQ(ChannelIsPlaying(first, &playing), SoundErrorInvalidHandle);
    EXPECT_EQ(ChannelSetVolume(first, 0.5f), SoundErrorInvalidHandle);
    EXPECT_TRUE(Playing(second));
    ChannelHandle* current = nullptr;
    EXPECT_EQ(SoundSystemGetChannel(system, 0, &current), SoundOk);
    EXPECT_EQ(current, second);

    // With every channel busy, a new sound takes one over rather than failing.
    ChannelHandle* third = nullptr;
    // The second sound is still playing, yet the new play takes its channel instead of failing.
    ASSERT_EQ(SoundPlay(system, -1, sound, false, &third), SoundOk);
    EXPECT_EQ(ChannelIsPlaying(second, &playing), SoundErrorInvalidHandle);
    EXPECT_TRUE(Playing(third));

    // A null handle is reported as invalid, the same as a stale one.
    EXPECT_EQ(ChannelIsPlaying(nullptr, &playing), SoundErrorInvalidHandle);
}

TEST(SoundSystemLife, CallsOutOfOrderAreRefused) {
    SoundSystemHandle* system = nullptr;
    ASSERT_EQ(SoundSystemCreate(&system), SoundOk);
    SoundHandle* sound = nullptr;
    // The same error code covers "not yet initialised" here and "already initialised" on the
    // second Init below.
    EXPECT_EQ(SoundCreate(system, "data/sounds/hit.wav", SoundModeDefault, &sound), SoundErrorInitialised);
    EXPECT_EQ(SoundSystemInit(system, 0, SoundInitLoopback), SoundErrorInvalidParameter);
    ASSERT_EQ(SoundSystemInit(system, 4, SoundInitLoopback), SoundOk);
    EXPECT_EQ(SoundSystemInit(system, 4, SoundInitLoopback), SoundErrorInitialised);
    // The path is relative, so this passes only when the working directory contains
    // data/sounds/hit.wav.
    ASSERT_EQ(SoundCreate(system, "data/sounds/hit.wav", SoundModeDefault, &sound), SoundOk);
    ChannelHandle* channel = nullptr;
    // With 4 channels, index 4 is out of range and index 3 is the last valid one.
    EXPECT_EQ(SoundPlay(system, 4, sound, false, &channel), SoundErrorInvalidParameter);
    ASSERT_EQ(SoundPlay(system, 3, sound, false, &channel), SoundOk);
    EXPECT_EQ(SoundSystemRelease(system), SoundOk);
    // The handle outlives its system without pointing into freed memory.
    bool playing = true;
    EXPECT_EQ(ChannelIsPlaying(channel, &playing), SoundErrorInvalidHandle);
}

}  // namespace
