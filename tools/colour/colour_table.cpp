#include "tools/colour/colour_table.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "console/palette.h"
#include "tools/canvas.h"
#include "tools/generator.h"

namespace {

constexpr int Colours = 1 << 18;

struct Candidate {
    ConsoleCell cell;
    float red, green, blue;  // the mix the terminal shows
    Lab lab;
};

ConsoleCell MakeCell(int glyph, int foreground, int background) {
    return {ShadeGlyphs[glyph].character, 0, uint16_t(foreground | background << 4)};
}

// Every distinct look a cell can have, in a fixed order that also settles
// ties: plain backgrounds first, then half shades, then quarter shades.
// A space and a full block both show one colour, and a three-quarter shade of
// a over b is the quarter shade of b over a, so neither is listed; a half
// shade is listed once per unordered pair.
std::vector<Candidate> Candidates() {
    std::vector<Candidate> list;
    auto add = [&](int glyph, int foreground, int background) {
        const float coverage = ShadeGlyphs[glyph].coverage;
        const PaletteColour& f = ConsolePalette[foreground];
        const PaletteColour& b = ConsolePalette[background];
        Candidate c{MakeCell(glyph, foreground, background), MixShade(f.red, b.red, coverage),
                    MixShade(f.green, b.green, coverage), MixShade(f.blue, b.blue, coverage), {}};
        for (const Candidate& known : list)
            if (known.red == c.red && known.green == c.green && known.blue == c.blue) return;
        c.lab = SrgbToLab(c.red, c.green, c.blue);
        list.push_back(c);
    };
    for (int background = 0; background < 16; ++background) add(0, 0, background);
    for (int a = 0; a < 16; ++a)
        for (int b = a + 1; b < 16; ++b) add(2, a, b);
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b)
            if (a != b) add(1, a, b);
    return list;
}

// The largest lightness weight SL can take (at L' = 0 or 100), rounded up.
constexpr double MaxLightnessWeight = 1.75;
// Rounding allowance of the bounds, far above their actual error.
constexpr double BoundSlack = 1e-9;

}  // namespace

double ChannelOfComponent(int component) { return component * 4 + 1.5; }

Lab LabOfColourIndex(int index) {
    return SrgbToLab(ChannelOfComponent(index >> 12 & 63), ChannelOfComponent(index >> 6 & 63),
                     ChannelOfComponent(index & 63));
}

Lab LabOfCell(ConsoleCell cell) {
    float coverage = 0;
    for (const ShadeGlyph& glyph : ShadeGlyphs)
        if (glyph.character == cell.character) coverage = glyph.coverage;
    const PaletteColour& f = ConsolePalette[cell.attributes & 15];
    const PaletteColour& b = ConsolePalette[cell.attributes >> 4 & 15];
    return SrgbToLab(MixShade(f.red, b.red, coverage), MixShade(f.green, b.green, coverage),
                     MixShade(f.blue, b.blue, coverage));
}

