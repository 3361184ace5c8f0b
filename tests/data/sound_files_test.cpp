// The sound bank and the music as the game will load them: generated once into
// a scratch folder and read back through libsndfile.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

#include "tools/sound/sounds.h"

namespace {

namespace fs = std::filesystem;

// Result of Load. When libsndfile cannot open the file, opened stays false and every other field
// is empty, so tests assert opened before reading the rest.
struct Audio {
    bool opened = false;
    int format = 0, channels = 0, rate = 0;
    std::vector<short> samples;  // interleaved
    // Interleaved samples divided by channels give frames, and frames divided by rate give
    // seconds: 44100 stereo samples at 22050 Hz is 1.0 s. Zero channels, as after a failed open,
    // returns 0 instead of dividing by zero.
    double Seconds() const { return channels ? double(samples.size()) / channels / rate : 0.0; }
};

Audio Load(const fs::path& path) {
    Audio audio;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return audio;
    audio.opened = true;
    audio.format = info.format;
    audio.channels = info.channels;
    audio.rate = info.samplerate;
    // Sized for the frame count the header reports, then cut to the frames actually read, so a
    // short read adds no trailing zeros to the length or level; a negative count counts as nothing
    // read.
    audio.samples.resize(size_t(info.frames) * info.channels);
    const sf_count_t got = sf_readf_short(file, audio.samples.data(), info.frames);
    audio.samples.resize(size_t(std::max<sf_count_t>(got, 0)) * info.channels);
    sf_close(file);
    return audio;
}

// Decibels against 16-bit full scale: 32768 is 0 dB and 16384 about -6 dB. The 1e-9 floor keeps
// silence from taking the log of zero.
double Db(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9) / 32768.0); }

// RMS of samples [from, to) in dB full scale, with interleaved channels pooled. The divisor is at
// least 1, so an empty range gives the Db floor rather than NaN.
double RmsDb(const std::vector<short>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return Db(std::sqrt(sum / double(std::max<size_t>(to - from, 1))));
}

// The whole file as bytes, for exact comparison; a file that cannot be opened reads as empty.
std::vector<char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pictures for review go beside the data, so the data folder holds only what
// the game loads.
fs::path PreviewsOf(const fs::path& dir) { return dir.string() + "-previews"; }

void GenerateInto(const fs::path& dir) {
    const GeneratorContext context{dir.string(), PreviewsOf(dir).string()};
    GenerateSounds(context);
    GenerateMusic(context);
}

// remove_all on a missing path is not an error, so this also runs before a first generation.
void RemoveGenerated(const fs::path& dir) {
    fs::remove_all(dir);
    fs::remove_all(PreviewsOf(dir));
}

// Named by process id, so simultaneous runs do not share files; leftovers from an earlier process
// with the same id are deleted first.
fs::path ScratchFolder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    RemoveGenerated(dir);
    return dir;
}

class SoundFiles : public testing::Test {
protected:
    // Generated once per suite; every test reads this folder, and the repeat test compares a
    // second run against it.
    static void SetUpTestSuite() {
        folder = ScratchFolder("gloomwake-sounds");
        GenerateInto(folder);
    }
    static void TearDownTestSuite() { RemoveGenerated(folder); }
    static fs::path folder;
};
fs::path SoundFiles::folder;

struct Expected {
    std::string name;
    int channels;  // 0: mono or stereo
    double minSeconds, maxSeconds;
};

std::vector<Expected> ExpectedSounds() {
    std::vector<Expected> list = {
        {"intro.wav", 0, 2.0, 4.0},       {"boom.wav", 1, 1.0, 4.0},  {"hit.wav", 0, 0.2, 1.5},
        {"no_monsters.wav", 0, 1.0, 6.0}, {"splat.wav", 1, 0.2, 1.5},
    };
    // Numbered families run from 0 to count - 1: with a count of 3, kto_iz_nas_0.wav to
    // kto_iz_nas_2.wav.
    for (int i = 0; i < TauntCount; ++i) list.push_back({"kto_iz_nas_" + std::to_string(i) + ".wav", 0, 0.5, 3.0});
    for (int i = 0; i < GrowlCount; ++i) list.push_back({"z00" + std::to_string(i) + ".wav", 1, 0.4, 3.0});
    return list;
}

