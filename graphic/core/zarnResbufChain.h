// A result-buffer chain built front to back through its tail, freed with the
// builder unless released. Each add answers null (or false) when memory ran
// out; the caller gives up the chain then.
#pragma once
#include "ge/gepnt3d.h"
#include "ut/resbuf.h"

class zarnResbufChain {
public:
    zarnResbufChain() = default;
    zarnResbufChain(const zarnResbufChain&) = delete;
    zarnResbufChain& operator=(const zarnResbufChain&) = delete;
    ~zarnResbufChain() { acutRelRb(m_head); }

    // A new item of the type at the end, its value for the caller to set.
    resbuf* add(int type) {
        resbuf* rb = acutNewRb(type);
        if (rb == nullptr) return nullptr;
        if (m_tail) m_tail->rbnext = rb;
        else m_head = rb;
        m_tail = rb;
        return rb;
    }
    bool addText(int type, const ACHAR* text) {
        resbuf* rb = add(type);
        return rb != nullptr && acutNewRbText(rb, text ? text : L"") == RTNORM && rb->resval.rstring != nullptr;
    }
    bool addPoint(int type, const AcGePoint3d& p) {
        resbuf* rb = add(type);
        if (rb == nullptr) return false;
        rb->resval.rpoint[0] = p.x;
        rb->resval.rpoint[1] = p.y;
        rb->resval.rpoint[2] = p.z;
        return true;
    }
    bool addShort(int type, int n) {
        resbuf* rb = add(type);
        if (rb == nullptr) return false;
        rb->resval.rint = static_cast<short>(n);
        return true;
    }
    resbuf* release() {
        resbuf* head = m_head;
        m_head = m_tail = nullptr;
        return head;
    }

private:
    resbuf* m_head = nullptr;
    resbuf* m_tail = nullptr;
};
