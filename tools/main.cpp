// gloomwake_data [--if-stale] DATA_DIR PREVIEW_DIR
//
// Writes every file under DATA_DIR. With --if-stale it first compares
// DATA_DIR/.manifest (the generator's own fingerprint and the size of every
// file it wrote) with what is there, and does nothing when data/ is complete
// and was made by this very generator.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/generator.h"
#include "tools/steps.h"

namespace fs = std::filesystem;

namespace {

// Kept inside the data folder and left out of its own listing.
const char* const ManifestName = ".manifest";

uint64_t FingerprintOfThisProgram() {
    // Reads the running executable through the Linux /proc path; if it cannot be opened the loop
    // never runs and the starting value is returned.
    std::ifstream in("/proc/self/exe", std::ios::binary);
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    char buffer[1 << 16];
    // A final partial block makes read fail but still sets gcount, so the tail bytes are hashed
    // before the loop stops.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash ^= uint8_t(buffer[i]);
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// Expects the fingerprint on the first line, then one "size path" line per file.
bool DataIsCurrent(const fs::path& dataDir, uint64_t fingerprint) {
    std::ifstream manifest(dataDir / ManifestName);
    std::string line;
    if (!std::getline(manifest, line)) return false;
    if (line != std::to_string(fingerprint)) return false;
    int files = 0;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        uintmax_t size;
        std::string relative;
        // The path is the rest of the line after the spaces, so names containing spaces are read
        // whole.
        if (!(fields >> size) || !std::getline(fields >> std::ws, relative)) return false;
        std::error_code error;
        // A missing file sets error, which marks the data stale.
        if (fs::file_size(dataDir / relative, error) != size || error) return false;
        ++files;
    }
    // A manifest with a fingerprint but no file lines counts as stale.
    return files > 0;
}

void WriteManifest(const fs::path& dataDir, uint64_t fingerprint) {
    std::vector<std::string> lines;
    // Lists every regular file now under the folder, whichever step wrote it.
    for (const auto& entry : fs::recursive_directory_iterator(dataDir)) {
        if (!entry.is_regular_file() || entry.path().filename() == ManifestName) continue;
        lines.push_back(std::to_string(entry.file_size()) + " " +
                        fs::relative(entry.path(), dataDir).generic_string());
    }
    // Sorting makes the manifest the same bytes whatever order the directory walk returns.
    std::sort(lines.begin(), lines.end());
    std::ofstream manifest(dataDir / ManifestName);
    manifest << fingerprint << "\n";
    for (const auto& l : lines) manifest << l << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    bool ifStale = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--if-stale") == 0) ifStale = true;
        else paths.push_back(argv[i]);
    }
    if (paths.size() != 2) {
        std::fprintf(stderr, "usage: gloomwake_data [--if-stale] DATA_DIR PREVIEW_DIR\n");
        return 2;
    }
    const GeneratorContext context{paths[0], paths[1]};
    const uint64_t fingerprint = FingerprintOfThisProgram();
    if (ifStale && DataIsCurrent(context.dataDir, fingerprint)) return 0;

    const auto start = std::chrono::steady_clock::now();
    std::error_code ignored;
    // Removing the manifest before any step runs means an interrupted run leaves none, and the
    // next --if-stale run regenerates.
    fs::remove(fs::path(context.dataDir) / ManifestName, ignored);
    fs::create_directories(context.dataDir);
    fs::create_directories(context.previewDir);

    // Two workers take steps in order; the longest steps come first.
    size_t next = 0;
    std::mutex queue;
    std::vector<std::string> failures;
    // Each worker claims the next index under the lock and runs the step outside it, so two steps
    // can run at once.
    auto worker = [&] {
        for (;;) {
            size_t mine;
            {
                std::lock_guard<std::mutex> hold(queue);
                if (next >= GeneratorSteps.size()) return;
                mine = next++;
            }
            try {
                GeneratorSteps[mine].run(context);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> hold(queue);
                failures.push_back(std::string(GeneratorSteps[mine].name) + ": " + e.what());
            }
        }
    };
    // One helper thread plus the main thread makes the two workers.
    std::thread helper(worker);
    worker();
    helper.join();

    if (!failures.empty()) {
        for (const auto& f : failures) std::fprintf(stderr, "data generation failed: %s\n", f.c_str());
        return 1;
    }
    // Written only after every step succeeded, so a failed run leaves the data marked stale.
    WriteManifest(context.dataDir, fingerprint);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("data: generated in %.1f s (previews in %s)\n", seconds, context.previewDir.c_str());
    return 0;
}
