#include "core/LargeBuffers.h"

#include <malloc.h>

void LargeBuffers::mapSeparately()
{
    // A fixed threshold also stops glibc raising it after large frees, which sent later large
    // blocks to the heap, where growing them means copying.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}
