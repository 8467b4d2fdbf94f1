// Hands a parameter set to a caller's numbered outputs: numbers into
// doubles, texts copied bounded into 256-character buffers. Null outputs are
// skipped.
#pragma once
#include "RaventoNew/parameterSets.h"

class ParameterOutputs {
public:
    // outputs[i] is output i + 1; each is a double* or, for text outputs, an ACHAR*.
    ParameterOutputs(void* const* outputs, int count) : m_outputs(outputs), m_count(count) {}

    void number(int output, double value) const;
    void text(int output, const std::wstring& value) const;
    // Outputs 1-15. The dialog lists give item 19 as output 6, the parameter sets item 7.
    void common(const ParameterValues& values, bool dialogList) const;

private:
    void* at(int output) const;
    void* const* m_outputs;
    int m_count;
};
