// One-time start-up, after the configuration has been read.
#include <cstdio>
#include <cstdlib>

#include "console/color_table.h"
#include "console/screen.h"
#include "draw/image.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "sound/sound.h"

void StartUp() {
    Srand(TimeGetTime());
    // Checked before the console is touched, so the message stays readable.
    if (!LoadColorTable("data/color.obu")) std::exit(1);
    SwitchResolution(Settings.L_StartResolution_Width, Settings.L_StartResolution_Height);
    LoadAssets();
    InitSound();
}