TEST_F(SoundFiles, EverySoundLoadsWithItsShapeAndALevelThatNeitherClipsNorFades) {
    for (const auto& e : ExpectedSounds()) {
        SCOPED_TRACE(e.name);
        const Audio a = Load(folder / "sounds" / e.name);
        ASSERT_TRUE(a.opened);
        // Exactly 16-bit PCM WAV, not just any WAV.
        EXPECT_EQ(a.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        if (e.channels) EXPECT_EQ(a.channels, e.channels);
        else EXPECT_TRUE(a.channels == 1 || a.channels == 2);
        EXPECT_GE(a.Seconds(), e.minSeconds);
        EXPECT_LE(a.Seconds(), e.maxSeconds);
        int peak = 0;
        size_t atFullScale = 0;
        for (short s : a.samples) {
            peak = std::max(peak, std::abs(int(s)));
            // Counts samples at +32767 or -32767 and beyond, -32768 included; none is allowed.
            if (s >= 32767 || s <= -32767) ++atFullScale;
        }
        EXPECT_EQ(atFullScale, 0u);
        // Peak between -4 and -0.5 dBFS, about 20700 to 30900 in sample terms.
        EXPECT_LT(Db(peak), -0.5);
        EXPECT_GT(Db(peak), -4.0);
        // An overall RMS above -35 dB rules out files that are mostly silence.
        EXPECT_GT(RmsDb(a.samples, 0, a.samples.size()), -35.0);
        // Sounds end in silence rather than on a click.
        const size_t last = a.samples.size() - a.channels;
        // Each channel of the last frame stays under 300, about -41 dBFS.
        for (int c = 0; c < a.channels; ++c) EXPECT_LT(std::abs(int(a.samples[last + c])), 300);
    }
}

TEST_F(SoundFiles, NumberedSoundsAreEachTheirOwn) {
    for (const char* family : {"kto_iz_nas_", "z00"}) {
        const int count = std::string(family) == "z00" ? GrowlCount : TauntCount;
        std::vector<std::vector<char>> seen;
        for (int i = 0; i < count; ++i) {
            const auto bytes = Bytes(folder / "sounds" / (family + std::to_string(i) + ".wav"));
            // Each file is compared with every earlier one in its family, so any identical pair
            // fails and names both indices.
            for (size_t j = 0; j < seen.size(); ++j) EXPECT_NE(bytes, seen[j]) << family << j << " and " << i;
            seen.push_back(bytes);
        }
    }
}

TEST_F(SoundFiles, MusicIsAQuietMinuteThatLoopsWithoutAJump) {
    const Audio a = Load(folder / "music" / "music.mp3");
    ASSERT_TRUE(a.opened);
    // The mask drops the subtype bits, so only the major format is compared.
    EXPECT_EQ(a.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG);
    EXPECT_GT(a.Seconds(), 60.0);
    int peak = 0;
    for (short s : a.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LT(Db(peak), -1.0);
    const double rms = RmsDb(a.samples, 0, a.samples.size());
    EXPECT_LT(rms, -12.0);
    EXPECT_GT(rms, -30.0);
    // The end runs into the start: both edges quiet, or at the same level.
    const size_t edge = size_t(a.rate * 0.05) * a.channels;
    const double head = RmsDb(a.samples, 0, edge);
    const double tail = RmsDb(a.samples, a.samples.size() - edge, a.samples.size());
    EXPECT_TRUE((head < -30.0 && tail < -30.0) || std::fabs(head - tail) < 3.0) << head << " vs " << tail;
}

TEST_F(SoundFiles, GeneratingAgainWritesTheSameBytes) {
    const fs::path again = ScratchFolder("gloomwake-sounds-again");
    GenerateInto(again);
    size_t compared = 0;
    // Previews sit in a sibling folder and are not walked; each data file must match byte for byte
    // at the same relative path in the second run.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), folder);
        SCOPED_TRACE(relative.string());
        EXPECT_EQ(Bytes(entry.path()), Bytes(again / relative));
        ++compared;
    }
    // Every expected sound plus the single music file.
    EXPECT_EQ(compared, ExpectedSounds().size() + 1);
    RemoveGenerated(again);
}

}  // namespace
