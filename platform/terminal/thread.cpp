/*
 * Runs proc on a detached thread that nothing joins.
 */
#include "platform/thread.h"

#include <thread>

void StartThread(void (*proc)()) { std::thread(proc).detach(); }
