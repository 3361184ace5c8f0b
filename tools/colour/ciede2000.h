// CIELAB and the CIEDE2000 colour difference, in double precision.
#pragma once

struct Lab {
    double L, a, b;
};

// An sRGB colour with channels on the 0..255 scale (fractions allowed, since
// shade glyphs show blends) under the D65 white, as CIELAB.
Lab SrgbToLab(double red, double green, double blue);

// CIEDE2000 with the parametric factors kL = kC = kH = 1.
double Ciede2000(const Lab& first, const Lab& second);

// A lower bound of Ciede2000 that needs no hue angles, for pruning a search.
// It keeps the lightness term and the chroma difference exactly, bounds the
// hue difference through the chord between the two (a', b) points and the
// largest hue weight SH can take, and lets the rotation term take its worst
// sign and size (|RT| <= RC sin 60 deg). Beyond rounding (far below 1e-9) it
// never exceeds Ciede2000 of the same pair.
double Ciede2000LowerBound(const Lab& first, const Lab& second);
