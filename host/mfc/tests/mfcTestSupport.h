// Small helpers of the dialog layer's tests: templates written inline, a
// resource module in memory that is the current resource source while the
// helper lives, and a fixture that starts each test from a clean layer.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "mfc/afxdlgs.h"
#include "mfc/dialogdriver.h"
#include "testing/hostFixture.h"
#include "ut/acutprint.h"

// Failures show the text, not the pointer.
inline void PrintTo(const CString& text, std::ostream* os) { *os << '"' << hostNarrow(text.str()) << '"'; }

inline DialogTemplateControl control(UINT id, const wchar_t* cls, DWORD style, const wchar_t* text = L"") {
    DialogTemplateControl c;
    c.id = id;
    c.className = cls;
    c.style = style;
    c.text = text;
    return c;
}

inline DialogTemplate dialogTemplate(UINT id, const wchar_t* caption, std::vector<DialogTemplateControl> controls) {
    DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.controls = std::move(controls);
    return t;
}

class MemoryResources {
public:
    explicit MemoryResources(const wchar_t* name)
        : m_handle(hostCreateResourceModule(name)), m_previous(AfxGetResourceHandle()) {
        AfxSetResourceHandle(m_handle);
    }
    ~MemoryResources() {
        AfxSetResourceHandle(m_previous);
        hostDeleteResourceModule(m_handle);
    }
    MemoryResources(const MemoryResources&) = delete;
    MemoryResources& operator=(const MemoryResources&) = delete;
    HINSTANCE handle() const { return m_handle; }
    void add(const DialogTemplate& t) { hostAddDialogTemplate(m_handle, t); }
    void add(UINT id, const wchar_t* text) { hostAddString(m_handle, id, text); }

private:
    HINSTANCE m_handle;
    HINSTANCE m_previous;
};

inline bool transcriptHas(const std::wstring& transcript, const wchar_t* text) {
    return transcript.find(text) != std::wstring::npos;
}
