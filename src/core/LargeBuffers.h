#pragma once

// Large blocks of memory get a mapping of their own, so that a buffer that keeps growing (the
// text of a large document being copied) is moved by remapping its pages instead of being
// copied whole at each doubling, which held the editor for tens of milliseconds at a time.
namespace LargeBuffers {
// Call once at start, before large allocations.
void mapSeparately();
}
