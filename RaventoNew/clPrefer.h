// The reader object of the preference service: typed item reads through the
// record helpers. It holds no data; slot 0 of its table is the deleting
// destructor, 1-5 the readers.
#pragma once
#include "mfc/cstring.h"
#include "ut/adesk.h"

class clPrefer {
public:
    virtual ~clPrefer();
    virtual bool readReal(const ACHAR* dictionary, const ACHAR* record, int item, double& out);
    virtual bool readFloat(const ACHAR* dictionary, const ACHAR* record, int item, float& out);
    virtual bool readText(const ACHAR* dictionary, const ACHAR* record, int item, ACHAR* out);
    virtual bool readInt(const ACHAR* dictionary, const ACHAR* record, int item, int& out);
    virtual bool readString(const ACHAR* dictionary, const ACHAR* record, int item, CString& out);
};
