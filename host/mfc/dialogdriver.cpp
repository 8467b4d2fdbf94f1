/*
 * Plays the user of a modal dialog. hostRunModal puts a CDialogDriver on a stack and lets it be
 * steered either by the oldest queued handler or, when none is queued, by "DLG" lines from the
 * input queue, which runLine turns into calls of the same driver methods. Those methods change the
 * control's state first and then notify its parent, so the dialog's code reacts as it would to a
 * person. Nested dialogs share the handler queue and the input, and the top of the stack is the
 * innermost one. A dialog that its handler or script leaves open is ended by force.
 */
#include "mfc/dialogdriver.h"

#include <cwctype>
#include <deque>
#include <locale>
#include <sstream>

#include "ed/commands.h"
#include "ed/input.h"
#include "mfc/commondlg.h"
#include "mfc/controls.h"
#include "mfc/msgbox.h"
#include "mfc/windowstate.h"
#include "rx/hostreset.h"
#include "ut/acutprint.h"

namespace {

// First in, first out: a dialog takes one handler. As a function-local static the queue is built
// on first use, so it does not depend on the order in which global objects are constructed.
std::deque<HostDialogHandler>& handlers() {
    static std::deque<HostDialogHandler> queue;
    return queue;
}

// Holds plain pointers to drivers that live in the stack frames of hostRunModal; each is valid
// only until its call returns, which is when it is removed.
std::vector<CDialogDriver*>& running() {
    static std::vector<CDialogDriver*> stack;
    return stack;
}

const wchar_t* kindName(const HWND__* w) {
    switch (w->kind) {
    case HWND__::kButton: return L"button";
    case HWND__::kEdit: return L"edit";
    case HWND__::kStatic: return L"static";
    case HWND__::kComboBox: return L"combo box";
    case HWND__::kListBox: return L"list box";
    default: return L"window";
    }
}

// Reads into a wider signed type because extracting straight into an unsigned one turns "-1" into
// a large number. Here -1 and 4294967296 are both refused, and 4294967295 is the largest id
// accepted.
bool readUint(std::wistringstream& in, UINT& value) {
    long long v = -1;
    if (!(in >> v) || v < 0 || v > 0xFFFFFFFFLL) return false;
    value = static_cast<UINT>(v);
    return true;
}

// The rest of the line after one separating blank, as typed.
std::wstring restOf(std::wistringstream& in) {
    // Only one blank is dropped, so further ones belong to the text: "DLG TYPE 12  ab" types "
    // ab". With nothing after the id the result is empty, which clears the control.
    std::wstring rest;
    std::getline(in, rest);
    if (!rest.empty() && rest[0] == L' ') rest.erase(0, 1);
    return rest;
}

// The result 0 marks an unknown word; none of the button ids has that value.
int answerCode(const std::wstring& word) {
    std::wstring w = afxwnd::foldCase(word);
    if (w == L"OK") return IDOK;
    if (w == L"CANCEL") return IDCANCEL;
    if (w == L"YES") return IDYES;
    if (w == L"NO") return IDNO;
    if (w == L"ABORT") return IDABORT;
    if (w == L"RETRY") return IDRETRY;
    if (w == L"IGNORE") return IDIGNORE;
    return 0;
}

// Reads a copy of the line, so the caller can decide whether to take it from the queue. Leading
// blanks and letter case do not matter.
bool isDriverLine(const std::wstring& line) {
    std::wistringstream in(line);
    std::wstring prefix;
    in >> prefix;
    return afxwnd::foldCase(prefix) == L"DLG";
}

// The platform's reset between tests forgets every queued answer and record.
struct ResetHook {
    // The constructor of the global object below registers the hook, so this happens during static
    // initialization without an explicit call.
    ResetHook() {
        hostAddResetHook(L"mfc", [] {
            hostClearDialogHandlers();
            hostClearMessageBoxAnswers();
            hostClearMessageBoxCalls();
            hostClearCommonDialogAnswers();
            hostClearCommonDialogCalls();
            hostResourceRestoreAll();
            AfxSetResourceHandle(nullptr);
        });
    }
} g_resetHook;

}  // namespace

CDialogDriver::CDialogDriver(CModalSite& site) : m_site(site) {}

