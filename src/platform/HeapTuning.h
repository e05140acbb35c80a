#pragma once
// How the process keeps memory it has freed.

namespace platform {

// Every export, count and check turns a chapter into a few new texts of its own size, one step
// after the other. By default the allocator hands each freed megabyte back to the system and
// asks for it again at the next step, and the page faults and clearing that follow cost more
// than the text work itself. Kept for reuse instead (up to tens of megabytes), a
// million-character chapter goes through in a fraction of the time. Call once, first thing.
void KeepFreedMemoryForReuse();

} // namespace platform
