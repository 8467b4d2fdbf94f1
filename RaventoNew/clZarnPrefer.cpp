#include "RaventoNew/clZarnPrefer.h"

#include <new>
#include "RaventoNew/moduleResources.h"
#include "RaventoNew/parameterOutputs.h"
#include "RaventoNew/parameterSets.h"
#include "RaventoNew/preferencesDialog.h"
#include "RaventoNew/xrecordItems.h"

// Oldest first, as QueryInterface's base expects. A further interface needs a new entry here, a
// new array size, a new length in the constructor and a new base class there.
const IID* const kPreferInterfaceChain[14] = {
    &IID_IPrefer1, &IID_IPrefer2, &IID_IPrefer3,  &IID_IPrefer4,  &IID_IPrefer5,  &IID_IPrefer6,  &IID_IPrefer7,
    &IID_IPrefer8, &IID_IPrefer9, &IID_IPrefer10, &IID_IPrefer11, &IID_IPrefer12, &IID_IPrefer13, &IID_IPrefer14,
};

// Names the fifteen parameters that PREFER_COMMON_OUTPUTS declares, in order, so that they head
// each output array and the method's own pointers follow from 16 on.
#define COMMON_ARGS p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15

namespace {

// The length is deduced from the array, so the count cannot drift away from the listed pointers.
template <std::size_t N>
ParameterOutputs outputsOf(void* const (&outputs)[N])
{
    return ParameterOutputs(outputs, static_cast<int>(N));
}

// The limit is fixed, so a caller's text buffer must have room for kItemTextSize characters.
void copyOut(ACHAR* out, const std::wstring& text)
{
    copyTextBounded(out, kItemTextSize, text.c_str());
}

// getItemReal, getItemFloat and getItemInt: the value read, or zero, goes to
// the caller's output.
template <class T>
int answerItem(clPrefer* reader, bool (clPrefer::*read)(const ACHAR*, const ACHAR*, int, T&),
               const ACHAR* dictionary, const ACHAR* record, int item, T* out)
{
    // T follows from the reader passed in, so one body serves three types: &clPrefer::readInt
    // makes it int. The value starts at zero, and without a reader that zero still reaches the
    // caller, with 0 as the answer.
    T value = T();
    bool found = reader && (reader->*read)(dictionary, record, item, value);
    if (out)
        *out = value;
    return found ? 1 : 0;
}

// The parameter sets that answer the common outputs and item 22 as output 16.
int answerSetWithItem22(const ParameterValues& v, void* const (&outputs)[16])
{
    ParameterOutputs out = outputsOf(outputs);
    out.common(v, false);
    out.number(16, v.number[22]);
    return 1;
}

// Outputs 16 to 23 of the larger dialog slots: items 26 to 32, then the first
// graphics value.
void putDialogExtras(const ParameterOutputs& out, const ParameterValues& v)
{
    out.number(16, v.number[26]);
    // Item 27 goes to output 17 and item 32 to output 22, which leaves 23 for the graphics value.
    for (int item = 27; item <= 32; ++item)
        out.number(item - 10, v.number[item]);
    out.number(23, v.graphics[1]);
}

// Outputs 16 to 24 of the database parameter sets: item 22, items 26 to 32,
// then the first graphics value.
void putDatabaseExtras(const ParameterOutputs& out, const ParameterValues& v)
{
    out.number(16, v.number[22]);
    // Item 22 takes output 16 here, so the items sit one place later than in putDialogExtras: item
    // 26 goes to output 17 and item 32 to output 23.
    for (int item = 26; item <= 32; ++item)
        out.number(item - 9, v.number[item]);
    out.number(24, v.graphics[1]);
}

// The user database's flag and folder, and its file where the caller asks.
void answerUserDatabase(double* flag, ACHAR* folder, ACHAR* file)
{
    // The values are fetched into locals first, because the global function fills references while
    // the caller's flag pointer may be null.
    double f = 0.0;
    std::wstring dir, path;
    ::getUserDatabase(f, dir, path);
    if (flag)
        *flag = f;
    copyOut(folder, dir);
    copyOut(file, path);
}

}  // namespace

// The reader is allocated without throwing and may therefore be null. The item methods test for
// that and answer 0.
clZarnPrefer::clZarnPrefer()
    : ZarnServiceObject<IPrefer14>(kPreferInterfaceChain, 14, PREFER_VERSION_TEXT),
      m_pReader(new (std::nothrow) clPrefer)
{
}

// Reached through Release when the last reference goes; the reader belongs to this object alone.
clZarnPrefer::~clZarnPrefer()
{
    delete m_pReader;
}

// Only fills its slot in the interface: it touches none of its arguments and answers 0.
int clZarnPrefer::reservedMethod(void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*,
                                 void*, void*, void*, void*, void*, void*, void*, void*, void*)
{
    return 0;
}

