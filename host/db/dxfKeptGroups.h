// The groups of a drawing file's record that the host's class of the object
// does not hold (another program's thickness, transparency, plot style,
// material, layout link ...). They stay with the object in a compact form
// and are written back in their place: in the subclass they stood in, after
// the group of the class they followed. Nothing here knows of objects.
#pragma once
#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "db/dxfTag.h"

class DxfTagWriter;

// The item codes (a point by its x code) a class holds of its subclass: what
// its dxfInFields takes and its dxfOutFields writes. A host class registers
// each subclass marker it reads once, with a static object in its own file.
// Groups of a registered subclass with other codes are kept; a subclass no
// class registered (a module's class) is held whole.
struct DxfHeldCodes {
    std::bitset<kDxfMaxGroupCode + 1> codes;
    uint16_t index = 0;  // of the registration
    bool holds(int code) const { return code >= 0 && code <= kDxfMaxGroupCode && codes[static_cast<size_t>(code)]; }
};
class ARXHOST_API DxfSubclassGroups {
public:
    DxfSubclassGroups(const ACHAR* marker, std::initializer_list<int> codes);
};
// The registration of a subclass marker, or null.
ARXHOST_API const DxfHeldCodes* dxfHeldCodesOf(std::wstring_view marker);
// The same for a class's marker name (a text that stays, as classes pass
// their names).
ARXHOST_API const DxfHeldCodes* dxfHeldCodesOfClass(const ACHAR* marker);

class ARXHOST_API DxfKeptGroups {
public:
    // Where a run of kept groups stands: in a subclass (by marker and which
    // of its markers in the record; none before the first marker), after the
    // anchorOcc-th item of code anchorCode the class writes there, at the
    // subclass's start or end, or at the end of the record.
    static constexpr int kAtStart = 0xFFFF;
    static constexpr int kAtEnd = 0xFFFE;
    static constexpr int kAtSubclassEnd = 0xFFFD;
    struct Run {
        bool beforeMarkers = true;
        std::wstring marker;
        int markerOcc = 0;
        int anchorCode = kAtStart;
        int anchorOcc = 0;
        size_t itemsAt = 0;  // offset of the first item
        int count = 0;
        std::wstring opensSubclass;  // the marker the run begins with, if any
    };

    bool empty() const { return m_bytes.empty(); }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    // Takes bytes filed earlier; false (and nothing kept) when they are damaged.
    bool assign(std::vector<uint8_t> bytes);
    std::vector<Run> runs() const;
    // Whether a group of this code is kept in the subclass of the marker.
    bool has(std::wstring_view marker, int code) const;
    // Writes the items of a run; false when the writer refused one.
    bool writeRun(const Run& run, DxfTagWriter& writer) const;

    // Whether a subclass marker of this name is among the kept groups.
    bool hasMarker(std::wstring_view marker) const;

private:
    friend class DxfKeptGroupsBuilder;
    std::vector<uint8_t> m_bytes;
};

// Builds kept groups in record order: a run starts at each new place; items
// are added to the last run.
class ARXHOST_API DxfKeptGroupsBuilder {
public:
    void startRun(bool beforeMarkers, std::wstring_view marker, int markerOcc, int anchorCode, int anchorOcc);
    // A tag of the record; a reference carries the handle to write.
    void addTag(const DxfTag& tag, uint64_t reference);
    DxfKeptGroups take() { return std::move(m_kept); }

private:
    DxfKeptGroups m_kept;
    size_t m_countAt = 0;  // of the run being built
    DxfKeptGroups::Run m_building;
};

// Kept groups are shared: the objects whose records kept the same groups (a
// drawing's lines all of one thickness and transparency) hold one copy.
// dxfShareKeptGroups answers the shared copy with a reference for the caller
// (null for none); each reference is given back with dxfReleaseKeptGroups.
ARXHOST_API const DxfKeptGroups* dxfShareKeptGroups(DxfKeptGroups kept);
ARXHOST_API const DxfKeptGroups* dxfRetainKeptGroups(const DxfKeptGroups* shared);
ARXHOST_API void dxfReleaseKeptGroups(const DxfKeptGroups* shared);

// Whether a group holds a reference to another object of the drawing (by the
// handle the file gives): 330-369 and 390-399, whose targets keep their
// handles or are mapped to the new ones.
ARXHOST_API bool dxfIsReferenceCode(int code);

// What the walk over a record needs to know of its reading.
struct DxfKeepRules {
    bool markerless = false;
    // Tags the class was handed: those before takenEnd outside the skipped ranges.
    size_t takenEnd = 0;
    const std::vector<std::pair<size_t, size_t>>* skipped = nullptr;
    // Markers a class asked for (atSubclassData); for a record without
    // markers, the union of their held codes (null: a class holds everything).
    const ACHAR* const* asked = nullptr;
    size_t askedCount = 0;
    // Only the markers asked for are the class's (a class that reads the
    // subclass markers it knows as items leaves this false).
    bool askedOnly = false;
    const DxfHeldCodes* markerlessHeld = nullptr;
    // Keeps the record's extended data too (a record no object holds them for).
    bool keepTail = false;
    // Which class took each tag (one mark per tag up to the data's end): 0
    // none, kBeforeClasses the object's own groups before any class asked,
    // k + 1 the class that asked for asked[k]; its registration tells what
    // it holds. Without marks, takenEnd and skipped tell what was taken and
    // the subclass a group stands in what holds it.
    static constexpr uint8_t kBeforeClasses = 255;
    const uint8_t* readBy = nullptr;
};
// What the host does not keep of a record, counted by kind for the reader's report.
struct DxfNotKept {
    int reactors = 0;      // persistent reactors other than the owner
    int vertexGroups = 0;  // groups of a polyline's VERTEX records its class does not write back
    int secondHeads = 0;   // groups of a second entity or table record head inside a record
};
// The groups of the record (tags up to end) the class does not hold.
ARXHOST_API DxfKeptGroups dxfKeepUnheldGroups(const std::vector<DxfTag>& tags, size_t end, const DxfKeepRules& rules,
                                              const std::function<uint64_t(uint64_t)>& mapHandle,
                                              DxfNotKept* notKept = nullptr);
