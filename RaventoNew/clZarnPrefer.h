// clZarnPrefer: the preference service object handed out by CreateInstance.
// Slots 4 to 31 follow IPrefer1 to IPrefer14; the deleting destructor takes
// slot 32. Every slot works on the host's current working drawing and runs
// with the module's resource module as the current resource source.
#pragma once
#include "RaventoNew/IPrefer.h"
#include "RaventoNew/clPrefer.h"

// Tabs divide this text into fields: name, version, day, a field holding one space, and an empty
// one after the last tab. Keep the tabs when a field changes, so the others stay at their
// positions.
#define PREFER_VERSION_TEXT ACRX_T("Preferences Module\tVer 1.1\t30.06.2009 \t \t")

// The slot order comes from the interface declarations, so moving lines here changes nothing for a
// client. The override keywords make the compiler reject a signature that drifts from its slot.
class clZarnPrefer : public ZarnServiceObject<IPrefer14> {
public:
    clZarnPrefer();

    int reservedMethod(void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*,
                       void*, void*, void*, void*, void*, void*, void*, void*) override;
    // The p numbers continue after the shared outputs of PREFER_COMMON_OUTPUTS. How many follow
    // differs between methods, so a caller has to match the list of the exact slot it calls.
    int showDialog(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                   double* p20) override;
    int getItemReal(const ACHAR* dictionary, const ACHAR* record, int item, double* out) override;
    int getItemFloat(const ACHAR* dictionary, const ACHAR* record, int item, float* out) override;
    // No buffer length is passed, so the caller has to provide room for the text and its
    // terminator.
    int getItemText(const ACHAR* dictionary, const ACHAR* record, int item, ACHAR* out) override;
    int getItemInt(const ACHAR* dictionary, const ACHAR* record, int item, int* out) override;
    int getItemString(const ACHAR* dictionary, const ACHAR* record, int item, CString& out) override;
    int getParameterSetV1(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                          double* p20) override;
    int getParameterSet(PREFER_COMMON_OUTPUTS, double* p16) override;
    int setDisplay2dParameter(int* value) override;
    int setParameter7(int* value) override;
    int getPressureSettings(int* druckPN, int* valuePN, int* druckDB) override;
    // A longer output list needs a slot of its own: widening showDialog would break clients
    // already compiled against it.
    int showDialogExt(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19, double* p20,
                      double* p21, double* p22, double* p23) override;
    int getParameterSetDb(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                          double* p20, double* p21, double* p22, double* p23, double* p24) override;
    int getParameterSetExt(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                           double* p20, double* p21) override;
    int getParameterSetFlags(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18,
                             double* p19) override;
    void getInsulationLayerName(ACHAR* out) override;
    void getParameterText13(ACHAR* out) override;
    int getParameterSetV4(PREFER_COMMON_OUTPUTS, double* p16) override;
    void getLayerNameItem8(ACHAR* out) override;
    void getUserDatabase(double* flag, ACHAR* folder) override;
    void getDatabaseLayerDefaults(ACHAR* color, ACHAR* lineType) override;
    void setInsulationLayerName(const ACHAR* name) override;
    void getUserDatabaseFull(double* flag, ACHAR* folder, ACHAR* file) override;
    int showDialogFull(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19, double* p20,
                       double* p21, double* p22, double* p23, double* p24, double* p25) override;
    int getParameterSetDbFull(PREFER_COMMON_OUTPUTS, double* p16, double* p17, double* p18, double* p19,
                              double* p20, double* p21, double* p22, double* p23, double* p24, double* p25,
                              double* p26) override;
    void getLocalNetworkFlag(double* flag) override;
    // Takes an address like the getter, so a caller needs a double variable, not a literal.
    void setLocalNetworkFlag(double* flag) override;

protected:
    // Protected, so outside code can neither delete the object nor put one on the stack; clients
    // give it back through Release.
    ~clZarnPrefer() override;

private:
    // A raw pointer frees nothing by itself, so constructor and destructor have to agree on who
    // owns the reader.
    clPrefer* m_pReader;
};
