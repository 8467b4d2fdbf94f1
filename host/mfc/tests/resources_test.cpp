// Resources: the current resource handle and its scoped switch (restored on
// every path), the search through extension modules, missing templates,
// controls and strings, and the German resource module of the preferences
// sheet loaded from ArxDll19_64 as the preferences module loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "mfc/ressection.h"
#include "mfc/tests/mfcTestSupport.h"
#include "mfc/windowstate.h"
#include "win/library.h"

namespace {

constexpr UINT kTemplate = 7200;

class ResourcesTest : public HostFixture {
protected:
    // Each id lives in one module only, string 10 in own and string 11 in other, so a string that
    // loads also tells which module was searched.
    void SetUp() override {
        HostFixture::SetUp();
        own = hostCreateResourceModule(L"own");
        other = hostCreateResourceModule(L"other");
        hostAddDialogTemplate(own, dialogTemplate(kTemplate, L"Own", {control(1, L"EDIT", 0), control(2, L"EDIT", 0)}));
        hostAddString(own, 10, L"own ten");
        hostAddString(other, 11, L"other eleven");
    }
    void TearDown() override {
        hostDeleteResourceModule(own);
        hostDeleteResourceModule(other);
        HostFixture::TearDown();
    }
    HINSTANCE own = nullptr;
    HINSTANCE other = nullptr;
};

// Ways out of a scope that switched the resource handle.
enum class Exit { kNormal, kEarlyReturn, kException };

// The function may leave by a throw, so the handle seen inside the scope goes out through the
// reference and not through the return value.
int switchedWork(HINSTANCE to, Exit exit, HINSTANCE& seen) {
    CAcModuleResourceOverride scope(to);
    seen = AfxGetResourceHandle();
    if (exit == Exit::kEarlyReturn) return 1;
    if (exit == Exit::kException) throw std::runtime_error("leaving");
    return 0;
}

TEST_F(ResourcesTest, TheScopedSwitchIsRestoredOnEveryPath) {
    for (Exit exit : {Exit::kNormal, Exit::kEarlyReturn, Exit::kException}) {
        // Starts from other, not from own, so a switch that was not undone would show up as own.
        AfxSetResourceHandle(other);
        HINSTANCE seen = nullptr;
        try {
            switchedWork(own, exit, seen);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(seen, own);
        EXPECT_EQ(AfxGetResourceHandle(), other) << static_cast<int>(exit);
    }
    {
        // Nested switches unwind in order.
        CAcModuleResourceOverride outer(own);
        {
            // Null is a value like any other here: it becomes the current handle and is undone
            // like the rest.
            CAcModuleResourceOverride inner(nullptr);
            EXPECT_EQ(AfxGetResourceHandle(), nullptr);
        }
        EXPECT_EQ(AfxGetResourceHandle(), own);
    }
    EXPECT_EQ(AfxGetResourceHandle(), other);
}

TEST_F(ResourcesTest, StringsComeFromTheCurrentModuleThenTheExtensionModules) {
    AfxSetResourceHandle(own);
    CString text = L"unchanged";
    EXPECT_FALSE(text.LoadString(11));
    EXPECT_EQ(text, L"unchanged") << "a missing string leaves the text";
    EXPECT_TRUE(text.LoadString(10));
    EXPECT_EQ(text, L"own ten");

    AFX_EXTENSION_MODULE ext = {FALSE, nullptr, nullptr};
    ASSERT_TRUE(AfxInitExtensionModule(ext, other));
    EXPECT_TRUE(AfxInitExtensionModule(ext, other));
    // As in MFC, the object links itself into the list of searched modules when made and is
    // deleted by AfxTermExtensionModule, so the test must not delete it.
    auto* library = new CDynLinkLibrary(ext);
    (void)library;
    EXPECT_TRUE(text.LoadString(11));
    EXPECT_EQ(text, L"other eleven");
    AfxTermExtensionModule(ext);
    EXPECT_FALSE(text.LoadString(11)) << "the ended extension module is no longer searched";
}

TEST_F(ResourcesTest, TakenAwayResourcesAreMissing) {
    AfxSetResourceHandle(own);
    DialogTemplate t;
    ASSERT_TRUE(hostFindDialogTemplate(kTemplate, t));
    EXPECT_EQ(t.caption, L"Own");
    EXPECT_EQ(t.controls.size(), 2u);

    // The module was made as "own"; the upper case name shows that the lookup ignores case.
    hostResourceRemoveControl(L"OWN", kTemplate, 1);
    ASSERT_TRUE(hostFindDialogTemplate(kTemplate, t));
    ASSERT_EQ(t.controls.size(), 1u);
    EXPECT_EQ(t.controls[0].id, 2u);

    hostResourceRemoveString(L"own", 10);
    CString text;
    EXPECT_FALSE(text.LoadString(10));

    hostResourceRemoveTemplate(L"own", kTemplate);
    EXPECT_FALSE(hostFindDialogTemplate(kTemplate, t));
    CDialog dialog(kTemplate);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(transcriptHas(transcript(), L"7200 is missing from the resource module own"));

    // Takes back the removals made above, so both the template and string 10 are found again.
    hostResourceRestoreAll();
    EXPECT_TRUE(hostFindDialogTemplate(kTemplate, t));
    EXPECT_TRUE(text.LoadString(10));
}

TEST_F(ResourcesTest, AHandleWithoutResourcesFindsNothing) {
    AfxSetResourceHandle(nullptr);
    DialogTemplate t;
    EXPECT_FALSE(hostFindDialogTemplate(kTemplate, t));
    // A module loaded as a library but holding no resource section.
    HMODULE plain = LoadLibraryW(hostWiden(std::string(ZARN_MODULE_DIR) + "/mrv_gr01.arx").c_str());
    ASSERT_NE(plain, nullptr);
    AfxSetResourceHandle(plain);
    EXPECT_EQ(hostResourceModuleName(plain), L"");
    EXPECT_FALSE(hostFindDialogTemplate(6125, t));
    // The handle is cleared first, so that it does not go on naming a library that has been
    // unloaded.
    AfxSetResourceHandle(nullptr);
    FreeLibrary(plain);
}

// The German resource module, copied where the preferences module looks.
class TxtpackTest : public HostFixture {
protected:
    // The copy must be in place before the load. The library is loaded through the Z: path, which
    // has to lead to the same directory under installRoot(). If the load fails, the ASSERT ends
    // SetUp, the test body is skipped and TearDown still runs, with module null.
    void SetUp() override {
        HostFixture::SetUp();
        namespace fs = std::filesystem;
        fs::create_directories(installRoot() + "/ArxDll19_64");
        fs::copy_file(std::string(ZARN_MODULE_DIR) + "/txtpack_de.dll", installRoot() + "/ArxDll19_64/txtpack_de.dll");
        module = LoadLibraryW(L"Z:\\ArxDll19_64\\txtpack_de.dll");
        ASSERT_NE(module, nullptr);
        AfxSetResourceHandle(module);
    }
    void TearDown() override {
        AfxSetResourceHandle(nullptr);
        if (module) FreeLibrary(module);
        HostFixture::TearDown();
    }
    // Static texts share IDC_STATIC and would count as duplicates, so they are left out. A
    // function that returns a value cannot use ASSERT_TRUE; a missing template is reported and
    // gives an empty list, so the caller's comparison fails as well.
    std::vector<UINT> controlIds(UINT templateId) {
        DialogTemplate t;
        EXPECT_TRUE(hostFindDialogTemplate(templateId, t)) << templateId;
        std::vector<UINT> ids;
        for (const auto& c : t.controls)
            if (c.id != IDC_STATIC) ids.push_back(c.id);
        return ids;
    }
    HMODULE module = nullptr;
};

TEST_F(TxtpackTest, HoldsEveryTemplateAndControlTheSheetUses) {
    struct Case {
        UINT templateId;
        std::set<UINT> controls;
    };
    const Case cases[] = {
        {6125, {2059, 2060, 2064, 2065, 1020}},
        {6126, {4846, 3081, 2063, 2060, 2061, 2062, 2064, 2058, 2059, 2065, 2066, 3082, 8057, 1020}},
        {6128, {3081, 3085, 3082, 3083, 3084}},
        {6129, {3081, 3082, 4055, 4846, 4849, 4850, 4851, 4852, 4853, 4854, 4855, 4856, 4857, 4858, 4041,
                4056, 4859, 8057, 8058, 8069}},
        {6130, {3081, 4055, 4056, 3082, 4057, 4058, 3083, 3084, 4850, 8057, 8058}},
        {6132, {2059, 2060, 2061, 2062, 2063, 3081, 2085, 2086, 2087}},
    };
    EXPECT_EQ(hostResourceModuleName(module), L"txtpack_de");
    for (const Case& c : cases) {
        std::vector<UINT> ids = controlIds(c.templateId);
        // The set compares without regard to order and finds both missing and extra ids, but hides
        // repeats. Those show in the sizes: ids 2059, 2059, 2060 would make a list of 3 and a set
        // of 2.
        std::set<UINT> unique(ids.begin(), ids.end());
        EXPECT_EQ(unique, c.controls) << c.templateId;
        EXPECT_EQ(unique.size(), ids.size()) << "no id twice on page " << c.templateId;
    }
}

// The radio groups list their radios in the order of the values they stand
// for, so a group's index is its value (or value - 1).
TEST_F(TxtpackTest, RadioGroupsRunInValueOrder) {
    struct Case {
        UINT templateId;
        std::vector<UINT> group;
    };
    // The order matters here, unlike in the sets above, and it is not always numeric: in the first
    // group of 6126, index 0 is 2063, index 1 is 2060 and index 5 is 2058.
    const Case cases[] = {
        {6125, {2059, 2060}},
        {6125, {2064, 2065}},
        {6126, {2063, 2060, 2061, 2062, 2064, 2058}},
        {6126, {2059, 2065, 2066}},
        {6132, {2059, 2060, 2061, 2062, 2063}},
        {6132, {2085, 2086, 2087}},
    };
    for (const Case& c : cases) {
        CDialog page(c.templateId);
        ASSERT_TRUE(page.CreateFromTemplate(nullptr));
        HWND first = page.GetDlgItem(static_cast<int>(c.group[0]))->GetSafeHwnd();
        std::vector<UINT> radios;
        // groupFrom runs on to the next WS_GROUP and may pass other controls, so only the auto
        // radios are kept.
        for (HWND w : afxwnd::groupFrom(first))
            if (afxwnd::isAutoRadio(w)) radios.push_back(w->id);
        EXPECT_EQ(radios, c.group) << c.templateId << " from " << c.group[0];
        // groupFrom accepts any window as a start. This check makes sure that the first radio
        // really opens a group and is not in the middle of a longer one.
        EXPECT_TRUE(page.GetDlgItem(static_cast<int>(c.group[0]))->GetStyle() & WS_GROUP);
        page.DestroyWindow();
    }
}

TEST_F(TxtpackTest, HoldsTheChoiceStringsAndTheLanguageMark) {
    const wchar_t* expected[] = {L"Standard", L"Benutzer", L"Projekt", L"Firma", L"Netzwerk"};
    for (UINT id = 4200; id <= 4204; ++id) {
        CString text;
        EXPECT_TRUE(text.LoadString(id)) << id;
        EXPECT_EQ(text, expected[id - 4200]);
    }
    auto mark = reinterpret_cast<unsigned int (*)()>(GetProcAddress(module, "DIIMain"));
    ASSERT_NE(mark, nullptr);
    // Only the low 16 bits are compared; the upper ones may hold anything.
    EXPECT_EQ(mark() & 0xFFFFu, 0x5A52u);
    hostResourceRemoveString(L"txtpack_de", 4202);
    CString text;
    EXPECT_FALSE(text.LoadString(4202));
    EXPECT_TRUE(text.LoadString(4203));
}

TEST_F(TxtpackTest, PagesBuiltFromTheModuleCarryTheirControlKinds) {
    CDialog page(6129);
    ASSERT_TRUE(page.CreateFromTemplate(nullptr));
    // The casts succeed only if the object made for the control has the class that fits its kind
    // in the template. A control that is not found gives null and fails them too.
    EXPECT_NE(dynamic_cast<CComboBox*>(page.GetDlgItem(4041)), nullptr);
    EXPECT_NE(dynamic_cast<CComboBox*>(page.GetDlgItem(4056)), nullptr);
    EXPECT_NE(dynamic_cast<CEdit*>(page.GetDlgItem(3081)), nullptr);
    EXPECT_NE(dynamic_cast<CButton*>(page.GetDlgItem(4859)), nullptr);
    EXPECT_EQ(page.TemplateCaption(), L"Datenbank");
    page.DestroyWindow();
    // The first page is gone by now; a second one, built after the removal, shows the control
    // missing.
    hostResourceRemoveControl(L"txtpack_de", 6129, 4859);
    CDialog without(6129);
    ASSERT_TRUE(without.CreateFromTemplate(nullptr));
    EXPECT_EQ(without.GetDlgItem(4859), nullptr);
    without.DestroyWindow();
}

}  // namespace