// Asks the site for the parent on every call and keeps no handle, so the lookup follows whatever
// parent the site names at that moment.
HWND CDialogDriver::control(UINT id) const {
    CWnd* parent = m_site.ModalControlParent();
    return afxwnd::findChild(parent ? parent->GetSafeHwnd() : nullptr, id);
}

// The gate for actions: a user cannot act on a disabled or hidden control. The action text
// completes both messages, and a control that is disabled as well as hidden is reported as
// disabled.
HWND CDialogDriver::usable(UINT id, const wchar_t* action) const {
    HWND w = control(id);
    if (!w) {
        acutPrintf(L"\nDialog: no control %u to %s.\n", id, action);
        return nullptr;
    }
    if (!w->enabled || !w->visible) {
        acutPrintf(L"\nDialog: the control %u is %s and cannot %s.\n", id,
                   w->enabled ? L"hidden" : L"disabled", action);
        return nullptr;
    }
    return w;
}

bool CDialogDriver::activatePage(int index) {
    if (m_site.ModalEnded()) return false;
    if (!m_site.ModalActivatePage(index)) {
        acutPrintf(L"\nDialog: the page %d cannot be shown.\n", index);
        return false;
    }
    return true;
}

// Replaces the whole text instead of inserting at the caret. The tests on the control and the text
// come before the focus moves, so a refused call changes nothing in the dialog.
bool CDialogDriver::type(UINT id, const wchar_t* text) {
    if (m_site.ModalEnded()) return false;
    HWND w = usable(id, L"take text");
    if (!w) return false;
    bool edit = w->kind == HWND__::kEdit;
    // A drop-list combo box has no edit part to type into.
    bool combo = w->kind == HWND__::kComboBox && !afxwnd::isDropList(w);
    if (!edit && !combo) {
        acutPrintf(L"\nDialog: the %s %u takes no typing.\n", kindName(w), id);
        return false;
    }
    if (edit && (w->style & ES_READONLY)) {
        acutPrintf(L"\nDialog: the edit %u is read-only.\n", id);
        return false;
    }
    std::wstring t = text ? text : L"";
    if (edit && (w->style & ES_NUMBER)) {
        for (wchar_t ch : t) {
            // One wrong character refuses the whole text, so "-5" and "1.5" are not typed in part.
            if (!std::iswdigit(static_cast<wint_t>(ch))) {
                acutPrintf(L"\nDialog: the edit %u takes digits only.\n", id);
                return false;
            }
        }
    }
    afxwnd::setFocus(w);
    // Moving the focus can run dialog code that destroys this window, so the handle has to be
    // checked before it is used again.
    if (!afxwnd::isAlive(w)) return false;
    // Text over the limit is cut, not refused: with a limit of 5, "abcdefg" leaves "abcde", and
    // the change is still notified.
    if (w->limitText > 0 && static_cast<int>(t.size()) > w->limitText) t.resize(static_cast<size_t>(w->limitText));
    w->text = t;
    w->selStart = w->selEnd = static_cast<int>(t.size());
    if (edit) {
        afxwnd::notifyParent(w, EN_UPDATE);
        afxwnd::notifyParent(w, EN_CHANGE);
    } else {
        // Typing into a combo's edit part leaves an entry selected only
        // when the text is that entry.
        w->curSel = afxwnd::findItem(w, -1, t, true);
        afxwnd::notifyParent(w, CBN_EDITUPDATE);
        afxwnd::notifyParent(w, CBN_EDITCHANGE);
    }
    return true;
}

bool CDialogDriver::click(UINT id) {
    if (m_site.ModalEnded()) return false;
    HWND w = usable(id, L"be clicked");
    if (!w) return false;
    afxwnd::setFocus(w);
    // Clicking anything but a button only moves the focus. The answer is then whether the control
    // survived that.
    if (!afxwnd::isAlive(w) || w->kind != HWND__::kButton) return afxwnd::isAlive(w);
    // The state changes before BN_CLICKED goes out, so a click handler reads the new check. A
    // group box is left out of both and sends no notification.
    switch (afxwnd::buttonType(w)) {
    case BS_GROUPBOX: return true;
    case BS_AUTOCHECKBOX: w->check = w->check ? BST_UNCHECKED : BST_CHECKED; break;
    // Cycles through the three states: 0, 1, 2 and back to 0.
    case BS_AUTO3STATE: w->check = (w->check + 1) % 3; break;
    case BS_AUTORADIOBUTTON:
        // Clears the other automatic radios of the group; radios of another type keep their state,
        // because the dialog checks those itself.
        for (HWND other : afxwnd::groupOf(w))
            if (other != w && afxwnd::isAutoRadio(other)) other->check = BST_UNCHECKED;
        w->check = BST_CHECKED;
        break;
    default: break;  // push buttons, and buttons the page checks itself
    }
    afxwnd::notifyParent(w, BN_CLICKED);
    return true;
}

