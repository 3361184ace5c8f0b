/*
 * Converts sRGB colours to CIELAB and measures the CIEDE2000 difference between two Lab values,
 * along with a cheaper value that never exceeds it. SrgbToLab linearises each channel, maps it to
 * XYZ and applies the Lab curve relative to the white formed by the matrix rows. Ciede2000 and
 * Ciede2000LowerBound share PrimeChroma for the a-axis stretch and LightnessWeight for SL. The
 * bound therefore uses the same lightness and chroma terms as the exact value, while it avoids hue
 * angles and trigonometry.
 */
#include "tools/colour/ciede2000.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Degree = Pi / 180.0;

// Inverse sRGB transfer curve on a 0..1 scale: a straight line near black and a 2.4 power above
// it.
double Linear(double channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Lab companding: a cube root above Epsilon and a linear segment below it, so the curve stays
// continuous for small t.
double LabF(double t) {
    constexpr double Epsilon = 216.0 / 24389.0;  // (6/29)^3
    constexpr double Kappa = 24389.0 / 27.0;
    return t > Epsilon ? std::cbrt(t) : (Kappa * t + 16.0) / 116.0;
}

double Pow7(double x) {
    const double x2 = x * x;
    const double x3 = x2 * x;
    return x3 * x3 * x;
}

// 25^7, the constant shared by the chroma factors G and RC.
constexpr double Pow25To7 = 6103515625.0;

// SL equals 1 at L = 50 and grows toward both ends, e.g. L = 0 gives d = 2500 and 1 + 37.5 /
// sqrt(2520), about 1.75.
double LightnessWeight(double meanL) {
    const double d = (meanL - 50.0) * (meanL - 50.0);
    return 1.0 + 0.015 * d / std::sqrt(20.0 + d);
}

// a' and C' of both colours: the chroma-dependent stretch of the a axis.
struct PrimedChroma {
    double a1, a2, cp1, cp2;
};

PrimedChroma PrimeChroma(const Lab& first, const Lab& second) {
    const double c1 = std::sqrt(first.a * first.a + first.b * first.b);
    const double c2 = std::sqrt(second.a * second.a + second.b * second.b);
    const double meanC7 = Pow7((c1 + c2) / 2.0);
    // G is 0.5 when the mean chroma is 0, so a is stretched by 1.5, and it falls toward 0 as
    // chroma grows well past 25.
    const double g = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + Pow25To7)));
    const double a1 = (1.0 + g) * first.a, a2 = (1.0 + g) * second.a;
    const double cp1 = std::sqrt(a1 * a1 + first.b * first.b);
    const double cp2 = std::sqrt(a2 * a2 + second.b * second.b);
    return {a1, a2, cp1, cp2};
}

}  // namespace

