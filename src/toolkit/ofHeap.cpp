/*
 * On glibc, sets both malloc thresholds; elsewhere the call does nothing.
 */
#include "ofHeap.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void ofKeepWorkingMemoryBetweenFrames()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}
