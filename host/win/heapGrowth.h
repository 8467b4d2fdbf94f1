// A large drawing fills the heap with many small objects, and the first touch
// of each fresh page of it costs a fault, which the system answers with a
// zeroed page: about a tenth of reading a large drawing. While one is read,
// the heap grows a few megabytes ahead of what the objects take, and a
// thread of its own has the system fault in each such step (without writing
// to it), so the reading thread mostly finds its pages ready.
#pragma once
#include <cstdint>
#include <memory>
#include "ut/adesk.h"

class ARXHOST_API HostHeapGrowth {
public:
    // For a drawing file of this many bytes; a small one changes nothing.
    explicit HostHeapGrowth(uint64_t fileBytes);
    // The heap grows as before again; the steps in hand are kept.
    ~HostHeapGrowth();
    HostHeapGrowth(const HostHeapGrowth&) = delete;
    HostHeapGrowth& operator=(const HostHeapGrowth&) = delete;

    // Now and then while reading, on the reading thread: when the heap grew,
    // its new part is handed to the thread. A comparison when it did not.
    static void noteGrowth();

    struct Ahead;  // the faulting thread and what it has done

private:
    std::unique_ptr<Ahead> m_ahead;
};
