#pragma once

namespace platform {

// Lets pending window messages run, but at most once per 50 ms of real time: long loops call it
// for every item and keep the window alive without running the event loop (and repainting) each
// time. The first call always runs it.
void pumpSometimes();

// The spacing of pumpSometimes in milliseconds.
inline constexpr int kPumpIntervalMs = 50;

} // namespace platform
