// Reads the tags of an ASCII drawing file: a group-code line, then a value
// line. Line ends may be LF or CR LF; blanks around group codes and numbers
// are allowed, text values keep theirs. Damaged input (a missing value line,
// a group code that is no number, a value that does not parse for its code,
// binary bytes, an overlong line) stops the reader with a message that names
// the line; the reader never reads past it.
//
// The reader reads front to back, once: bytes in memory where they are, or a
// file block by block (a line cut by a block's end is carried over), so a
// drawing of some hundred megabytes is never held whole. A file's tags are
// read on a thread of their own, a few thousand ahead of the caller, so the
// caller's thread spends its time on what the tags say; the caller sees
// the same tags, faults and lines either way. A tag handed out reuses the
// text buffers of the tag it overwrites.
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
    // The tags up to the next "0" group into tags, from its start (the tags
    // it holds and, as it grows, those of spare are overwritten, so their
    // text buffers serve again; the ones left over go to spare), and that
    // group into start. Answers whether the "0" group was read; false at
    // the end of the input or on an error, with the tags read before.
    bool nextGroups(std::vector<DxfTag>& tags, std::vector<DxfTag>& spare, DxfTag& start);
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
    // About how many of the input's bytes the tags handed out so far took
    // (to a few hundred bytes: as if each tag of a batch took as many).
    uint64_t bytesRead() const { return m_bytesBefore + ((m_bytesPerTag * m_at) >> 16); }

    // While set, a number tag does not keep the file's text of its value
    // (tag.text stays empty): the text goes into *texts, ended by a zero
    // byte, and tag.textAt is one past where it starts. A record that is
    // kept as read takes its texts afterwards (dxfSettleNumberTexts); the
    // many that a class reads never pay for them. The texts are copied a
    // run at a time: they are all in *texts once the reader is given other
    // texts or none (as a record's reader does at the record's end), and
    // when next() answers no more. Null: every tag settles its own text.
    void setNumberTexts(std::string* texts);
    // Reads what the file holds after the tags read so far (a reader of
    // drawings stops at its EOF record), to see that the file is still the
    // one opened: false, and failed, when it changed.
    bool readToEnd();
    // Values read but repaired ("line 12: ..."): a real that is no finite
    // number ("nan", "inf") reads as 0.
    const std::vector<std::wstring>& repairs() const { return m_repairs; }

private:
    struct Batch;
    struct Source;
    // Takes what the scanner's start showed; a file's tags are read on a
    // thread from then on.
    void start(bool threaded);
    // Gives back the batch of tags handed out and takes the next; false
    // when none follows (the scanner's end, its fault taken).
    bool nextBatch();
    // next(), where the reader's own calls can have it inline.
    inline bool take(DxfTag& tag);
    // Copies the number texts of the tags handed out since the last time.
    void copyNumberTexts();

    std::string m_owned;
    std::unique_ptr<Source> m_source;
    Batch* m_batch = nullptr;  // the tags being handed out
    size_t m_at = 0;           // the next of them
    size_t m_count = 0;        // and how many it holds
    size_t m_repairAt = 0;     // the next repair among them
    uint64_t m_bytesBefore = 0;  // the input's bytes the batches before it took
    uint64_t m_bytesPerTag = 0;  // and its own for each of its tags, in 1/65536 bytes
    // The tag the next repair came with: the others pass without a look at the repairs.
    static constexpr size_t kNoRepair = static_cast<size_t>(-1);
    size_t m_nextRepair = kNoRepair;
    void takeRepairs();
    bool m_ended = false;      // the input ended, failed, or was read to its end
    int m_line = 0;
    std::vector<DxfTag> m_pushed;
    std::wstring m_error;
    int m_errorLine = 0;
    std::string* m_numberTexts = nullptr;
    // The batch's bytes that hold the number texts not yet copied, and
    // where in *m_numberTexts they go.
    size_t m_textsFrom = 0, m_textsTo = 0, m_textsBase = 0;
    std::vector<std::wstring> m_repairs;
};

// Gives the number tags of a record read with setNumberTexts the file's text
// where the writer would write their value otherwise (as a tag read without
// it would have); the texts are those the reader appended.
ARXHOST_API void dxfSettleNumberTexts(std::vector<DxfTag>& tags, const std::string& texts);
