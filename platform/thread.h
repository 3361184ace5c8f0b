// The one extra thread and the one lock the game uses (the present thread and
// ScreenLock). Game code never calls the operating system for these itself.
#pragma once
#include <mutex>

// Starts proc on a new thread that runs for the rest of the process.
void StartThread(void (*proc)());

// Mutual exclusion between the game thread and the present thread.
// Never entered twice by the same thread.
class CriticalSection {
public:
    void Enter() { mutex_.lock(); }
    void Leave() { mutex_.unlock(); }
private:
    std::mutex mutex_;
};
