// The mouse cursor the game reads and puts back: a point in desktop pixels
// moved by the motion the terminal reports. Reports are absolute positions in
// cells (or pixels once the terminal sends those); only the difference between
// two successive reports moves the cursor, so the game's put-back every frame
// turns motion into a per-frame step.
#pragma once

class VirtualMouse {
public:
    // Desktop pixels per cell where the terminal does not give its pixel size.
    static constexpr int CellPixelWidth = 8;
    static constexpr int CellPixelHeight = 16;

    // A reported pointer position, within a desktop of width x height pixels.
    void Report(int x, int y, int width, int height);
    // The next report only sets the reference (focus changes, unit changes).
    void Forget() { haveReport_ = false; }
    void SetPixelReports() {
        pixels_ = true;
        Forget();
    }
    bool PixelReports() const { return pixels_; }
    void Set(int x, int y) {
        x_ = x;
        y_ = y;
        placed_ = true;
    }
    // Until something places it, the cursor rests at the desktop's centre, so
    // the first read is no motion at all.
    bool Placed() const { return placed_; }
    int X() const { return x_; }
    int Y() const { return y_; }

private:
    bool pixels_ = false;
    bool haveReport_ = false;
    int reportX_ = 0, reportY_ = 0;
    int x_ = 0, y_ = 0;
    bool placed_ = false;
};
