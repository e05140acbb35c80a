#pragma once
// How the process keeps memory it has freed.

namespace platform {

// Every export, count and check turns a chapter into a few new texts of its own size, one step
// after the other. By default the allocator hands each freed megabyte back to the system and
// asks for it again at the next step, and the page faults and clearing that follow cost more
// than the text work itself. Kept for reuse instead (up to tens of megabytes), a
// million-character chapter goes through in a fraction of the time. Call once, first thing.
void KeepFreedMemoryForReuse();

// Hands what has been freed back to the system, whatever the process would keep for reuse: for
// the moment a window that laid out a large document (the report viewer) has closed, when nothing
// of its size follows at once.
void ReturnFreedMemory();

} // namespace platform
