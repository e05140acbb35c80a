// The allocator keeps the memory it was given. Left to itself it hands large blocks back to the
// system as they are freed and takes them again at the next run, and which runs pay those page
// faults depends on the runs before: the same run then takes one to ten times its time by its
// place in the order, and a figure at 4x its input says nothing about how the work grows.
#pragma once

#include <malloc.h>

inline void KeepHeap()
{
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
}