Lab SrgbToLab(double red, double green, double blue) {
    const double r = Linear(red), g = Linear(green), b = Linear(blue);
    // sRGB primaries; the white point is the sum of each row, so that every
    // grey comes out with a = b = 0 exactly as the eye sees it.
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    constexpr double Xn = 0.4124564 + 0.3575761 + 0.1804375;
    constexpr double Yn = 0.2126729 + 0.7151522 + 0.0721750;
    constexpr double Zn = 0.0193339 + 0.1191920 + 0.9503041;
    const double fx = LabF(x / Xn), fy = LabF(y / Yn), fz = LabF(z / Zn);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double Ciede2000(const Lab& first, const Lab& second) {
    const PrimedChroma primed = PrimeChroma(first, second);
    const double a1 = primed.a1, a2 = primed.a2, cp1 = primed.cp1, cp2 = primed.cp2;
    // Hue in degrees in [0, 360); a colour with a' = b = 0 has no hue and is given 0.
    auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        const double h = std::atan2(b, a) / Degree;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(first.b, a1), h2 = hue(second.b, a2);

    const double dL = second.L - first.L;
    const double dC = cp2 - cp1;
    const double chromaProduct = cp1 * cp2;
    double dh = 0.0;
    // When either chroma is zero the hue difference stays 0; otherwise it is wrapped to [-180,
    // 180], e.g. h1 = 350 and h2 = 10 give -340, then +20.
    if (chromaProduct != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0) dh -= 360.0;
        else if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(chromaProduct) * std::sin(dh / 2.0 * Degree);

    const double meanL = (first.L + second.L) / 2.0;
    const double meanCp = (cp1 + cp2) / 2.0;
    // If either chroma is zero the mean hue is the plain sum; otherwise it is the mean around the
    // shorter arc, e.g. 350 and 10 differ by 340 and sum to 360, so (360 - 360) / 2 = 0.
    double meanH = h1 + h2;
    if (chromaProduct != 0.0) {
        if (std::fabs(h1 - h2) <= 180.0) meanH = (h1 + h2) / 2.0;
        else if (h1 + h2 < 360.0) meanH = (h1 + h2 + 360.0) / 2.0;
        else meanH = (h1 + h2 - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos((meanH - 30.0) * Degree) + 0.24 * std::cos(2.0 * meanH * Degree) +
                     0.32 * std::cos((3.0 * meanH + 6.0) * Degree) - 0.20 * std::cos((4.0 * meanH - 63.0) * Degree);
    const double hueOffset = (meanH - 275.0) / 25.0;
    // dTheta peaks at 30 degrees when the mean hue is 275 and fades away from it; RC below scales
    // the rotation term by chroma.
    const double dTheta = 30.0 * std::exp(-hueOffset * hueOffset);
    const double meanCp7 = Pow7(meanCp);
    const double rc = 2.0 * std::sqrt(meanCp7 / (meanCp7 + Pow25To7));
    const double sl = LightnessWeight(meanL);
    const double sc = 1.0 + 0.045 * meanCp;
    const double sh = 1.0 + 0.015 * meanCp * t;
    const double rt = -std::sin(2.0 * dTheta * Degree) * rc;

    const double l = dL / sl, c = dC / sc, h = dH / sh;
    // Lightness, chroma and hue differences divided by their weights, with the rotation term
    // coupling chroma and hue.
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double Ciede2000LowerBound(const Lab& first, const Lab& second) {
    const PrimedChroma primed = PrimeChroma(first, second);
    const double a1 = primed.a1, a2 = primed.a2, cp1 = primed.cp1, cp2 = primed.cp2;
    const double meanCp = (cp1 + cp2) / 2.0;
    const double meanCp7 = Pow7(meanCp);

    // The lightness term matches Ciede2000 exactly.
    const double l = (second.L - first.L) / LightnessWeight((first.L + second.L) / 2.0);
    // The absolute value lets the cross term below take its worst sign whichever chroma is larger.
    const double c = std::fabs(cp2 - cp1) / (1.0 + 0.045 * meanCp);
    // dH'^2 = 2 C'1 C'2 (1 - cos dh'), and cos dh' is the normalised dot product.
    const double chord = std::max(0.0, 2.0 * (cp1 * cp2 - a1 * a2 - first.b * second.b));
    // T is at most 1 + 0.17 + 0.24 + 0.32 + 0.20.
    const double h = std::sqrt(chord) / (1.0 + 0.015 * meanCp * 1.93);
    // Dividing the chord by the largest SH keeps h no larger than the exact hue term; r is the
    // largest size RT can have.
    const double r = 0.8660254038 * 2.0 * std::sqrt(meanCp7 / (meanCp7 + Pow25To7));
    // The least of c^2 + x^2 - r c x over x >= h.
    const double rest = r * c / 2.0 < h ? c * c + h * h - r * c * h : c * c * (1.0 - r * r / 4.0);
    // The vertex of c^2 + x^2 - r c x lies at x = r c / 2; past it the least is at x = h,
    // otherwise at the vertex. The result is clamped at 0 so rounding cannot pass a negative to
    // sqrt.
    return std::sqrt(l * l + std::max(0.0, rest));
}
