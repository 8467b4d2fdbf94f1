/*
 * Reads the C library's clock and widens it to 64 bits.
 */
#include "common/currentTime.h"

#include <ctime>

Adesk::Int64 currentTime64(Adesk::Int64* out)
{
    const Adesk::Int64 now = static_cast<Adesk::Int64>(std::time(nullptr));
    if (out)
        *out = now;
    return now;
}
