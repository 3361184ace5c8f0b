/*
 * Turns each creature builder into sprite files and previews. MonsterAnimation chooses a pose per
 * frame from the animation number, RenderPose builds a fresh Model and renders it, and Keyed
 * forces the key pixel. Walk animations advance pose.walk with the view turned by animation, and
 * the death animation slides the falling body towards a resting place measured in advance.
 * Remaining animations advance pose.strike facing front. The two generator steps write each frame
 * as BMP under the data folder, gather them for preview sheets and print a count and elapsed time.
 */
#include "tools/creatures/step.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "tools/creatures/creature.h"
#include "tools/creatures/frames.h"
#include "tools/creatures/hands.h"
#include "tools/creatures/preview.h"
#include "tools/creatures/render.h"

namespace creatures {

namespace {

// The final death frame's lowest opaque pixel is moved onto this row.
constexpr int GroundRow = 62;  // where a corpse comes to rest

// Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundToInt(double v) { return v < 0 ? -int(-v + 0.5) : int(v + 0.5); }

// The bottom-left pixel is the picture's colour key: keep it transparent.
Canvas Keyed(Canvas picture) {
    // Written last, so the pixel stays the key even if the body covers it.
    picture.at(0, picture.height - 1) = SpriteKey;
    return picture;
}

// `shift` moves the model across the picture, in pixels; `margin` widens
// the picture on every side (for measuring a pose that does not fit).
Canvas RenderPose(int set, const Pose& pose, double turn, double shiftX = 0, double shiftY = 0, int margin = 0) {
    Model model;
    CreatureKinds[set].build(pose, model);
    View view;
    view.turn = turn;
    // With margin m the picture grows by m on every side and the origin moves by m, so a padded
    // coordinate minus m matches the unpadded picture.
    view.width += 2 * margin;
    view.height += 2 * margin;
    view.originX += shiftX + margin;
    view.originY += shiftY + margin;
    return Render(model, view);
}

}  // namespace

std::string SpritePath(int set, int animation, int frame) {
    char name[64];
    // Numbers are shown from 1; snprintf cuts the name at 63 characters.
    std::snprintf(name, sizeof name, "mon_%d/monster_%d_%d.bmp", set + 1, animation + 1, frame + 1);
    return name;
}

std::vector<Canvas> MonsterAnimation(int set, int animation) {
    const int count = FrameCounts[set][animation];
    std::vector<Canvas> frames;
    if (animation < DeathAnimation) {
        for (int frame = 0; frame < count; ++frame) {
            Pose pose;
            // frame/count never reaches 1, so the last frame leads straight back into the first.
            pose.walk = double(frame) / count;
            // Each walk animation turns the model a further quarter of Pi, i.e. 45 degrees.
            frames.push_back(Keyed(RenderPose(set, pose, animation * Pi / 4)));
        }
    } else if (animation == DeathAnimation) {
        // Seen from its right side, the creature falls; the body slides so
        // that the corpse ends centred and resting on the ground.
        Pose pose;
        pose.death = 1;
        // The wide margin lets the fully fallen body be measured even where it leaves the normal
        // picture.
        const int margin = MonsterPictureSize;
        const Canvas corpse = RenderPose(set, pose, Pi / 2, 0, 0, margin);
        const int lowest = LowestOpaqueRow(corpse);
        // Offsets that centre the corpse, e.g. size 64 and corpse centre at 20 give dx = 32 - 20 =
        // 12.
        const double dx = MonsterPictureSize / 2 - (OpaqueCentreX(corpse) - margin);
        // An empty corpse gets no vertical move.
        const double dy = lowest < 0 ? 0 : GroundRow - (lowest - margin);
        for (int frame = 0; frame < count; ++frame) {
            // death runs from 1/count to 1, and the slide scales with it, so the last frame has
            // the full dx and dy.
            pose.death = double(frame + 1) / count;
            frames.push_back(
                Keyed(RenderPose(set, pose, Pi / 2, RoundToInt(dx * pose.death), RoundToInt(dy * pose.death))));
        }
    } else {
        for (int frame = 0; frame < count; ++frame) {
            Pose pose;
            pose.strike = double(frame + 1) / count;
            frames.push_back(Keyed(RenderPose(set, pose, 0)));
        }
    }
    return frames;
}

// Renders the whole animation to return one frame; frame must be below that animation's count.
Canvas MonsterPicture(int set, int animation, int frame) { return MonsterAnimation(set, animation)[frame]; }

Canvas OnBackdrop(const Canvas& sprite, Rgb backdrop) {
    Canvas out = sprite;
    for (auto& p : out.pixels)
        if (p == SpriteKey) p = backdrop;
    return out;
}

}  // namespace creatures

using namespace creatures;

void GenerateMonsterPictures(const GeneratorContext& context) {
    const auto start = std::chrono::steady_clock::now();
    int files = 0;
    // Monster sets are 0..HandSet-1, so HandSet also counts them; the hands use the set number
    // after them.
    std::vector<std::vector<Canvas>> all(HandSet);
    for (int set = 0; set < HandSet; ++set) {
        for (int animation = 0; animation < AnimationCount; ++animation) {
            const std::vector<Canvas> frames = MonsterAnimation(set, animation);
            for (size_t frame = 0; frame < frames.size(); ++frame) {
                WriteBmp(context.dataDir + "/" + SpritePath(set, animation, int(frame)), frames[frame]);
                ++files;
                // Frames are kept in file order for the sheet and the game-view preview.
                all[set].push_back(frames[frame]);
            }
        }
        WriteCreatureSheet(context.previewDir + "/creature_" + std::to_string(set + 1) + "_" +
                               CreatureKinds[set].name + ".png",
                           all[set], set);
    }
    // Runs after every set, so it gets one frame list per set.
    WriteGameViewPreview(context.previewDir + "/creatures_in_game.png", all);
    std::printf("monsters: %d pictures of %dx%d in %.2f s\n", files, MonsterPictureSize, MonsterPictureSize,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void GenerateHandPictures(const GeneratorContext& context) {
    const auto start = std::chrono::steady_clock::now();
    int files = 0;
    std::vector<Canvas> sheet;
    for (int animation = 0; animation < AnimationCount; ++animation) {
        for (int frame = 0; frame < FrameCounts[HandSet][animation]; ++frame) {
            const Canvas picture = HandsPicture(animation, frame);
            WriteBmp(context.dataDir + "/" + SpritePath(HandSet, animation, frame), picture);
            ++files;
            sheet.push_back(picture);
        }
    }
    WriteCreatureSheet(context.previewDir + "/hands.png", sheet, HandSet);
    // Only the top third of the picture is ever on screen.
    for (Canvas& picture : sheet) {
        // Pixels are stored row by row, so shrinking height and truncating the buffer keeps the
        // top rows.
        picture.height = HandsPictureHeight / 3;
        picture.pixels.resize(size_t(picture.width) * picture.height);
    }
    WriteCreatureSheet(context.previewDir + "/hands_on_screen.png", sheet, HandSet);
    std::printf("hands: %d pictures of %dx%d in %.2f s\n", files, HandsPictureWidth, HandsPictureHeight,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
