// Reading and saving files safely.
//
// Saving a file so that it is never half written and never written through
// a link: the bytes go to a temporary file created exclusively in the target's
// folder under an unpredictable name (".<name>.zarn-tmp-<12 letters or
// digits>"), are flushed to the disk, and the temporary file is renamed over
// the target in one step. A failed save removes its temporary file and says
// why; temporary files that a crashed save left behind are removed by the
// next save of the same target. Every save of the host goes through here:
// drawings, the registry file, the modules' data files.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include "win/wintypes.h"

// path is a Linux path. A target that is a symbolic link or not a regular
// file is refused (the link and what it names stay as they are); a target
// that exists keeps its permission bits. False with the reason in error.
ARXHOST_API bool hostSaveFileAtomically(const std::string& path, const std::string& bytes,
                                        std::wstring* error = nullptr);
// The same with the bytes made piece by piece, so a large file is never held
// whole: produce hands each piece to the sink (which answers false once a
// write failed) and answers whether it made the whole file. When produce
// answers false with no write failed, nothing is saved and error stays
// empty: the producer tells its own reason. The pieces are written on a
// thread of their own while produce makes the next one (win/writeBehind.h);
// a piece need only last for the sink's call.
ARXHOST_API bool hostSaveFileStreamed(
    const std::string& path, const std::function<bool(const std::function<bool(std::string_view)>& sink)>& produce,
    std::wstring* error = nullptr);
// The same for a Windows-form path, mapped by hostMapPath first.
ARXHOST_API bool hostSaveFile(const ACHAR* path, const std::string& bytes, std::wstring* error = nullptr);

// Whether a file name is one of the temporary files above.
ARXHOST_API bool hostIsSaveTempName(const std::string& fileName);

// Not a host feature: the tests' way to make a save fail at one step, as a
// full disk or a crashed file system would, and to make the next temporary
// names predictable, as an attacker would wish. Both apply to the next save
// only; the reset between tests clears them.
enum class HostSaveStep { Create, Write, Sync, Rename };
ARXHOST_API void hostInjectSaveFault(HostSaveStep step, int errorNumber);
ARXHOST_API void hostSetNextSaveTempSuffixes(const std::vector<std::string>& suffixes);
