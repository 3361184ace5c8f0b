// Runs the real game binary in a scratch folder with standard input closed,
// so that the key wait after a failure returns at once.
#pragma once
#include <string>

struct GameRun {
    std::string output;  // standard output
    int exitCode = -1;   // -1 when it did not exit normally
};

// A fresh empty folder under the system's temporary folder.
std::string MakeScratchFolder();
void WriteTextFile(const std::string& path, const std::string& text);
std::string ReadTextFile(const std::string& path);
GameRun RunGame(const std::string& workingFolder, int timeoutSeconds = 20);