bool CDialogDriver::select(UINT id, int index) {
    if (m_site.ModalEnded()) return false;
    HWND w = usable(id, L"select");
    if (!w) return false;
    if (w->kind != HWND__::kComboBox && w->kind != HWND__::kListBox) {
        acutPrintf(L"\nDialog: the %s %u has no entries to select.\n", kindName(w), id);
        return false;
    }
    // The index is tested before the focus moves, so a bad one leaves both focus and selection
    // alone.
    if (index < 0 || index >= static_cast<int>(w->items.size())) {
        acutPrintf(L"\nDialog: the %s %u has no entry %d.\n", kindName(w), id, index);
        return false;
    }
    afxwnd::setFocus(w);
    if (!afxwnd::isAlive(w)) return false;
    afxwnd::setCurSel(w, index);
    // Sent after the selection is set, so the handler already finds the new entry.
    afxwnd::notifyParent(w, w->kind == HWND__::kComboBox ? CBN_SELCHANGE : LBN_SELCHANGE);
    return true;
}

// Finds the entry by its text and leaves the action, with its tests for an ended dialog and a
// usable control, to select.
bool CDialogDriver::pick(UINT id, const wchar_t* text) {
    HWND w = control(id);
    std::wstring t = text ? text : L"";
    int index = afxwnd::findItem(w, -1, t, true);
    // The looser search runs only if no entry equals the text, so an exact entry wins wherever it
    // stands in the list.
    if (index < 0) index = afxwnd::findItem(w, -1, t, false);
    if (w && index < 0) {
        acutPrintf(L"\nDialog: the %s %u has no entry \"%s\".\n", kindName(w), id, t.c_str());
        return false;
    }
    // A negative index gets this far only if the control is missing; 0 is then a mere placeholder,
    // and select reports the missing control.
    return select(id, index < 0 ? 0 : index);
}

bool CDialogDriver::focus(UINT id) {
    if (m_site.ModalEnded()) return false;
    HWND w = usable(id, L"take the focus");
    if (!w) return false;
    afxwnd::setFocus(w);
    return true;
}

namespace {

// Shared by the four button methods. An ended dialog answers false without a message; a button the
// site will not press gets one.
bool press(CModalSite& site, UINT id, const wchar_t* name) {
    if (site.ModalEnded()) return false;
    if (!site.ModalPress(id)) {
        acutPrintf(L"\nDialog: the %s button is not available.\n", name);
        return false;
    }
    return true;
}

}  // namespace

bool CDialogDriver::ok() { return press(m_site, IDOK, L"OK"); }
bool CDialogDriver::apply() { return press(m_site, ID_APPLY_NOW, L"Apply"); }
bool CDialogDriver::cancel() { return press(m_site, IDCANCEL, L"Cancel"); }
bool CDialogDriver::help() { return press(m_site, IDHELP, L"Help"); }

bool CDialogDriver::close() {
    if (m_site.ModalEnded()) return false;
    // True means that closing was requested, not that the dialog ended; ended() tells that.
    m_site.ModalClose();
    return true;
}

bool CDialogDriver::exists(UINT id) const { return control(id) != nullptr; }

// The readers from here on look controls up without the test in usable, so hidden and disabled
// ones can be inspected too. A missing control gives a neutral value instead of a message.
CString CDialogDriver::text(UINT id) const {
    HWND w = control(id);
    return w ? CString(w->text.c_str()) : CString();
}

int CDialogDriver::check(UINT id) const {
    HWND w = control(id);
    return w ? w->check : BST_UNCHECKED;
}

bool CDialogDriver::enabled(UINT id) const {
    HWND w = control(id);
    return w && w->enabled;
}

