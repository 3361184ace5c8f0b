// The landscape: a 2048 x 2048 height field that repeats in both directions.
//
// World x selects the map row, y the column; every cell index is taken modulo
// 2048. BuildTerrain (before every game) fills TerrainMap and TerrainNormals
// from the two landscape pictures; explosions change cells in place and call
// ComputeCellNormal. The samplers are bilinear and are used by everybody who
// needs the ground; RenderTerrain draws the landscape once per frame.
#pragma once
#include <cstdint>
#include "shell/vec4.h"

constexpr int TerrainSize = 2048;
constexpr int TerrainMask = TerrainSize - 1;

struct TerrainCell {
    uint8_t blue, green, red, height;  // height units = height * 0.25
};

extern TerrainCell TerrainMap[TerrainSize * TerrainSize];
extern Vec4 TerrainNormals[TerrainSize * TerrainSize];

// Camera model shared by all 3D drawing.
constexpr float ViewPlaneDistance = 3.0f;
constexpr float ViewPlaneWidth = 4.0f;

// Fills both maps from TerrainColourImage and TerrainHeightImage (2048 x 2048,
// 24-bit); a picture of another size stops the game with a message naming it.
void BuildTerrain();
// Recomputes one cell's normal from the current height bytes. It also hands the
// height bytes of that cell and its four neighbours to the renderer, which keeps
// its own compact copy: after changing height bytes in TerrainMap, call it for
// every changed cell (or a neighbour of it) before the next frame is drawn.
void ComputeCellNormal(int row, int col);
float SampleHeight(float x, float y);
uint32_t SampleColour(float x, float y);
Vec4 SampleNormal(float x, float y);

void RenderTerrain(Vec4 cameraPosition, Vec4 viewDirection);
