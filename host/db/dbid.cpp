#include "db/dbid.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <functional>
#include <memory>
#include <vector>

#include "db/dbimpl.h"

const AcDbObjectId AcDbObjectId::kNull;

namespace {
// Stubs are made in blocks: a drawing of a million objects costs a million
// small slots, not a million allocations, and whether a number is a stub is
// a look-up among the blocks.
constexpr size_t kStubsPerBlock = 4096;
constexpr std::uintptr_t kBlockBytes = kStubsPerBlock * sizeof(AcDbStub);
struct StubPool {
    std::vector<std::uintptr_t> blocks;  // the addresses where the blocks begin, sorted
    AcDbStub* current = nullptr;
    size_t used = kStubsPerBlock;
    // The full blocks look-ups found last: a walk over the entities asks its
    // own block and the one of the records they name, turn about.
    std::uintptr_t lastFound = 0, foundBefore = 0;
};
// Never destroyed: ids may be asked about during the process's exit.
StubPool& pool() {
    static StubPool* p = new StubPool;
    return *p;
}
}  // namespace

namespace dbimpl {
AcDbStub* newStub(AcDbDatabase* db, AcDbHandle handle) {
    StubPool& p = pool();
    if (p.used == kStubsPerBlock) {
        p.current = new AcDbStub[kStubsPerBlock];
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p.current);
        p.blocks.insert(std::upper_bound(p.blocks.begin(), p.blocks.end(), at), at);
        p.used = 0;
    }
    AcDbStub* stub = &p.current[p.used++];
    stub->db = db;
    stub->handle = handle;
    return stub;
}
bool isKnownStub(const void* p) {
    if (!p) return false;
    StubPool& sp = pool();
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t current = reinterpret_cast<std::uintptr_t>(sp.current);
    // Only slots handed out are stubs; the rest of the newest block is not yet.
    // The newest block is asked most (a reader opens what it just made).
    if (sp.current && at - current < kBlockBytes)
        return (at - current) % sizeof(AcDbStub) == 0 && (at - current) / sizeof(AcDbStub) < sp.used;
    // Then the block found last: walks over a drawing ask its objects in turn.
    if (sp.lastFound && at - sp.lastFound < kBlockBytes) return (at - sp.lastFound) % sizeof(AcDbStub) == 0;
    if (sp.foundBefore && at - sp.foundBefore < kBlockBytes) return (at - sp.foundBefore) % sizeof(AcDbStub) == 0;
    auto it = std::upper_bound(sp.blocks.begin(), sp.blocks.end(), at);
    if (it == sp.blocks.begin()) return false;
    const std::uintptr_t offset = at - *(it - 1);
    if (offset >= kBlockBytes || offset % sizeof(AcDbStub) != 0) return false;
    sp.foundBefore = sp.lastFound;
    sp.lastFound = *(it - 1);
    return true;
}
}  // namespace dbimpl

AcDbHandle::AcDbHandle(const ACHAR* hexText) {
    if (!hexText) return;
    Adesk::UInt64 v = 0;
    int digits = 0;
    for (const ACHAR* p = hexText; *p; ++p) {
        ACHAR c = static_cast<ACHAR>(std::towupper(*p));
        int d;
        if (c >= L'0' && c <= L'9') d = c - L'0';
        else if (c >= L'A' && c <= L'F') d = c - L'A' + 10;
        else return;  // not a handle text: null
        if (++digits > 16) return;
        v = (v << 4) | static_cast<Adesk::UInt64>(d);
    }
    m_value = v;
}

void AcDbHandle::getIntoAsciiBuffer(ACHAR* buf, size_t nBufLen) const {
    if (!buf || nBufLen == 0) return;
    ACHAR tmp[17];
    int n = 0;
    Adesk::UInt64 v = m_value;
    do {
        int d = static_cast<int>(v & 0xF);
        tmp[n++] = static_cast<ACHAR>(d < 10 ? L'0' + d : L'A' + d - 10);
        v >>= 4;
    } while (v != 0);
    size_t out = 0;
    while (n > 0 && out + 1 < nBufLen) buf[out++] = tmp[--n];
    buf[out] = 0;
}

bool AcDbObjectId::isValid() const { return m_stub && m_stub->db != nullptr; }
bool AcDbObjectId::isErased() const {
    return m_stub && m_stub->obj && dbimpl::state(m_stub->obj).erased;
}
bool AcDbObjectId::isResident() const { return isValid() && m_stub->obj != nullptr; }
AcDbHandle AcDbObjectId::handle() const { return m_stub ? m_stub->handle : AcDbHandle(); }
AcDbDatabase* AcDbObjectId::database() const { return m_stub ? m_stub->db : nullptr; }
AcRxClass* AcDbObjectId::objectClass() const {
    return (m_stub && m_stub->db && m_stub->obj) ? m_stub->obj->isA() : nullptr;
}
AcDbObjectId& AcDbObjectId::setFromOldId(Adesk::LongPtr oldId) {
    void* p = reinterpret_cast<void*>(oldId);
    m_stub = dbimpl::isKnownStub(p) ? static_cast<AcDbStub*>(p) : nullptr;
    return *this;
}
bool AcDbObjectId::operator<(const AcDbObjectId& o) const {
    // By database, then by handle: ids of one drawing sort in creation order.
    if (!m_stub || !o.m_stub) return m_stub == nullptr && o.m_stub != nullptr;
    if (m_stub->db != o.m_stub->db) return std::less<const AcDbDatabase*>()(m_stub->db, o.m_stub->db);
    if (m_stub->handle != o.m_stub->handle) return m_stub->handle < o.m_stub->handle;
    return std::less<const AcDbStub*>()(m_stub, o.m_stub);
}