bool CDialogDriver::visible(UINT id) const {
    HWND w = control(id);
    return w && w->visible;
}

int CDialogDriver::curSel(UINT id) const {
    HWND w = control(id);
    // The -1 also stands for a control without a selection; exists() tells the two cases apart.
    return w ? w->curSel : -1;
}

int CDialogDriver::count(UINT id) const {
    HWND w = control(id);
    // Here -1 means there is no such control, while 0 is a control without entries.
    return w ? static_cast<int>(w->items.size()) : -1;
}

CString CDialogDriver::item(UINT id, int index) const {
    HWND w = control(id);
    if (!w || index < 0 || index >= static_cast<int>(w->items.size())) return CString();
    return CString(w->items[static_cast<size_t>(index)].text.c_str());
}

UINT CDialogDriver::focusId() const {
    HWND f = afxwnd::focus();
    return f ? f->id : 0;
}

CString CDialogDriver::title() const {
    CString t;
    if (CWnd* w = m_site.ModalWindow()) w->GetWindowText(t);
    return t;
}

int CDialogDriver::activePage() const { return m_site.ModalActivePageIndex(); }

CWnd* CDialogDriver::controls() const { return m_site.ModalControlParent(); }
CWnd* CDialogDriver::window() const { return m_site.ModalWindow(); }

// Searches under the modal window itself, whereas control() searches under the parent the site
// names for controls. A hidden button counts as not enabled.
bool CDialogDriver::buttonEnabled(UINT id) const {
    CWnd* w = m_site.ModalWindow();
    HWND b = afxwnd::findChild(w ? w->GetSafeHwnd() : nullptr, id);
    return b && b->enabled && b->visible;
}

CString CDialogDriver::buttonText(UINT id) const {
    CWnd* w = m_site.ModalWindow();
    HWND b = afxwnd::findChild(w ? w->GetSafeHwnd() : nullptr, id);
    return b ? CString(b->text.c_str()) : CString();
}

bool CDialogDriver::ended() const { return m_site.ModalEnded(); }

