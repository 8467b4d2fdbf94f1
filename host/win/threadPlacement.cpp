/*
 * Takes one processor out of the calling thread's existing affinity mask, so limits already set on
 * it stay in force.
 */
#include "win/threadPlacement.h"

#include <pthread.h>
#include <sched.h>

int hostCurrentProcessor() { return ::sched_getcpu(); }

void hostKeepOffProcessor(int processor) {
    if (processor < 0 || processor >= CPU_SETSIZE) return;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::pthread_getaffinity_np(::pthread_self(), sizeof allowed, &allowed) != 0) return;
    // With 2 allowed one remains; with 1 the mask would end up empty.
    if (!CPU_ISSET(processor, &allowed) || CPU_COUNT(&allowed) < 2) return;
    CPU_CLR(processor, &allowed);
    ::pthread_setaffinity_np(::pthread_self(), sizeof allowed, &allowed);
}
