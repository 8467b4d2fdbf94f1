// The common dialogs: file open/save and colour. They answer from answers
// a test or a script queued beforehand (a path, a colour, or a cancel);
// with none queued they are cancelled. Every call is recorded with what it
// was asked, so tests can check the filter, flags and default extension.
#pragma once
#include <string>
#include <vector>

#include "mfc/cdialog.h"

#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_EXPLORER 0x00080000u

#define CC_RGBINIT 0x00000001u
#define CC_FULLOPEN 0x00000002u
#define CC_ANYCOLOR 0x00000100u

struct OPENFILENAME {
    DWORD lStructSize;
    DWORD Flags;
    LPCTSTR lpstrTitle;
    LPCTSTR lpstrInitialDir;
    LPCTSTR lpstrDefExt;
};

struct CHOOSECOLOR {
    DWORD lStructSize;
    DWORD Flags;
    COLORREF rgbResult;
};

class ARXHOST_API CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defExt = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);
    INT_PTR DoModal() override;
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;

    OPENFILENAME m_ofn;

private:
    BOOL m_open;
    CString m_defExt;
    CString m_fileName;
    CString m_filter;
    CString m_path;
};

class ARXHOST_API CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF init = 0, DWORD flags = 0, CWnd* parent = nullptr);
    INT_PTR DoModal() override;
    COLORREF GetColor() const;
    void SetCurrentColor(COLORREF colour);

    CHOOSECOLOR m_cc;
};

struct HostFileDialogCall {
    bool open = true;
    std::wstring defaultExtension;
    std::wstring fileName;
    std::wstring filter;
    DWORD flags = 0;
    std::wstring answer;  // the path taken, "" when cancelled
    INT_PTR result = IDCANCEL;
};

struct HostColorDialogCall {
    COLORREF initial = 0;
    DWORD flags = 0;
    COLORREF answer = 0;
    INT_PTR result = IDCANCEL;
};

// The answer of the next file dialog: a path (Windows or Linux form), or a cancel.
ARXHOST_API void hostPushFileDialogAnswer(const wchar_t* path);
ARXHOST_API void hostPushFileDialogCancel();
ARXHOST_API void hostPushColorDialogAnswer(COLORREF colour);
ARXHOST_API void hostPushColorDialogCancel();
ARXHOST_API void hostClearCommonDialogAnswers();
ARXHOST_API const std::vector<HostFileDialogCall>& hostFileDialogCalls();
ARXHOST_API const std::vector<HostColorDialogCall>& hostColorDialogCalls();
ARXHOST_API void hostClearCommonDialogCalls();