// False means that the line could not be understood, and it makes hostRunModal cancel the dialog.
// An action that is understood but refused, such as "DLG CLICK 10" on a disabled control, prints
// its message and still answers true, so the script goes on.
bool CDialogDriver::runLine(const std::wstring& line, bool* done) {
    if (done) *done = false;
    std::wistringstream in(line);
    in.imbue(std::locale::classic());  // identifiers as plain digits, whatever locale is global
    std::wstring prefix, verb;
    in >> prefix >> verb;
    if (afxwnd::foldCase(prefix) != L"DLG" || verb.empty()) {
        acutPrintf(L"\nDialog: \"%s\" is not a dialog line.\n", line.c_str());
        return false;
    }
    verb = afxwnd::foldCase(verb);
    UINT id = 0;
    // The comma drops the result of the action on purpose: an unavailable button does not break
    // the script.
    if (verb == L"OK") return ok(), true;
    if (verb == L"APPLY") return apply(), true;
    if (verb == L"CANCEL") return cancel(), true;
    if (verb == L"HELP") return help(), true;
    if (verb == L"CLOSE") return close(), true;
    if (verb == L"PAGE") {
        int index = -1;
        if (!(in >> index)) return false;
        activatePage(index);
        return true;
    }
    if (verb == L"TYPE") {
        if (!readUint(in, id)) return false;
        std::wstring t = restOf(in);
        type(id, t.c_str());
        return true;
    }
    if (verb == L"CLICK" || verb == L"FOCUS" || verb == L"SHOW") {
        if (!readUint(in, id)) return false;
        if (verb == L"CLICK") click(id);
        else if (verb == L"FOCUS") focus(id);
        else {
            // Uses control() and not usable(), so that SHOW can also describe a disabled or hidden
            // control.
            HWND w = control(id);
            if (!w) acutPrintf(L"\nDialog: no control %u.\n", id);
            else
                acutPrintf(L"\nControl %u (%s): text \"%s\", check %d, selection %d of %d, %s, %s\n", id,
                           kindName(w), w->text.c_str(), w->check, w->curSel,
                           static_cast<int>(w->items.size()), w->enabled ? L"enabled" : L"disabled",
                           w->visible ? L"visible" : L"hidden");
        }
        return true;
    }
    if (verb == L"SELECT") {
        int index = -1;
        if (!readUint(in, id) || !(in >> index)) return false;
        select(id, index);
        return true;
    }
    if (verb == L"PICK") {
        if (!readUint(in, id)) return false;
        std::wstring t = restOf(in);
        pick(id, t.c_str());
        return true;
    }
    if (verb == L"ANSWER") {
        std::wstring word;
        in >> word;
        int code = answerCode(word);
        if (!code) return false;
        hostPushMessageBoxAnswer(code);
        return true;
    }
    if (verb == L"FILE") {
        // Takes the rest of the line instead of one word, so a path may contain blanks.
        std::wstring path = restOf(in);
        if (path.empty()) return false;
        hostPushFileDialogAnswer(path.c_str());
        return true;
    }
    if (verb == L"FILE-CANCEL") {
        hostPushFileDialogCancel();
        return true;
    }
    if (verb == L"COLOR") {
        int r = -1, g = -1, b = -1;
        // RGB keeps only the low byte of each part, so 256 would silently become 0; out-of-range
        // parts are refused instead.
        if (!(in >> r >> g >> b) || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return false;
        hostPushColorDialogAnswer(RGB(r, g, b));
        return true;
    }
    if (verb == L"COLOR-CANCEL") {
        hostPushColorDialogCancel();
        return true;
    }
    acutPrintf(L"\nDialog: \"%s\" is not a dialog line.\n", line.c_str());
    return false;
}

void hostPushDialogHandler(HostDialogHandler handler) {
    // An empty handler would otherwise use up the turn of a dialog without being able to drive it.
    if (handler) handlers().push_back(std::move(handler));
}

void hostClearDialogHandlers() { handlers().clear(); }

size_t hostPendingDialogHandlers() { return handlers().size(); }

CDialogDriver* hostActiveDialog() { return running().empty() ? nullptr : running().back(); }

// Returns only after the dialog has ended or been told to end by force. A queued handler takes
// precedence, and the input queue is then not read here at all.
void hostRunModal(CModalSite& site) {
    CDialogDriver driver(site);
    running().push_back(&driver);
    // CMDACTIVE shows a modal dialog while one runs, nested ones included.
    hostSetDialogActive(true);
    // The destructor runs on every way out, exceptions included, so the stack never keeps a
    // pointer to a driver that is gone. The flag goes off only when the outermost dialog leaves.
    struct Pop {
        ~Pop() {
            running().pop_back();
            hostSetDialogActive(!running().empty());
        }
    } pop;
    if (!handlers().empty()) {
        // Taken out of the queue before it runs: a nested dialog opened by the handler then gets
        // the next handler and not this one again.
        HostDialogHandler handler = std::move(handlers().front());
        handlers().pop_front();
        try {
            handler(driver);
        } catch (...) {
            // A test's handler that throws (a failed assertion) cancels the dialog.
            acutPrintf(L"\nDialog: the dialog handler failed.\n");
        }
        // Returning from the handler does not close the dialog; a handler has to end it with ok(),
        // cancel() or the like.
        if (!site.ModalEnded()) {
            acutPrintf(L"\nDialog: the dialog was left open; it is cancelled.\n");
            site.ModalForceEnd();
        }
        return;
    }
    while (!site.ModalEnded()) {
        std::wstring line;
        // Only peeks, so that a line not meant for the dialog can be left in the queue.
        if (!hostPeekInput(line)) {
            acutPrintf(L"\nDialog: no more input; the dialog is cancelled.\n");
            site.ModalForceEnd();
            break;
        }
        if (!isDriverLine(line)) {
            // The line belongs to whatever comes after the dialog: it stays queued.
            acutPrintf(L"\nDialog: \"%s\" is not a dialog line; the dialog is cancelled.\n", line.c_str());
            site.ModalForceEnd();
            break;
        }
        // Removed before it is run, because the line may open a nested dialog that reads from the
        // same queue and must start with the line after it. A broken dialog line is therefore used
        // up.
        hostPopInput(line);
        if (!driver.runLine(line)) {
            acutPrintf(L"\nDialog: the script is broken here; the dialog is cancelled.\n");
            site.ModalForceEnd();
            break;
        }
    }
}