int clZarnPrefer::showDialog(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                             double* p20)
{
    PreferResourceScope resources;
    void* const outputs[] = {COMMON_ARGS, p16, p17, p18, p19, p20};
    ParameterOutputs out = outputsOf(outputs);
    // Zeroed before the dialog opens, so outputs 16 to 20 are zero when showPreferencesDialog
    // answers false, while the common outputs keep what the caller had in them.
    for (int i = 16; i <= 20; ++i)
        out.number(i, 0.0);
    ParameterValues v;
    if (!showPreferencesDialog(v))
        return 0;
    out.common(v, true);
    // Items 29 to 32 go to outputs 16 to 19. showDialogExt puts the same items at 19 to 22.
    out.number(16, v.number[29]);
    out.number(17, v.number[30]);
    out.number(18, v.number[31]);
    out.number(19, v.number[32]);
    out.number(20, v.graphics[1]);
    return 1;
}

int clZarnPrefer::getItemReal(const ACHAR* dictionary, const ACHAR* record, int item, double* out)
{
    PreferResourceScope resources;
    return answerItem(m_pReader, &clPrefer::readReal, dictionary, record, item, out);
}

int clZarnPrefer::getItemFloat(const ACHAR* dictionary, const ACHAR* record, int item, float* out)
{
    PreferResourceScope resources;
    return answerItem(m_pReader, &clPrefer::readFloat, dictionary, record, item, out);
}

int clZarnPrefer::getItemText(const ACHAR* dictionary, const ACHAR* record, int item, ACHAR* out)
{
    PreferResourceScope resources;
    // Starts out empty, so a failed read hands the caller "" rather than stray characters.
    ACHAR buffer[kItemTextSize] = {0};
    bool found = m_pReader && m_pReader->readText(dictionary, record, item, buffer);
    copyOut(out, buffer);
    return found ? 1 : 0;
}

int clZarnPrefer::getItemInt(const ACHAR* dictionary, const ACHAR* record, int item, int* out)
{
    PreferResourceScope resources;
    return answerItem(m_pReader, &clPrefer::readInt, dictionary, record, item, out);
}

int clZarnPrefer::getItemString(const ACHAR* dictionary, const ACHAR* record, int item, CString& out)
{
    PreferResourceScope resources;
    // The caller's string goes straight to the reader; without a reader it stays as it was.
    return (m_pReader && m_pReader->readString(dictionary, record, item, out)) ? 1 : 0;
}

int clZarnPrefer::getParameterSetV1(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                                    double* p20)
{
    PreferResourceScope resources;
    ParameterValues v;
    fillParametersV1(v);
    void* const outputs[] = {COMMON_ARGS, p16, p17, p18, p19, p20};
    ParameterOutputs out = outputsOf(outputs);
    out.common(v, false);
    // Of the method's own outputs only 20 is written; 16 to 19 keep the caller's values.
    out.number(20, v.graphics[1]);
    return 1;
}

int clZarnPrefer::getParameterSet(PREFER_COMMON_OUTPUTS, double* p16)
{
    PreferResourceScope resources;
    void* const outputs[] = {COMMON_ARGS, p16};
    return answerSetWithItem22(fillParametersV2(), outputs);
}

int clZarnPrefer::setDisplay2dParameter(int* value)
{
    PreferResourceScope resources;
    // The leading :: is needed here and in the other forwarding methods, because the plain name
    // would find the member itself. A null pointer changes nothing, yet the answer is still 1.
    if (value)
        ::setDisplay2dParameter(*value);
    return 1;
}

int clZarnPrefer::setParameter7(int* value)
{
    PreferResourceScope resources;
    // The pointer works both ways: the caller's value goes in, and the global function's answer
    // replaces it.
    if (value)
        *value = ::setParameter7(*value);
    return 1;
}

int clZarnPrefer::getPressureSettings(int* druckPN, int* valuePN, int* druckDB)
{
    PreferResourceScope resources;
    // Locals receive all three values, so a caller may pass null for those it does not want.
    int a = 0, b = 0, c = 0;
    ::getPressureSettings(a, b, c);
    if (druckPN)
        *druckPN = a;
    if (valuePN)
        *valuePN = b;
    if (druckDB)
        *druckDB = c;
    return 1;
}

int clZarnPrefer::showDialogExt(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                                double* p20, double* p21, double* p22, double* p23)
{
    PreferResourceScope resources;
    ParameterValues v;
    // When the dialog answers false, no output is touched at all, unlike in showDialog.
    if (!showPreferencesDialog(v))
        return 0;
    void* const outputs[] = {COMMON_ARGS, p16, p17, p18, p19, p20, p21, p22, p23};
    ParameterOutputs out = outputsOf(outputs);
    out.common(v, true);
    putDialogExtras(out, v);
    return 1;
}

int clZarnPrefer::getParameterSetDb(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                                    double* p20, double* p21, double* p22, double* p23, double* p24)
{
    PreferResourceScope resources;
    ParameterValues v;
    // Both database methods, this one and getParameterSetDbFull, take their values from
    // fillParametersV3.
    fillParametersV3(v);
    void* const outputs[] = {COMMON_ARGS, p16, p17, p18, p19, p20, p21, p22, p23, p24};
    ParameterOutputs out = outputsOf(outputs);
    out.common(v, false);
    putDatabaseExtras(out, v);
    return 1;
}

