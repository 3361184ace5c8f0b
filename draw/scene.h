// Scene objects: every record of the entity table drawn as an upright
// billboard facing the viewer. Called once per frame after the terrain and
// before the hands; writes each record's viewPos and advances the walk
// animation of the monsters it draws.
#pragma once

void DrawEntities();
