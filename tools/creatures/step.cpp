#include "tools/creatures/step.h"

#include <cstdio>
#include <vector>

#include "tools/creatures/creature.h"
#include "tools/creatures/frames.h"
#include "tools/creatures/hands.h"
#include "tools/creatures/preview.h"
#include "tools/creatures/render.h"

namespace creatures {

namespace {

constexpr int GroundRow = 62;  // where a corpse comes to rest

int RoundToInt(double v) { return v < 0 ? -int(-v + 0.5) : int(v + 0.5); }

// The bottom-left pixel is the picture's colour key: keep it transparent.
Canvas Keyed(Canvas picture) {
    picture.at(0, picture.height - 1) = SpriteKey;
    return picture;
}

Canvas RenderPose(int set, const Pose& pose, double turn) {
    Model model;
    CreatureKinds[set].build(pose, model);
    View view;
    view.turn = turn;
    return Render(model, view);
}

}  // namespace

std::string SpritePath(int set, int animation, int frame) {
    char name[64];
    std::snprintf(name, sizeof name, "mon_%d/monster_%d_%d_%d.bmp", set + 1, set + 1, animation + 1, frame + 1);
    return name;
}

Canvas MonsterPicture(int set, int animation, int frame) {
    const int count = FrameCounts[set][animation];
    if (animation < DeathAnimation) {
        Pose pose;
        pose.walk = double(frame) / count;
        return Keyed(RenderPose(set, pose, animation * Pi / 4));
    }
    if (animation == DeathAnimation) {
        // Seen from its right side, the creature falls; the body slides so
        // that the corpse ends centred and resting on the ground.
        Pose pose;
        pose.death = 1;
        const Canvas corpse = RenderPose(set, pose, Pi / 2);
        const int lowest = LowestOpaqueRow(corpse);
        const double dx = MonsterPictureSize / 2 - OpaqueCentreX(corpse);
        const double dy = lowest < 0 ? 0 : GroundRow - lowest;
        pose.death = double(frame + 1) / count;
        const Canvas falling = frame + 1 == count ? corpse : RenderPose(set, pose, Pi / 2);
        return Keyed(Shifted(falling, RoundToInt(dx * pose.death), RoundToInt(dy * pose.death)));
    }
    Pose pose;
    pose.strike = double(frame + 1) / count;
    return Keyed(RenderPose(set, pose, 0));
}

Canvas OnBackdrop(const Canvas& sprite, Rgb backdrop) {
    Canvas out = sprite;
    for (auto& p : out.pixels)
        if (p == SpriteKey) p = backdrop;
    return out;
}

}  // namespace creatures

using namespace creatures;

void GenerateMonsterPictures(const GeneratorContext& context) {
    int files = 0;
    std::vector<Canvas> gameView;
    for (int set = 0; set < HandSet; ++set) {
        std::vector<Canvas> sheet;
        for (int animation = 0; animation < AnimationCount; ++animation) {
            const int count = FrameCounts[set][animation];
            for (int frame = 0; frame < count; ++frame) {
                const Canvas picture = MonsterPicture(set, animation, frame);
                WriteBmp(context.dataDir + "/" + SpritePath(set, animation, frame), picture);
                ++files;
                sheet.push_back(picture);
            }
        }
        WriteCreatureSheet(context.previewDir + "/creature_" + std::to_string(set + 1) + "_" +
                               CreatureKinds[set].name + ".png",
                           sheet, set);
    }
    WriteGameViewPreview(context.previewDir + "/creatures_in_game.png");
    std::printf("monsters: %d pictures of %dx%d\n", files, MonsterPictureSize, MonsterPictureSize);
}

void GenerateHandPictures(const GeneratorContext& context) {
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
        picture.height = HandsPictureHeight / 3;
        picture.pixels.resize(size_t(picture.width) * picture.height);
    }
    WriteCreatureSheet(context.previewDir + "/hands_on_screen.png", sheet, HandSet);
    std::printf("hands: %d pictures of %dx%d\n", files, HandsPictureWidth, HandsPictureHeight);
}
