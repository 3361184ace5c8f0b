// The generator steps that write the sound bank and the music.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/sound/preview.h"
#include "tools/sound/sounds.h"

namespace {

double PeakDb(const Clip& clip) {
    double peak = 0.0;
    for (float s : clip.samples) peak = std::max(peak, double(std::fabs(s)));
    // A silent clip gives a peak of zero, so the result is minus infinity.
    return 20.0 * std::log10(peak);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

void GenerateSounds(const GeneratorContext& context) {
    const auto start = std::chrono::steady_clock::now();
    const std::string dir = context.dataDir + "/sounds/";
    size_t bytes = 0;
    int files = 0;
    auto write = [&](const std::string& name, const Clip& clip) {
        WriteWav(dir + name, clip);
        // Drops the four-character ".wav" that every name passed in ends with.
        WriteSpectrogram(context.previewDir + "/sounds/" + name.substr(0, name.size() - 4) + ".png", clip);
        // An estimate of the file size that counts two bytes a sample plus a 44-byte header.
        bytes += clip.samples.size() * 2 + 44;
        ++files;
    };
    write("intro.wav", MakeIntro());
    write("boom.wav", MakeBoom());
    write("hit.wav", MakeHit());
    for (int i = 0; i < TauntCount; ++i) write("kto_iz_nas_" + std::to_string(i) + ".wav", MakeTaunt(i));
    write("no_monsters.wav", MakeNoMonsters());
    write("splat.wav", MakeSplat());
    // Gives the names z000 to z006 for the seven growls.
    for (int i = 0; i < GrowlCount; ++i) write("z00" + std::to_string(i) + ".wav", MakeGrowl(i));
    std::printf("sounds: %d files, %.2f MB, %.2f s\n", files, bytes / 1048576.0, Seconds(start));
}

void GenerateMusic(const GeneratorContext& context) {
    const auto start = std::chrono::steady_clock::now();
    const Clip music = MakeMusic();
    // Taken before encoding, so the printed synthesis time leaves out the MP3 writing.
    const double made = Seconds(start);
    WriteMp3(context.dataDir + "/music/music.mp3", music, 0.6);  // about 64 kbit/s
    WriteSpectrogram(context.previewDir + "/sounds/music.png", music);
    double sum = 0.0;
    for (float s : music.samples) sum += double(s) * s;
    // The rms figure is 10 times the log of the mean square, which equals 20 times the log of the
    // rms.
    std::printf("music: %.1f s long, peak %.1f dBFS, rms %.1f dBFS, synthesis %.2f s, total %.2f s\n",
                double(music.Frames()) / music.rate, PeakDb(music),
                10.0 * std::log10(sum / double(music.samples.size())), made, Seconds(start));
}
