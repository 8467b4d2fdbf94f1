// The tag scanner behind DxfTagReader: splits the bytes of an ASCII drawing
// file into tags and checks their values, front to back and once (bytes in
// memory where they are, or a file block by block). It knows nothing of
// handing tags back, and it is used by one thread at a time: the reader of
// a file runs it on a thread of its own.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "db/dxfTag.h"

// The most bytes of number texts one record keeps waiting: a tag's textAt
// must hold where its text starts.
constexpr size_t kDxfMaxNumberTexts = UINT32_MAX - kDxfMaxLineBytes - 2;

// A tag as the scanner reads it, its value checked. Its text waits as bytes
// in a buffer the caller gives: for a text its value line as it stands (not
// yet decoded), for binary data its hex digits, for a number the file's text
// of its value, followed by a zero byte (a tag keeps it only where the writer
// would write the value otherwise: dxfSettleNumberText).
struct alignas(16) DxfScannedTag {
    int code = 0;
    int line = 0;  // of the group code
    DxfValueKind kind = DxfValueKind::Text;
    bool keepsText = true;  // false: a value repaired, written back as read
    uint32_t at = 0;        // where the bytes start
    uint32_t length = 0;
    union {
        double real;
        int64_t integer = 0;
        uint64_t handle;
    };
};

// The bytes a scanner appends the texts of its tags to: a buffer that only
// grows, so a text is appended with one test of the room left.
struct DxfScannedBytes {
    std::string buffer;  // its size is the room
    size_t used = 0;
    const char* data() const { return buffer.data(); }
    // Room for n more bytes.
    char* room(size_t n) {
        if (buffer.size() - used < n) grow(n);
        return &buffer[used];
    }
    void grow(size_t n);
};

class DxfTagScanner {
public:
    explicit DxfTagScanner(std::string_view content);
    // Reads the file's first block at once, so a file that is no drawing
    // (binary, unreadable) fails here.
    DxfTagScanner(int fd, uint64_t size);
    DxfTagScanner(const DxfTagScanner&) = delete;
    DxfTagScanner& operator=(const DxfTagScanner&) = delete;

    // The next tag, its text appended to bytes; false at the end of the
    // input or on an error.
    bool next(DxfScannedTag& tag, DxfScannedBytes& bytes);
    bool failed() const { return !m_error.empty(); }
    const std::wstring& error() const { return m_error; }
    int errorLine() const { return m_errorLine; }
    void fail(int line, const std::wstring& message);
    int line() const { return m_line; }
    // How many of the input's bytes the tags read so far took.
    uint64_t bytesRead() const { return m_fd < 0 ? m_pos : m_taken - (m_content.size() - m_pos); }
    // Values repaired since the caller last took them.
    std::vector<std::wstring>& repairs() { return m_repairs; }
    // Reads what is left of the file without reading tags: what shows that
    // it changed or could not be read ("the file changed while it was
    // read"), also when reading tags showed it already; empty when nothing.
    std::wstring readRest();

private:
    enum class LineResult { Line, End, Error };
    LineResult readLine(std::string_view& line);
    LineResult readLineCarefully(std::string_view& line);
    // Reads the next block of the file behind what is left of the buffer.
    bool refill();
    void start();

    std::string_view m_content;  // the bytes at hand (for a file, the buffer's filled part)
    size_t m_pos = 0;
    int m_line = 0;
    std::wstring m_error;
    int m_errorLine = 0;
    std::vector<std::wstring> m_repairs;
    // Reading a file.
    int m_fd = -1;
    uint64_t m_expected = 0;  // bytes the file held when opened
    uint64_t m_taken = 0;     // bytes read from it so far
    bool m_atEnd = true;      // nothing more to read from the file
    std::wstring m_fileFault;  // why the file could not be read to its end
    std::unique_ptr<char[]> m_buffer;
    size_t m_capacity = 0;
};

// Settles the file's text of a number tag read with number texts at once:
// the tag keeps it where the writer would write its value otherwise.
void dxfSettleNumberText(DxfTag& tag, std::string_view text);