int clZarnPrefer::getParameterSetExt(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                                     double* p20, double* p21)
{
    PreferResourceScope resources;
    const ParameterValues& v = fillParametersV2();
    void* const outputs[] = {COMMON_ARGS, p16, p17, p18, p19, p20, p21};
    ParameterOutputs out = outputsOf(outputs);
    out.common(v, false);
    out.number(16, v.number[22]);
    for (int item = 29; item <= 32; ++item)
        out.number(item - 12, v.number[item]);
    out.number(21, v.graphics[1]);
    return 1;
}

int clZarnPrefer::getParameterSetFlags(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18,
                                       double* p19)
{
    PreferResourceScope resources;
    const ParameterValues& v = fillParametersV2();
    void* const outputs[] = {COMMON_ARGS, p16, p17, p18, p19};
    ParameterOutputs out = outputsOf(outputs);
    out.common(v, false);
    // Output 16 is not touched.
    out.number(17, v.number[30]);
    out.number(18, v.number[31]);
    out.number(19, v.number[32]);
    return 1;
}

void clZarnPrefer::getInsulationLayerName(ACHAR* out)
{
    PreferResourceScope resources;
    copyOut(out, ::getInsulationLayerName());
}

void clZarnPrefer::getParameterText13(ACHAR* out)
{
    PreferResourceScope resources;
    copyOut(out, ::getParameterText13());
}

int clZarnPrefer::getParameterSetV4(PREFER_COMMON_OUTPUTS, double* p16)
{
    PreferResourceScope resources;
    void* const outputs[] = {COMMON_ARGS, p16};
    ParameterValues v;
    fillParametersV4(v);
    return answerSetWithItem22(v, outputs);
}

void clZarnPrefer::getLayerNameItem8(ACHAR* out)
{
    PreferResourceScope resources;
    copyOut(out, ::getLayerNameItem8());
}

void clZarnPrefer::getUserDatabase(double* flag, ACHAR* folder)
{
    PreferResourceScope resources;
    // This method has no file output, so null stands in its place; getUserDatabaseFull passes the
    // caller's own.
    answerUserDatabase(flag, folder, nullptr);
}

void clZarnPrefer::getDatabaseLayerDefaults(ACHAR* color, ACHAR* lineType)
{
    PreferResourceScope resources;
    // Both texts come from one call and are then copied out separately, each within the fixed
    // limit.
    std::wstring c, l;
    ::getDatabaseLayerDefaults(c, l);
    copyOut(color, c);
    copyOut(lineType, l);
}

void clZarnPrefer::setInsulationLayerName(const ACHAR* name)
{
    PreferResourceScope resources;
    ::setInsulationLayerName(name);
}

void clZarnPrefer::getUserDatabaseFull(double* flag, ACHAR* folder, ACHAR* file)
{
    PreferResourceScope resources;
    answerUserDatabase(flag, folder, file);
}

int clZarnPrefer::showDialogFull(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                                 double* p20, double* p21, double* p22, double* p23, double* p24, double* p25)
{
    PreferResourceScope resources;
    ParameterValues v;
    if (!showPreferencesDialog(v))
        return 0;
    void* const outputs[] = {COMMON_ARGS, p16, p17, p18, p19, p20, p21, p22, p23, p24, p25};
    ParameterOutputs out = outputsOf(outputs);
    out.common(v, true);
    putDialogExtras(out, v);
    // The first graphics value is already at output 23, so the three stand together at 23 to 25.
    out.number(24, v.graphics[2]);
    out.number(25, v.graphics[3]);
    return 1;
}

int clZarnPrefer::getParameterSetDbFull(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18,
                                        double* p19, double* p20, double* p21, double* p22, double* p23,
                                        double* p24, double* p25, double* p26)
{
    PreferResourceScope resources;
    ParameterValues v;
    fillParametersV3(v);
    void* const outputs[] = {COMMON_ARGS, p16, p17, p18, p19, p20, p21, p22, p23, p24, p25, p26};
    ParameterOutputs out = outputsOf(outputs);
    out.common(v, false);
    putDatabaseExtras(out, v);
    // Continues after output 24, which putDatabaseExtras gave to the first graphics value, so the
    // three stand at 24 to 26.
    out.number(25, v.graphics[2]);
    out.number(26, v.graphics[3]);
    return 1;
}

void clZarnPrefer::getLocalNetworkFlag(double* flag)
{
    PreferResourceScope resources;
    double value = ::getLocalNetworkFlag();
    if (flag)
        *flag = value;
}

void clZarnPrefer::setLocalNetworkFlag(double* flag)
{
    PreferResourceScope resources;
    // The new value comes in through a pointer as well; null leaves the stored flag alone.
    if (flag)
        ::setLocalNetworkFlag(*flag);
}
