#include "RaventoNew/textSettingsFile.h"

#include <charconv>

#include "RaventoNew/prefDataFile.h"
#include "RaventoNew/recordNames.h"
#include "ut/acutprint.h"
#include "win/filesys.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

struct Tokens {
    std::vector<std::string> tokens;
    int longLine = 0;  // the line of the first token over the size, 0 when none
    size_t longSize = 0;
};

Tokens tokensOf(std::string_view bytes)
{
    Tokens out;
    int line = 1;
    size_t i = 0;
    while (i < bytes.size()) {
        while (i < bytes.size() && isSpace(bytes[i]))
            line += bytes[i++] == '\n';
        size_t start = i;
        while (i < bytes.size() && !isSpace(bytes[i]))
            ++i;
        if (i - start > kTextSettingsTokenSize && !out.longLine) {
            out.longLine = line;
            out.longSize = i - start;
        }
        if (i > start)
            out.tokens.emplace_back(bytes.substr(start, i - start));
    }
    return out;
}

// The file's 8-bit characters stand for themselves.
std::wstring widen(const std::string& token)
{
    if (token == ".")
        return std::wstring();
    std::wstring out;
    for (unsigned char c : token)
        out.push_back(static_cast<wchar_t>(c));
    return out;
}

std::string narrow(const std::wstring& text)
{
    // An empty line would vanish in tokensOf and move the later settings up by one position, hence
    // the ".".
    if (text.empty())
        return ".";
    std::string out;
    for (wchar_t c : text)
        out.push_back(c >= 0 && c <= 0xFF ? static_cast<char>(c) : '?');
    return out;
}

// The whole token has to be a number: "12.5" gives 12.5, but "12,5" stops at the comma and gives
// 0. from_chars takes no leading plus, so that is stepped over first.
double numberOf(const std::string& token)
{
    double value = 0.0;
    const char* first = token.data();
    if (!token.empty() && token[0] == '+')
        ++first;
    auto [end, ec] = std::from_chars(first, token.data() + token.size(), value);
    return ec == std::errc() && end == token.data() + token.size() ? value : 0.0;
}

std::wstring pageNumberText(double value)
{
    return hostFormat(L"%-8.2lf", value);  // a point, whatever the process locale
}

std::string entryToken(const resbuf* rb)
{
    if (acutRbKind(rb->restype) == RbKind::Text)
        return narrow(rb->resval.rstring ? rb->resval.rstring : L"");
    char buffer[64];
    double value = 0.0;
    // An entry that is no number leaves 0 here and is written as "0", so the entries after it keep
    // their positions.
    textSettingsEntryNumber(rb, value);
    // Without a format, to_chars writes the shortest text that reads back as the same double, such
    // as "2.5".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

void appendSection(std::string& out, const wchar_t* name, const resbuf* chain)
{
    // A null chain leaves out the header too; a section without entries is not written.
    if (!chain)
        return;
    out += narrow(name) + "\n";
    for (const resbuf* rb = chain; rb; rb = rb->rbnext)
        out += entryToken(rb) + "\n";
}

}  // namespace

bool textSettingsEntryNumber(const resbuf* rb, double& value)
{
    switch (acutRbKind(rb->restype)) {
    case RbKind::Real:
    case RbKind::Point:
        value = rb->resval.rreal;
        return true;
    case RbKind::Short:
        value = rb->resval.rint;
        return true;
    case RbKind::Int32:
        value = rb->resval.rlong;
        return true;
    case RbKind::Int64:
        value = static_cast<double>(rb->resval.mnInt64);
        return true;
    default:
        value = 0.0;
        return false;
    }
}

TextSettingsImport parseTextSettingsFile(std::string_view bytes)
{
    TextSettingsImport in;
    const Tokens read = tokensOf(bytes);
    const std::vector<std::string>& tokens = read.tokens;
    const std::string header = narrow(REC_TEXTSETTINGS);
    if (tokens.size() < 8 || tokens[0] != header)
        return in;
    if (read.longLine) {
        in.result = TextSettingsImport::kRefused;
        in.problem = hostFormat(L"Line %d of the settings file holds a value of %zu characters, more than %zu: "
                                L"nothing is imported",
                                read.longLine, read.longSize, kTextSettingsTokenSize);
        return in;
    }
    for (int i = 0; i < 7; ++i) {
        const std::string& token = tokens[1 + i];
        bool number = i == 2 || i == 3 || i == 5 || i == 6;
        in.settings[i] = number ? pageNumberText(numberOf(token)) : widen(token);
    }
    in.result = TextSettingsImport::kSettingsOnly;
    size_t at = 8;
    if (at >= tokens.size() || tokens[at] != narrow(REC_TEXTLAYERCLASSIC))
        return in;
    ++at;
    const std::string classicName = narrow(REC_TEXTLAYERCLASSIC);
    const std::string profName = narrow(REC_TEXTLAYERPROF);
    const std::string parameterName = narrow(REC_MRVPARAMETER);
    // The classic list: at most 100 tokens, up to the prof header. A file
    // written from a drawing without the prof list goes on with the parameter
    // section, whose values are no layer names. Tokens past the 100 are
    // dropped, not handed to the prof list.
    bool profFollows = false;
    for (int read = 0; at < tokens.size() && tokens[at] != parameterName; ++read) {
        const std::string& token = tokens[at++];
        if (token == profName) {
            profFollows = true;
            break;
        }
        if (read < 100 && token != classicName)
            in.classic.push_back(widen(token));
    }
    // The prof list runs to the parameter section, which is not imported.
    while (profFollows && at < tokens.size() && tokens[at] != parameterName)
        in.prof.push_back(widen(tokens[at++]));
    in.result = TextSettingsImport::kSettingsAndLists;
    return in;
}

bool readTextSettingsFile(const ACHAR* path, TextSettingsImport& out, std::wstring* error)
{
    std::string bytes;
    if (hostReadOutsideFile(path, HostFileKind::kList, bytes, error) != HostFileRead::kRead)
        return false;
    out = parseTextSettingsFile(bytes);
    return true;
}

std::string formatTextSettingsFile(const std::wstring settings[7], const resbuf* classic, const resbuf* prof,
                                   const resbuf* parameters)
{
    std::string out = narrow(REC_TEXTSETTINGS) + "\n";
    for (int i = 0; i < 7; ++i)
        out += narrow(settings[i]) + "\n";
    // The classic section has to come first: the parser looks for it right after the seventh
    // setting and otherwise stops with kSettingsOnly, whatever follows.
    appendSection(out, REC_TEXTLAYERCLASSIC, classic);
    appendSection(out, REC_TEXTLAYERPROF, prof);
    appendSection(out, REC_MRVPARAMETER, parameters);
    return out;
}

bool writeTextSettingsFile(const ACHAR* path, const std::string& bytes)
{
    return path && writePrefDataFile(path, bytes);
}
