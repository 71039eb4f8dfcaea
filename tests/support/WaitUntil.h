#pragma once

#include <functional>

// Runs the real event loop until the condition holds or the time is up; true when it holds.
// The time-out is generous: it only bounds a test that would otherwise hang.
bool waitUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 20000);
