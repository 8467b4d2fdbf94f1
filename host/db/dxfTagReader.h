// Reads the tags of an ASCII drawing file: a group-code line, then a value
// line. Line ends may be LF or CR LF; blanks around group codes and numbers
// are allowed, text values keep theirs. Damaged input (a missing value line,
// a group code that is no number, a value that does not parse for its code,
// binary bytes, an overlong line) stops the reader with a message that names
// the line; the reader never reads past it.
//
// The reader works on the file's bytes where they are: a drawing of some
// hundred megabytes is not copied, and a tag handed out reuses the text
// buffers of the tag it overwrites.
#pragma once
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

    // Where the next tag (not one handed back) begins: a byte offset and the
    // number of the line before it. seek() goes back there, to read a stretch
    // of the file again without keeping its tags.
    size_t offset() const { return m_pos; }
    void seek(size_t offset, int lineBefore);
    // While skimming, tags other than "0" come without their values (the
    // value lines are still checked as lines): a first pass over a large file
    // that will be read again, and whose values are checked then.
    void setSkimming(bool on) { m_skimming = on; }
    // Values read but repaired ("line 12: ..."): a real that is no finite
    // number ("nan", "inf") reads as 0.
    const std::vector<std::wstring>& repairs() const { return m_repairs; }

private:
    enum class LineResult { Line, End, Error };
    LineResult readLine(std::string_view& line);
    void start();

    std::string m_owned;
    std::string_view m_content;
    size_t m_pos = 0;
    int m_line = 0;
    std::vector<DxfTag> m_pushed;
    std::wstring m_error;
    int m_errorLine = 0;
    bool m_skimming = false;
    std::vector<std::wstring> m_repairs;
};
