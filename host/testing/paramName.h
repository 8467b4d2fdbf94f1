// Names for the cases of a parameterised test, made from the label a case
// already carries. gtest takes only letters, digits and underscores in a name,
// so each run of other characters becomes one underscore:
// "load, list, unload" names the case load_list_unload.
#pragma once
#include <string>

#include "ut/acutprint.h"

inline std::string paramName(const std::string& label) {
    std::string name;
    bool inGap = false;
    for (char ch : label) {
        bool keep = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (keep) {
            name += ch;
            inGap = false;
        } else if (!inGap) {
            name += '_';
            inGap = true;
        }
    }
    return name.empty() ? "_" : name;
}

inline std::string paramName(const std::wstring& label) { return paramName(hostNarrow(label)); }
