/*
 * Passes typed item reads on to the record helpers and hands their answers back unchanged.
 */
#include "RaventoNew/clPrefer.h"

#include "RaventoNew/xrecordItems.h"

clPrefer::~clPrefer() = default;

bool clPrefer::readReal(const ACHAR* dictionary, const ACHAR* record, int item, double& out)
{
    return readXrecordReal(dictionary, record, item, out);
}

bool clPrefer::readFloat(const ACHAR* dictionary, const ACHAR* record, int item, float& out)
{
    return readXrecordFloat(dictionary, record, item, out);
}

bool clPrefer::readText(const ACHAR* dictionary, const ACHAR* record, int item, ACHAR* out)
{
    // The caller gives no size, so out must have room for kItemTextSize characters, as the buffer
    // in clZarnPrefer::getItemText does.
    return readXrecordText(dictionary, record, item, out, kItemTextSize);
}

bool clPrefer::readInt(const ACHAR* dictionary, const ACHAR* record, int item, int& out)
{
    return readXrecordInt(dictionary, record, item, out);
}

bool clPrefer::readString(const ACHAR* dictionary, const ACHAR* record, int item, CString& out)
{
    return readXrecordString(dictionary, record, item, out);
}
