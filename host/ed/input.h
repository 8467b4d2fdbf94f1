// Scripted prompts: the user's answers come from one input queue that the
// host program (script lines), tests and commands run from code fill. The
// headless dialog driver reads the same queue while a dialog is modal.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "ut/resbuf.h"

// acedInitGet bits (they hold for the next prompt only).
#define RSG_NONULL 0x0001
#define RSG_NOZERO 0x0002
#define RSG_NONEG 0x0004
#define RSG_NOLIM 0x0008
#define RSG_GETZ 0x0010
#define RSG_DASH 0x0020
#define RSG_2D 0x0040
#define RSG_OTHER 0x0080

// Every prompt prints its prompt and the answer it took. An empty answer is
// Enter: RTNONE for numbers, points and keywords (with RSG_NONULL the prompt
// asks again), "" for texts. No answer left in the queue cancels (RTCAN) and
// marks the running command as cancelled. An answer of the wrong kind is
// complained about and the next answer taken, as a host prompts again. A
// text longer than the buffer is cut and answers RTINPUTTRUNCATED.
ARXHOST_API int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen = 2049);
ARXHOST_API int acedGetReal(const ACHAR* prompt, ads_real* result);
ARXHOST_API int acedGetInt(const ACHAR* prompt, int* result);
ARXHOST_API int acedGetDist(const ads_point base, const ACHAR* prompt, ads_real* result);
ARXHOST_API int acedGetAngle(const ads_point base, const ACHAR* prompt, ads_real* result);
// Points are answered as "x,y" or "x,y,z" (world coordinates).
ARXHOST_API int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result);
// Answers RTNORM with the full keyword matched (case-insensitive, by
// abbreviation or in full; a leading '_' is dropped).
ARXHOST_API int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufLen = 2049);
// Keywords also end the other prompts with RTKWORD; acedGetInput answers the
// keyword then.
ARXHOST_API int acedInitGet(int flags, const ACHAR* keywordList);
ARXHOST_API int acedGetInput(ACHAR* result, size_t bufLen = 2049);

// One item of the queue: a text as typed, or a typed value that a command
// run from code passed (a point, a number, an entity name).
struct HostInputItem {
    int type = RTSTR;            // RTSTR, RTREAL, RTSHORT, RTLONG, RTPOINT, RT3DPOINT, RTENAME
    std::wstring text;           // RTSTR
    double value[3] = {0, 0, 0}; // RTREAL (value[0]), points
    long long integer = 0;       // RTSHORT, RTLONG
    Adesk::LongPtr name[2] = {0, 0};  // RTENAME
    bool shownAsTyped = false;   // typed at a terminal, which shows it already
    // The item as a user would have typed it.
    std::wstring asText() const;
};

ARXHOST_API void hostPushInput(const std::wstring& line);
ARXHOST_API void hostPushInputItem(const HostInputItem& item);
// Puts items before everything queued (commands run from code answer their
// own prompts first).
ARXHOST_API void hostPushInputFront(const std::vector<HostInputItem>& items);
// Takes the next answer; false when there is none. Typed items come as text.
ARXHOST_API bool hostPopInput(std::wstring& line);
ARXHOST_API bool hostPopInputItem(HostInputItem& item);
ARXHOST_API bool hostPeekInput(std::wstring& line);
ARXHOST_API size_t hostPendingInput();
ARXHOST_API void hostClearInput();
// A source the queue pulls the next line from when it runs dry (the host
// program reads its script or standard input this way); answers false at
// its end. Null removes it.
typedef std::function<bool(std::wstring& line)> HostInputSource;
ARXHOST_API void hostSetInputSource(HostInputSource source);
// The source's lines are typed at a terminal (the host program's command
// line), which shows them as they are typed: the prompts do not print them
// again.
ARXHOST_API void hostSetInputSourceTyped(bool typed);

// Prints a prompt and takes the next answer for the platform's own prompts
// (built-in commands, the dialog driver): RTNORM, or RTCAN with nothing left.
ARXHOST_API int hostPromptLine(const ACHAR* prompt, std::wstring& answer);
