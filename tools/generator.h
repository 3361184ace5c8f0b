// The data generator: every file the game loads is made here, deterministically
// (the same bytes on every run and machine).
//
// Each step writes its own files under dataDir and may write PNG previews under
// previewDir. Steps run side by side on worker threads, so a step keeps all of
// its state local. Steps print one-line reports (quality figures) to stdout.
#pragma once
#include <string>

struct GeneratorContext {
    std::string dataDir;     // e.g. "data"
    std::string previewDir;  // e.g. "build/previews"
};

using GeneratorStep = void (*)(const GeneratorContext&);
