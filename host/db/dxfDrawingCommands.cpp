/*
 * Runs the drawing-file commands and the open and save calls behind them. A command asks for a
 * name on the command line, passes it to the open or save call and turns the resulting status into
 * a command return code. Those calls print their own failures, so the commands add no message. The
 * state they share is the host's current drawing and the working database, which an open switches
 * only after the whole file has been read.
 */
#include "db/dxfDrawingCommands.h"

#include <cwchar>

#include "db/dbundo.h"
#include "db/dxfDrawingReader.h"
#include "db/dxfDrawingWriter.h"
#include "ed/commands.h"
#include "ed/edreactor.h"
#include "ed/input.h"
#include "ut/acutprint.h"
#include "win/filesys.h"

std::wstring hostDrawingFileName(const std::wstring& name) {
    size_t slash = name.find_last_of(L"\\/");
    size_t dot = name.find_last_of(L'.');
    // A dot counts as an extension only after the last slash: "jobs.old/plan" has its dot at 4 and
    // its slash at 8, so it becomes "jobs.old/plan.dxf", while "plan.dwg" stays as it is.
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return name + L".dxf";
    return name;
}

Acad::ErrorStatus hostOpenDrawing(const ACHAR* fileName, std::wstring* errorOut) {
    std::wstring name = fileName ? fileName : L"";
    // A name without an extension is the DXF file of that name, unless a file is spelled so.
    if (!name.empty() && !hostPathExists(name.c_str())) name = hostDrawingFileName(name);
    DxfReadResult result;
    Acad::ErrorStatus es;
    {
        // The scope closes before warnings are printed and reactors are called, so it covers the
        // read alone.
        HostNoCommandScope noCommands(L"a drawing read");
        es = dxfOpenDrawing(name.c_str(), result);
    }
    for (const std::wstring& w : result.warnings) acutPrintf(L"\n%s", w.c_str());
    if (es != Acad::eOk) {
        acutPrintf(L"\nThe drawing %s was not opened: %s\n", name.c_str(), result.error.c_str());
        if (errorOut) *errorOut = result.error;
        return es;
    }
    AcDbDatabase* db = result.db;
    // Both switches come before the notification, so a reactor that asks for the working database
    // gets the drawing just read.
    hostSetCurrentDrawing(db);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    hostNotifyDrawingRead(db);
    if (errorOut) errorOut->clear();
    return Acad::eOk;
}

void hostNotifyDrawingRead(AcDbDatabase* db) {
    // What the modules do to the drawing as it comes in (parts rebuilt from
    // their records) belongs to the reading, which no UNDO takes back: it is
    // not recorded, as the reading itself is not.
    const bool recording = hostUndoRecording(db);
    hostSetUndoRecording(false, db);
    hostForEachEditorReactor([db](AcEditorReactor* r) { r->dxfInComplete(db); });
    // Puts back the earlier state instead of switching recording on, so a database that was not
    // being recorded stays that way.
    hostSetUndoRecording(recording, db);
}

Acad::ErrorStatus hostSaveDrawing(const ACHAR* fileName, AcDbDatabase* db, std::wstring* errorOut) {
    if (!db) db = acdbHostApplicationServices()->workingDatabase();
    std::wstring name = hostDrawingFileName(fileName ? fileName : L"");
    std::wstring error;
    if (!db) error = L"no drawing";
    // This status stands when there is no database, so that case reaches the same failure message
    // below.
    Acad::ErrorStatus es = Acad::eNullObjectPointer;
    if (db) {
        hostForEachEditorReactor([&](AcEditorReactor* r) { r->beginSave(db, name.c_str()); });
        es = dxfSaveDrawing(db, name.c_str(), &error);
        // Sent only after a successful write; a reactor that heard beginSave can't count on
        // hearing this.
        if (es == Acad::eOk) hostForEachEditorReactor([&](AcEditorReactor* r) { r->saveComplete(db, name.c_str()); });
    }
    if (es != Acad::eOk) acutPrintf(L"\nThe drawing was not saved to %s: %s\n", name.c_str(), error.c_str());
    if (errorOut) *errorOut = error;
    return es;
}

namespace {

// A file name from the command line (or the script feeding it).
bool askFileName(const ACHAR* prompt, std::wstring& name) {
    ACHAR buf[2049] = {0};
    int rc = acedGetString(1, prompt, buf, 2049);
    // False means the input gave no string. An empty answer still returns true, because saveAs
    // reads it as accepting the offered name.
    if (rc != RTNORM) return false;
    name = buf;
    size_t b = name.find_first_not_of(L" \t");
    size_t e = name.find_last_not_of(L" \t");
    // An answer of blanks only becomes empty. For "  a b ", b is 2 and e is 4, so three characters
    // remain: "a b".
    name = b == std::wstring::npos ? std::wstring() : name.substr(b, e - b + 1);
    // A quoted name may hold blanks.
    if (name.size() >= 2 && name.front() == L'"' && name.back() == L'"') name = name.substr(1, name.size() - 2);
    return true;
}

int newCommand() {
    AcDbDatabase* db = hostNewDrawing();
    if (!db) return RTERROR;
    acdbHostApplicationServices()->setWorkingDatabase(db);
    return RTNORM;
}

int openCommand() {
    std::wstring name;
    if (!askFileName(L"\nEnter name of drawing to open: ", name)) return RTCAN;
    if (name.empty()) return RTCAN;
    return hostOpenDrawing(name.c_str()) == Acad::eOk ? RTNORM : RTERROR;
}

// With keepName, an empty answer saves under the drawing's present name; without it, or when the
// drawing has no name yet, an empty answer cancels.
int saveAs(bool keepName) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) db = hostCurrentDrawing();
    if (!db) {
        acutPrintf(L"\nNo drawing is open.\n");
        return RTERROR;
    }
    const ACHAR* current = nullptr;
    db->getFilename(current);
    std::wstring currentName = current ? current : L"";
    std::wstring prompt = currentName.empty() || !keepName
                              ? std::wstring(L"\nSave drawing as: ")
                              : L"\nSave drawing as <" + currentName + L">: ";
    std::wstring name;
    if (!askFileName(prompt.c_str(), name)) return RTCAN;
    if (name.empty()) {
        if (!keepName || currentName.empty()) return RTCAN;
        name = currentName;
    }
    return hostSaveDrawing(name.c_str(), db) == Acad::eOk ? RTNORM : RTERROR;
}

// The global's constructor registers the commands during static initialization, so
// hostRegisterBuiltinCommand has to work before main and can't depend on another file's globals
// being constructed.
struct RegisterDrawingCommands {
    RegisterDrawingCommands() {
        hostRegisterBuiltinCommand(L"NEW", newCommand);
        hostRegisterBuiltinCommand(L"OPEN", openCommand);
        hostRegisterBuiltinCommand(L"SAVE", [] { return saveAs(true); });
        hostRegisterBuiltinCommand(L"SAVEAS", [] { return saveAs(false); });
    }
} g_registerDrawingCommands;

}  // namespace
