-- Gloomwake configuration. This script runs once at start-up; it only has to
-- leave these 21 global variables behind. Every one of them must be present.

-- Console size at start-up, in character cells (one cell is one pixel).
-- The title menu switches among 80x25, 80x50, 120x50, 160x70 and 240x130.
L_StartResolution_Width = 120
L_StartResolution_Height = 50

-- Height of the water surface, in terrain height units (ground lies 0 to 63.75).
waterlevel = 12.0

-- Distance fog: on (1) or off (0), and its colour (0 to 255 per channel).
L_Fog_Enabled = 1
L_Fog_R = 168
L_Fog_G = 186
L_Fog_B = 204

-- Bloom: glow around bright parts of the picture. Pixels whose brightness
-- (mean of red, green, blue) is at least the threshold feed the glow with
-- L_Bloom_High times their brightness, darker ones with L_Bloom_Low times.
L_Bloom_Enabled = 1
L_Bloom_Threshold = 200
L_Bloom_High = 0.04
L_Bloom_Low = 0.0

-- Tone curve for the cell conversion: darkens mid-tones (1) or plain (0).
L_HDR_Nonlinear_Tonemaping_Enabled = 0

-- Point lighting (sky light and explosions): on (1) or off (0), and the
-- ambient level that every pixel gets.
L_Light_Enabled = 1
L_Light_Abmient = 0.8

-- Start the first game at once, without waiting at the title menu (1).
L_Skip_Menu = 0

-- How far terrain and objects are drawn, in terrain cells.
view_dist = 300

-- Distance within which a monster walks toward the player.
L_Monster_View_Dist = 60.0

-- Frame count of every animation of the nine sprite sets, 10 numbers per set:
-- animations 1 to 8 are the eight view directions (walk cycles), 9 the death
-- (its last frame is the corpse), 10 a strike pose. Set 9 is the player's
-- hands: 1 to 8 walking, 9 at rest, 10 the throw.
L_Monster_Animation_Frames = {
  4, 4, 4, 4, 4, 4, 4, 4, 4, 1,   -- monster 1
  4, 4, 4, 4, 4, 4, 4, 4, 4, 1,   -- monster 2
  4, 4, 4, 4, 4, 4, 4, 4, 4, 1,   -- monster 3
  4, 4, 4, 4, 4, 4, 4, 4, 4, 1,   -- monster 4
  4, 4, 4, 4, 4, 4, 4, 4, 4, 1,   -- monster 5
  4, 4, 4, 4, 4, 4, 4, 4, 4, 1,   -- monster 6
  4, 4, 4, 4, 4, 4, 4, 4, 4, 1,   -- monster 7
  4, 4, 4, 4, 4, 4, 4, 4, 4, 1,   -- monster 8
  6, 6, 6, 6, 6, 6, 6, 6, 1, 6,   -- hands
}

-- Bomb throw: horizontal and upward speed (cells per 100 ms) and fuse (seconds).
L_BombThrowHor = 0.5
L_BombThrowVert = 0.5
L_BombThrowTimer = 1.0
