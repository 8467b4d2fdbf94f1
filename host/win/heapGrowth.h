// A large drawing fills the heap with many small objects, and the first touch
// of each fresh page of it costs a fault, which the system answers with a
// zeroed page: about a tenth of reading a large drawing. While one is read,
// the heap grows in steps of a few megabytes, and a thread of its own has the
// system fault in the pages a little ahead of the newest object (without
// writing to them), so the reading thread mostly finds its pages ready. Only
// that lead is faulted and not yet used when the reading ends.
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

    // Now and then while reading, on the reading thread, with an object it
    // just made (null: none) and how many of the file's bytes are read: when
    // the newest object came nearer the end of what is faulted in, the thread
    // is asked to fault on ahead of it, near the file's end no further than
    // the rest of the file will take. A comparison or two when it did not.
    static void noteGrowth(const void* made, uint64_t bytesRead);

    struct Ahead;  // the faulting thread and what it has done

private:
    std::unique_ptr<Ahead> m_ahead;
};
