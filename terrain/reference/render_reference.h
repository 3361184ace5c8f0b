// The terrain renderer written plainly, one sample after the other, with all
// three terrain reads at every step. It is not part of the game: the tests hold
// the game's RenderTerrain to its exact output, and the benchmarks time both.
#pragma once
#include <cstdint>

#include "console/screen.h"
#include "shell/config.h"
#include "terrain/render_common.h"
#include "terrain/terrain.h"

// Blends one channel by s and truncates. Example: current 200, previous 100, s = 0.25 gives 125.
inline uint8_t MixChannel(uint32_t current, uint32_t previous, float s) {
    return static_cast<uint8_t>(TruncateToInt(static_cast<float>(current) * s + static_cast<float>(previous) * (1.0f - s)));
}

inline void RenderTerrainReference(Vec4 cameraPosition, Vec4 viewDirection) {
    const CameraBasis basis = MakeCameraBasis(viewDirection);
    const float screenHeight = static_cast<float>(ScreenHeight);
    const float lastDist = LastSampleDist(Settings.view_dist);
    const float farLimit = FarSampleLimit(Settings.view_dist);

    for (int c = 0; c < ScreenWidth; ++c) {
        const ColumnRay ray = MakeColumnRay(basis, c, ScreenWidth);

        int highest = 0;
        float prevRow = -1.0f;
        uint32_t prevColour = 0;
        // The first sample blends back towards a point 6 units behind the camera.
        float prevX = cameraPosition.x - 6.0f * viewDirection.x;
        float prevY = cameraPosition.y - 6.0f * viewDirection.y;
        float prevZ = cameraPosition.z - 6.0f * viewDirection.z;

        // When view_dist is below 2, the column is left as the caller cleared it.
        if (static_cast<float>(Settings.view_dist) - 1.0f < 1.0f) continue;
        // The steps are a quarter unit each, from 1 up to lastDist.
        for (float dist = 1.0f; dist <= lastDist; dist += 0.25f) {
            float px = cameraPosition.x + ray.unit.x * dist;
            float py = cameraPosition.y + ray.unit.y * dist;
            float pz = cameraPosition.z + ray.unit.z * dist;

            float h = SampleHeight(px, py);
            uint32_t colour = SampleColour(px, py);
            Vec4 normal = SampleNormal(px, py);

            // Beyond farLimit the water level is projected instead of the ground height.
            float proj = dist > farLimit ? ProjectRow(Settings.waterlevel, pz, screenHeight, ray.length, dist)
                                         : ProjectRow(h, pz, screenHeight, ray.length, dist);
            int top = TruncateToInt(proj);
            if (top > ScreenHeight - 1) top = ScreenHeight - 1;

            // Row highest is drawn again each step, but the depth test keeps the nearer sample,
            // since dist only grows.
            for (int r = highest; r <= top; ++r) {
                // r counts upwards from the bottom row, while the buffers store the top row first.
                int i = c + (ScreenHeight - 1 - r) * ScreenWidth;
                if (!(dist < DepthBuffer[i])) continue;
                // s is where r lies between the previous projected row and this one. Example:
                // prevRow 10, proj 14, r 12 gives s = 0.5.
                float s = (static_cast<float>(r) - prevRow) / (proj - prevRow);
                Pixel& albedo = AlbedoBuffer[i];
                albedo.blue = MixChannel(colour & 0xFF, prevColour & 0xFF, s);
                albedo.green = MixChannel(colour >> 8 & 0xFF, prevColour >> 8 & 0xFF, s);
                albedo.red = MixChannel(colour >> 16 & 0xFF, prevColour >> 16 & 0xFF, s);
                NormalBuffer[i].x = normal.x;
                NormalBuffer[i].y = normal.y;
                NormalBuffer[i].z = normal.z;
                PositionBuffer[i].x = px * s + prevX * (1.0f - s);
                PositionBuffer[i].y = py * s + prevY * (1.0f - s);
                // z blends terrain heights, not the ray's height.
                PositionBuffer[i].z = prevZ * (1.0f - s) + h * s;
                DepthBuffer[i] = dist;
            }
            if (top > highest) highest = top;

            prevRow = proj;
            prevColour = colour;
            prevX = px;
            prevY = py;
            // The next step blends from this sample's height, not from pz.
            prevZ = h;
        }
    }
}
