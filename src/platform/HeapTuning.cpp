#include "platform/HeapTuning.h"

#include <malloc.h>

namespace platform {

void KeepFreedMemoryForReuse()
{
    // Blocks up to 32 MB come from the heap rather than a mapping of their own (32 MB is the
    // largest the allocator accepts), and up to 64 MB free at the heap's top stay with the process.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}

void ReturnFreedMemory() { malloc_trim(0); }

} // namespace platform
