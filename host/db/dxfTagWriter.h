// Writes the tags of an ASCII drawing file into memory: the group code
// right-aligned in three columns, then the value, each on its own line.
// Texts are written as UTF-8 with control characters caret-encoded; reals in
// the shortest form that reads back as the same double. A value the reader
// would refuse (a code out of range, a line too long) is refused here, and the
// first refusal sticks, so a drawing is never saved in a form it cannot be
// opened from.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "db/dxfTag.h"

class ARXHOST_API DxfTagWriter {
public:
    bool writeText(int code, std::wstring_view text);
    bool writeText(int code, const std::wstring& text) { return writeText(code, std::wstring_view(text)); }
    bool writeText(int code, const ACHAR* text) { return writeText(code, std::wstring_view(text ? text : L"")); }
    bool writeReal(int code, double value);
    bool writeInteger(int code, int64_t value);
    // Upper-case hex without leading zeros, as handles are written.
    bool writeHex(int code, uint64_t value);
    bool writeBinary(int code, const unsigned char* bytes, size_t size);
    // A tag as it was read: texts encoded again, numbers as their text.
    bool writeTag(const DxfTag& tag);
    // A point as the three tags code, code + 10, code + 20.
    bool writePoint(int code, const double p[3]);

    bool failed() const { return !m_error.empty(); }
    const std::wstring& error() const { return m_error; }
    void fail(const std::wstring& message);

    // All that was written, as one text.
    const std::string& content() const;
    std::string take();
    // Bytes written so far.
    size_t size() const { return m_doneBytes + m_out.size() + m_len; }
    // Appends all that was written to out and empties the writer, a piece at
    // a time: a large drawing is never held twice while it is joined.
    void moveInto(std::string& out);
    // From now on each full piece (and, at flush, the rest) goes to the sink
    // instead of being kept; a sink answering false fails the writer.
    typedef std::function<bool(std::string_view piece)> Sink;
    void setSink(Sink sink) { m_sink = std::move(sink); }
    bool flush();

private:
    bool put(int code, std::string_view value);
    bool putCode(int code);
    bool refuseCode(int code);
    bool refuseLength(int code);
    // A line written in place: startLine writes the code line and answers
    // where the value goes (with room for valueBytes and the line end);
    // endLine ends the value at valueEnd, refusing one that is too long.
    // Defined, inline, where the writer uses them.
    inline char* startLine(int code, size_t valueBytes);
    inline bool endLine(int code, char* lineStart, char* valueEnd);
    // Room for n more bytes at the end of the buffer. A full buffer goes to
    // the sink, or without one to the pieces: the output grows in pieces, so
    // it is never copied into a buffer twice its size.
    char* room(size_t n) {
        if (m_cap - m_len < n) spill(n);
        return m_buf.get() + m_len;
    }
    void spill(size_t n);
    void join() const;
    mutable std::unique_ptr<char[]> m_buf;    // the latest bytes
    mutable size_t m_len = 0, m_cap = 0;
    mutable std::string m_out;                // the piece being filled
    mutable std::vector<std::string> m_done;  // the pieces before it
    mutable size_t m_doneBytes = 0;
    Sink m_sink;
    std::wstring m_error;
};