ColourTableBuild BuildColourTable() {
    std::vector<Candidate> candidates = Candidates();
    // Searched outward from the colour's lightness: beyond MaxLightnessWeight
    // times the best difference so far the lightness term alone is too large,
    // and within it a candidate whose lower bound exceeds the best is skipped.
    // Both cuts only drop candidates that cannot win, ties included, so the
    // result is that of trying every candidate.
    std::vector<int> byLightness(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) byLightness[i] = int(i);
    std::stable_sort(byLightness.begin(), byLightness.end(),
                     [&](int x, int y) { return candidates[x].lab.L < candidates[y].lab.L; });
    std::vector<double> sortedL(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) sortedL[i] = candidates[byLightness[i]].lab.L;

    ColourTableBuild build;
    build.cells.resize(Colours);
    build.difference.resize(Colours);
    int previous = 0;
    for (int index = 0; index < Colours; ++index) {
        const Lab colour = LabOfColourIndex(index);
        // The previous colour's choice is usually close and gives a tight start.
        int best = previous;
        double bestDifference = Ciede2000(colour, candidates[best].lab);
        auto consider = [&](int k) {
            if (Ciede2000LowerBound(colour, candidates[k].lab) > bestDifference + BoundSlack) return;
            const double d = Ciede2000(colour, candidates[k].lab);
            if (d < bestDifference || (d == bestDifference && k < best)) {
                bestDifference = d;
                best = k;
            }
        };
        const int n = int(candidates.size());
        int up = int(std::lower_bound(sortedL.begin(), sortedL.end(), colour.L) - sortedL.begin());
        int down = up - 1;
        bool upOpen = true, downOpen = true;
        while (upOpen || downOpen) {
            const double reach = (bestDifference + BoundSlack) * MaxLightnessWeight;
            if (upOpen) {
                if (up < n && sortedL[up] - colour.L <= reach) consider(byLightness[up++]);
                else upOpen = false;
            }
            if (downOpen) {
                if (down >= 0 && colour.L - sortedL[down] <= reach) consider(byLightness[down--]);
                else downOpen = false;
            }
        }
        previous = best;
        build.cells[index] = candidates[best].cell;
        build.difference[index] = bestDifference;
    }
    // Black doubles as the screen's clear cell: a space on black, whatever wins.
    build.cells[0] = MakeCell(0, 0, 0);
    build.difference[0] = Ciede2000(LabOfColourIndex(0), LabOfCell(build.cells[0]));

    double sum = 0;
    for (double d : build.difference) sum += d;
    build.mean = sum / Colours;
    std::vector<double> sorted = build.difference;
    const size_t rank = size_t(Colours) * 95 / 100;  // nearest rank: ceil(0.95 n) - 1
    std::nth_element(sorted.begin(), sorted.begin() + rank, sorted.end());
    build.p95 = sorted[rank];
    build.max = *std::max_element(sorted.begin(), sorted.end());
    return build;
}

namespace {

// colour_table.png: the 64 blue slices of the colour cube as an 8 x 8 grid of
// 64 x 64 squares (red down, green across), the wanted colours on the left
// and the colours the chosen cells show on the right.
void WritePreview(const std::string& path, const std::vector<ConsoleCell>& cells) {
    Canvas canvas(1024, 512);
    auto byte = [](double v) { return uint8_t(std::min(255.0, v + 0.5)); };
    for (int index = 0; index < Colours; ++index) {
        const int red = index >> 12 & 63, green = index >> 6 & 63, blue = index & 63;
        const int x = blue % 8 * 64 + green, y = blue / 8 * 64 + red;
        canvas.at(x, y) = {byte(ChannelOfComponent(red)), byte(ChannelOfComponent(green)),
                           byte(ChannelOfComponent(blue))};
        const ConsoleCell cell = cells[index];
        float coverage = 0;
        for (const ShadeGlyph& glyph : ShadeGlyphs)
            if (glyph.character == cell.character) coverage = glyph.coverage;
        const PaletteColour& f = ConsolePalette[cell.attributes & 15];
        const PaletteColour& b = ConsolePalette[cell.attributes >> 4 & 15];
        canvas.at(512 + x, y) = {byte(MixShade(f.red, b.red, coverage)), byte(MixShade(f.green, b.green, coverage)),
                                 byte(MixShade(f.blue, b.blue, coverage))};
    }
    WritePng(path, canvas);
}

}  // namespace

void GenerateColorTable(const GeneratorContext& context) {
    const ColourTableBuild build = BuildColourTable();
    const std::string path = context.dataDir + "/color.obu";
    std::ofstream out(path, std::ios::binary);
    for (const ConsoleCell& cell : build.cells) {
        const uint8_t bytes[4] = {cell.character, cell.characterHigh, uint8_t(cell.attributes),
                                  uint8_t(cell.attributes >> 8)};
        out.write(reinterpret_cast<const char*>(bytes), 4);
    }
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
    WritePreview(context.previewDir + "/colour_table.png", build.cells);
    std::printf("colour table: dE2000 mean %.2f p95 %.2f max %.1f\n", build.mean, build.p95, build.max);
    std::fflush(stdout);
}
