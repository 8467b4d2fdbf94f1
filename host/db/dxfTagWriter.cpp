#include "db/dxfTagWriter.h"

#include <cstdio>

#include "ut/acutprint.h"

void DxfTagWriter::fail(const std::wstring& message) {
    if (m_error.empty()) m_error = message;
}

bool DxfTagWriter::put(int code, const std::string& value) {
    if (failed()) return false;
    if (code < kDxfMinGroupCode || code > kDxfMaxGroupCode) {
        fail(hostFormat(L"group code %d cannot be written to a drawing file", code));
        return false;
    }
    if (value.size() > kDxfMaxLineBytes) {
        fail(hostFormat(L"value of group code %d is longer than %d bytes", code,
                        static_cast<int>(kDxfMaxLineBytes)));
        return false;
    }
    char buf[16];
    snprintf(buf, sizeof buf, "%3d\n", code);
    m_out += buf;
    m_out += value;
    m_out += '\n';
    return true;
}

bool DxfTagWriter::writeText(int code, const std::wstring& text) {
    return put(code, hostNarrow(dxfEncodeText(text)));
}

bool DxfTagWriter::writeReal(int code, double value) { return put(code, dxfFormatReal(value)); }

bool DxfTagWriter::writeInteger(int code, int64_t value) { return put(code, std::to_string(value)); }

bool DxfTagWriter::writeHex(int code, uint64_t value) {
    char buf[24];
    snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value));
    return put(code, buf);
}

bool DxfTagWriter::writeBinary(int code, const unsigned char* bytes, size_t size) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return put(code, hex);
}

bool DxfTagWriter::writePoint(int code, const double p[3]) {
    return writeReal(code, p[0]) && writeReal(code + 10, p[1]) && writeReal(code + 20, p[2]);
}

bool DxfTagWriter::writeTag(const DxfTag& tag) {
    if (dxfValueKind(tag.code) == DxfValueKind::Text) return writeText(tag.code, tag.text);
    return put(tag.code, hostNarrow(tag.text));
}
