// The 16 console colours and how a terminal shows a cell.
//
// One definition shared by the terminal writer (truecolor output) and by the
// data generator that builds data/color.obu: the table is only as good as its
// agreement with what the terminal draws, so the mixing model lives here too.
#pragma once
#include <cstdint>

struct PaletteColour {
    uint8_t red, green, blue;
};

// Indexed by the 4-bit attribute value (blue 1, green 2, red 4, intensity 8).
constexpr PaletteColour ConsolePalette[16] = {
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
    {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {192, 192, 192},
    {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
};

// The glyphs a colour cell may use, as code page 437 bytes, with the share of
// the cell the foreground covers. A shade glyph is seen as the foreground
// blended over the background in gamma-encoded RGB (VTE, Alacritty, WezTerm).
struct ShadeGlyph {
    uint8_t character;
    float coverage;
};
constexpr ShadeGlyph ShadeGlyphs[5] = {
    {0x20, 0.0f}, {0xB0, 0.25f}, {0xB1, 0.5f}, {0xB2, 0.75f}, {0xDB, 1.0f},
};

// The colour a terminal shows for a shade glyph, per channel.
inline float MixShade(float foreground, float background, float coverage) {
    return foreground * coverage + background * (1.0f - coverage);
}
