// The game cycle and the frame loop.
//
// main: ReadConfig, StartUp, then for ever: title menu, reset player,
// BuildTerrain, PopulateWorld, RunFrameLoop, end screen.
// FrameStep is the duration of the previous frame, 1.0 = 100 ms.
#pragma once
#include <cstdint>

extern float FrameStep;
extern uint32_t FrameTime;
extern uint32_t PrevFrameTime;

void StartUp();
void RunFrameLoop();
// One iteration of the frame loop (drawing, presenting, timing, simulation).
void RunFrame();
// The sky panorama and the first-person hands of one frame.
void DrawSky();
void DrawHands();
