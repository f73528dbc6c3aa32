#pragma once

// Tunes the C library's heap for a program that draws frames with Mesa's software renderer.
// It is a setting of the whole process, so the program's entry makes this call (the
// program, the benchmarks and the test programs alike), before the first window; a library
// never changes it behind its caller's back.
//
// Why: Mesa's software renderer allocates and frees megabytes of working memory every
// frame. The C library hands freed memory at the top of the heap back to the system until
// it has seen a large block freed, so a painting frame could pay for mapping and clearing
// the same pages again each time (page faults are dear on virtual machines). This sets the
// limits the C library would grow into by itself: blocks up to 32 MB come from the heap,
// and up to 64 MB of freed memory is kept for the next frame.
void ofKeepWorkingMemoryBetweenFrames();
