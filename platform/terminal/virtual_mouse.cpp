/*
 * Report moves the cursor by the change since the previous report, scaled to desktop pixels and
 * clamped to the desktop: a move of 2 cells right adds 16 pixels.
 */
#include "platform/terminal/virtual_mouse.h"

#include <algorithm>

void VirtualMouse::Report(int x, int y, int width, int height) {
    if (!placed_) Set(width / 2, height / 2);
    if (haveReport_) {
        int scaleX = pixels_ ? 1 : CellPixelWidth;
        int scaleY = pixels_ ? 1 : CellPixelHeight;
        // Held inside the desktop, as a real cursor is.
        x_ = std::clamp(x_ + (x - reportX_) * scaleX, 0, std::max(width - 1, 0));
        y_ = std::clamp(y_ + (y - reportY_) * scaleY, 0, std::max(height - 1, 0));
    }
    haveReport_ = true;
    reportX_ = x;
    reportY_ = y;
}
