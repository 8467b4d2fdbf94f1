/*
 * Copies a filled ParameterValues into the caller's untyped output array. Every write looks its
 * output up through at, which answers null outside 1 to the count, so a short array receives fewer
 * values.
 */
#include "RaventoNew/parameterOutputs.h"

#include "RaventoNew/xrecordItems.h"

void* ParameterOutputs::at(int output) const
{
    if (output < 1 || output > m_count)
        return nullptr;
    return m_outputs[output - 1];
}

void ParameterOutputs::number(int output, double value) const
{
    if (double* out = static_cast<double*>(at(output)))
        *out = value;
}

void ParameterOutputs::text(int output, const std::wstring& value) const
{
    if (ACHAR* out = static_cast<ACHAR*>(at(output)))
        copyTextBounded(out, kItemTextSize, value.c_str());
}

void ParameterOutputs::common(const ParameterValues& v, bool dialogList) const
{
    for (int item = 1; item <= 5; ++item)
        number(item, v.number[item]);
    number(6, dialogList ? v.number[19] : v.number[7]);
    text(7, v.text[8]);
    // Items 9-12 become outputs 8-11, since item 6 is handed out last, as output 15.
    for (int item = 9; item <= 12; ++item)
        number(item - 1, v.number[item]);
    text(12, v.text[13]);
    number(13, v.number[14]);
    number(14, v.number[15]);
    text(15, v.text[6]);
}
