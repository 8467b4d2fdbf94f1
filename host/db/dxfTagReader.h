// Reads the tags of an ASCII drawing file: a group-code line, then a value
// line. Line ends may be LF or CR LF; blanks around group codes and numbers
// are allowed, text values keep theirs. Damaged input (a missing value line,
// a group code that is no number, a value that does not parse for its code,
// binary bytes, an overlong line) stops the reader with a message that names
// the line; the reader never reads past it.
//
// The reader reads front to back, once: bytes in memory where they are, or a
// file block by block (a line cut by a block's end is carried over), so a
// drawing of some hundred megabytes is never held whole. A tag handed out
// reuses the text buffers of the tag it overwrites.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "db/dxfTag.h"

class ARXHOST_API DxfTagReader {
public:
    // The file's bytes (UTF-8; a stray byte is read as Latin-1). The view's
    // bytes must outlive the reader; the other forms keep their own copy.
    explicit DxfTagReader(std::string_view content);
    explicit DxfTagReader(const char* content) : DxfTagReader(std::string_view(content)) {}
    explicit DxfTagReader(std::string&& content);
    // An open file, read from its current position in blocks. size is what
    // the file held when it was opened: a file that turns out shorter or
    // longer (another program changed it meanwhile) stops the reader with
    // "the file changed while it was read". The reader does not close fd.
    DxfTagReader(int fd, uint64_t size);
    ~DxfTagReader();
    DxfTagReader(const DxfTagReader&) = delete;
    DxfTagReader& operator=(const DxfTagReader&) = delete;

    // The next tag; false at the end of the input or on an error (see failed()).
    bool next(DxfTag& tag);
    // Hands a tag back: the next call to next() answers it again (any number
    // of tags, last in first out).
    void pushBack(const DxfTag& tag);
    // Whether the next call to next() would answer a tag, without consuming it.
    bool peek(DxfTag& tag);

    bool failed() const { return !m_error.empty(); }
    // "line 12: missing value line after group code 10"
    const std::wstring& error() const { return m_error; }
    int errorLine() const { return m_errorLine; }
    // Stops the reader with a message about the given line (used by the
    // layers above for values that are well-formed but wrong there).
    void fail(int line, const std::wstring& message);
    // Number of the last line read.
    int line() const { return m_line; }

    // While set, a number tag does not keep the file's text of its value
    // (tag.text stays empty): the text is appended to *texts, ended by a
    // zero byte, and tag.textAt is one past where it starts. A record that
    // is kept as read takes its texts afterwards (dxfSettleNumberTexts);
    // the many that a class reads never pay for them. Null: every tag
    // settles its own text, as usual.
    void setNumberTexts(std::string* texts) { m_numberTexts = texts; }
    // Reads what the file holds after the tags read so far (a reader of
    // drawings stops at its EOF record), to see that the file is still the
    // one opened: false, and failed, when it changed.
    bool readToEnd();
    // Values read but repaired ("line 12: ..."): a real that is no finite
    // number ("nan", "inf") reads as 0.
    const std::vector<std::wstring>& repairs() const { return m_repairs; }

private:
    enum class LineResult { Line, End, Error };
    LineResult readLine(std::string_view& line);
    LineResult readLineCarefully(std::string_view& line);
    // Reads the next block of the file behind what is left of the buffer.
    bool refill();
    void start();

    std::string m_owned;
    std::string_view m_content;  // the bytes at hand (for a file, the buffer's filled part)
    size_t m_pos = 0;
    int m_line = 0;
    std::vector<DxfTag> m_pushed;
    std::wstring m_error;
    int m_errorLine = 0;
    std::string* m_numberTexts = nullptr;
    std::vector<std::wstring> m_repairs;
    // Reading a file.
    int m_fd = -1;
    uint64_t m_expected = 0;  // bytes the file held when opened
    uint64_t m_taken = 0;     // bytes read from it so far
    bool m_atEnd = true;      // nothing more to read from the file
    std::unique_ptr<char[]> m_buffer;
    size_t m_capacity = 0;
};

// Gives the number tags of a record read with setNumberTexts the file's text
// where the writer would write their value otherwise (as a tag read without
// it would have); the texts are those the reader appended.
ARXHOST_API void dxfSettleNumberTexts(std::vector<DxfTag>& tags, const std::string& texts);
