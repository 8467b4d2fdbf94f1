// Stand-in of an outside module of the suite that draws parts through the
// graphic service Zarn_Graphic4_Service of mrv_gr04, compiled only against
// the service's slot list (graphicSlots.h). Commands (group "ZRN_GRAPHICCLIENT"):
//   ZRNPARTS      one part of each of the eleven types in rows along X:
//                 frames, parameters and texts, build, emit; the recess
//                 parts get their area, volume and labels
//   ZRNPARTDATA   an entity (handle, or L for the last): prints the part data
//                 chain of Custom_entgetx
//   ZRNPARTLIST   every part of the drawing by type code: the part entities
//                 and the polyface meshes that carry a part's data
//   ZRNPARTCOPY   two entities: the first one's part data onto the second
//                 (Custom_entgetx, then Custom_entmod)
#include <cwchar>
#include <string>
#include <vector>

#include "db/dbxdata.h"
#include "ed/commands.h"
#include "ed/input.h"
#include "ed/sysvar.h"
#include "outside/outsideClient.h"
#include "outside/zrn_graphicclient/graphicSlots.h"
#include "rx/rxapp.h"
#include "rx/rxservice.h"
#include "ut/acutprint.h"

namespace {

#define CLIENT_GROUP ACRX_T("ZRN_GRAPHICCLIENT")
// The provider declares its interfaces on its own; the sanitizer's run-time
// type check matches classes by name, which the binary contract does not promise.
#define CROSS_MODULE_CALL __attribute__((no_sanitize("vptr")))

constexpr const ACHAR* kApp = L"QBX_TMP";

struct PartOrder {
    const ACHAR* typeCode;
    const ACHAR* what;
    int mode;  // 1 the body (built into a polyface), 3 a mesh by PFACE
    double a, b, l;
    bool recess;
    bool secondFrame;  // the tube's far end has a frame of its own
};
// Dimensions A, B, L in millimetres.
const PartOrder kParts[] = {
    {L"PRC", L"pipe sleeve", 3, 100, 50, 300, false, false},
    {L"PRE", L"pipe sleeve with end rings", 3, 100, 50, 300, false, false},
    {L"PRW", L"wall opening frame", 3, 100, 50, 300, false, false},
    {L"PRX", L"box sleeve", 3, 100, 50, 300, false, false},
    {L"PRY", L"box frame", 3, 100, 50, 300, false, false},
    {L"XTT", L"tube", 1, 100, 50, 300, false, true},
    {L"XRC", L"round recess", 1, 300, 300, 250, true, false},
    {L"XRE", L"recess in a slab edge", 1, 400, 250, 300, true, false},
    {L"XRW", L"recess in a wall", 1, 600, 400, 250, true, false},
    {L"XRX", L"recess through a slab", 1, 800, 500, 250, true, false},
    {L"XRY", L"recess in a beam", 1, 500, 300, 250, true, false},
};

// The parts stand in rows of four along X, the rows one behind the other
// along -Y, a metre apart each way: close enough that a view of them all
// shows each part at a size a reader can see.
constexpr int kPartsInARow = 4;
constexpr double kPartSpacing = 1000.0;

// Text parameters a recess label reads (0-based items of "Infos").
constexpr int kInfoCount = 40;
constexpr int kLevelText = 1, kSecondDimensionText = 8, kHeadText = 14, kUnitKindText = 16, kThirdLineText = 23, kSelectorText = 39;

AcRxService* graphicService() { return outsideServiceRecord(ZRN_GRAPHIC_MODULE, ZRN_GRAPHIC_SERVICE); }

template <class Fn>
Fn graphicFunction(const ACHAR* name) {
    return reinterpret_cast<Fn>(acrxGetServiceSymbolAddr(ZRN_GRAPHIC_SERVICE, name));
}

// The service object with a dependency on its service and its graphic
// slots, released on every path.
class GraphicService {
public:
    CROSS_MODULE_CALL GraphicService() : m_held(graphicService(), ZRN_GRAPHIC_SERVICE) {
        if (m_held.get()) m_held.get()->QueryInterface(IID_IZrnGraphic48, reinterpret_cast<void**>(&m_graphic));
    }
    CROSS_MODULE_CALL ~GraphicService() {
        if (m_graphic) m_graphic->Release();
    }
    GraphicService(const GraphicService&) = delete;
    GraphicService& operator=(const GraphicService&) = delete;
    IZrnGraphic48* operator->() const { return m_graphic; }
    explicit operator bool() const { return m_graphic != nullptr; }

private:
    OutsideHeldObject m_held;
    IZrnGraphic48* m_graphic = nullptr;
};

// One text field of an entity's data: 5 its handle, 0 its record type.
std::wstring entityField(const ads_name name, int code) {
    resbuf* data = acdbEntGet(name);
    std::wstring text;
    for (resbuf* rb = data; rb; rb = rb->rbnext)
        if (rb->restype == code && rb->resval.rstring) text = rb->resval.rstring;
    acutRelRb(data);
    return text;
}
std::wstring handleText(const ads_name name) { return entityField(name, 5); }
std::wstring entityType(const ads_name name) { return entityField(name, 0); }

// What holds a part in the drawing: a part entity, or the polyface mesh that
// a pipe part's build leaves there carrying the part's data.
std::wstring holderText(const ads_name name, bool partEntity) {
    return partEntity ? L"part entity " + entityType(name) + L" " + handleText(name)
                      : L"polyface mesh " + handleText(name);
}
constexpr const ACHAR* kMeshesWord = L"polyface meshes that carry a part's data";

// The type code a part-data chain holds: the first text of its "mrv" group.
std::wstring typeCodeOf(const resbuf* chain) {
    for (const resbuf* rb = chain; rb && rb->rbnext; rb = rb->rbnext)
        if (rb->restype == 1000 && rb->resval.rstring && std::wstring(rb->resval.rstring) == L"mrv" &&
            rb->rbnext->restype == 1000)
            return rb->rbnext->resval.rstring;
    return L"";
}

// The texts of one group of a part-data chain.
std::vector<std::wstring> groupTexts(const resbuf* chain, const std::wstring& key) {
    std::vector<std::wstring> texts;
    bool inGroup = false, named = false, wanted = false;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype == 1002) {
            inGroup = !inGroup;
            named = wanted = false;
        } else if (inGroup && rb->restype == 1000 && !named) {
            named = true;
            wanted = key == rb->resval.rstring;
        } else if (wanted && rb->restype == 1000) {
            texts.push_back(rb->resval.rstring);
        }
    }
    return texts;
}

enum class Made { kNothing, kPartEntity, kMesh };

CROSS_MODULE_CALL Made makePart(GraphicService& service, const PartOrder& order, double x, double y) {
    const ads_point origin = {x, y, 0}, xAxis = {x + 1, y, 0}, plane = {x, y + 1, 0};
    if (service->createPart(order.typeCode, origin, xAxis, plane, order.mode, 12, L"0") != 1) {
        acutPrintf(L"\n  %s: the service does not know this type.\n", order.typeCode);
        return Made::kNothing;
    }
    if (order.secondFrame) {
        // The tube stands upright, its middle at the first frame's origin;
        // the second frame is its upper end, given as its end point, a point
        // back down its axis and a point to the side, as a caller's pipe run
        // gives its end.
        const double top = order.l / 2;
        const ads_point o2 = {x, y, top}, x2 = {x, y, top - 1}, p2 = {x, y + 1, top};
        service->setHeldSecondFramePoints(o2, x2, p2);
    }
    for (double v : {0.0, 0.0, 0.0, order.a, order.b, order.l})
        service->insertPartItem(kApp, L"mrv", 0, 1040, &v, 0, nullptr);
    // The text parameters: the first 18 as one block, the rest one by one;
    // a recess label reads its level, head, unit kind, third line and the
    // area selector from them.
    std::vector<std::wstring> texts(order.recess ? kInfoCount : 18);
    texts[0] = order.what;
    if (order.recess) {
        texts[kLevelText] = L"OK=1500 FFB";
        texts[kHeadText] = L"AS";
        texts[kUnitKindText] = L"1";
        texts[kThirdLineText] = order.what;
        texts[kSelectorText] = L"allasp1";
        texts[kSecondDimensionText] = std::to_wstring(static_cast<int>(order.b));  // kept by XRY
    }
    ZrnInfoBlock infos = {};
    for (int i = 0; i < 18; ++i) std::swprintf(infos[i], 256, L"%ls", texts[i].c_str());
    service->setPartInfos(&infos);
    for (size_t i = 18; i < texts.size(); ++i)
        service->insertPartItem(kApp, L"Infos", 0, 1000, nullptr, 0, texts[i].c_str());
    if (service->buildPartGeometry() != 1) {
        acutPrintf(L"\n  %s: the part could not be built.\n", order.typeCode);
        return Made::kNothing;
    }
    service->emitPart();
    ads_name name = {0, 0};
    // A part that went into the drawing itself has an entity name; a pipe
    // part is in the drawing as its mesh, the last entity.
    if (service->getPartAdsName(name) != 0 || (name[0] == 0 && name[1] == 0)) acdbEntLast(name);
    auto isPart = graphicFunction<ZrnIsPartFn>(L"IsZARNObject");
    const bool partEntity = isPart && isPart(name) == 1;
    acutPrintf(L"\n  %s %-28s built, in the drawing as %s\n", order.typeCode, order.what,
               holderText(name, partEntity).c_str());
    if (order.recess) {
        // Area, volume and the label lines, as the part now carries them.
        service->updatePartAnnotations(name, 0);
        auto entgetx = graphicFunction<ZrnEntGetFn>(L"Custom_entgetx");
        resbuf* app = acutBuildList(RTSTR, kApp, 0);
        resbuf* chain = entgetx ? entgetx(name, app) : nullptr;
        acutRelRb(app);
        const std::vector<std::wstring> t = groupTexts(chain, L"BeschT");
        acutRelRb(chain);
        if (t.size() >= 4)
            acutPrintf(L"\n      %s, %s, label \"%s\" / \"%s\"\n", t[0].c_str(), t[1].c_str(), t[2].c_str(),
                       t[3].c_str());
    }
    return partEntity ? Made::kPartEntity : Made::kMesh;
}

// The commands the parts run from code (PFACE, UCS) keep their prompts to
// themselves while the client draws; the user's setting comes back after.
class QuietCommands {
public:
    QuietCommands() {
        resbuf rb;
        if (acedGetVar(L"CMDECHO", &rb) == RTNORM) m_saved = rb.resval.rint;
        set(0);
    }
    ~QuietCommands() { set(m_saved); }
    QuietCommands(const QuietCommands&) = delete;
    QuietCommands& operator=(const QuietCommands&) = delete;

private:
    static void set(short value) {
        resbuf rb;
        rb.restype = RTSHORT;
        rb.resval.rint = value;
        rb.rbnext = nullptr;
        acedSetVar(L"CMDECHO", &rb);
    }
    short m_saved = 1;
};

CROSS_MODULE_CALL void partsCommand() {
    QuietCommands quiet;
    GraphicService service;
    if (!service) {
        acutPrintf(L"\nThe graphic service %s is not available.\n", ZRN_GRAPHIC_SERVICE);
        return;
    }
    acutPrintf(L"\nThe graphic service makes one part of each of the eleven types:\n");
    int entities = 0, meshes = 0, n = 0;
    for (const PartOrder& order : kParts) {
        const double x = (n % kPartsInARow) * kPartSpacing, y = -(n / kPartsInARow) * kPartSpacing;
        const Made made = makePart(service, order, x, y);
        entities += made == Made::kPartEntity;
        meshes += made == Made::kMesh;
        ++n;
    }
    acutPrintf(L"\n%d of %d parts are in the drawing: %d part entities and %d %s.\n", entities + meshes,
               static_cast<int>(sizeof(kParts) / sizeof(kParts[0])), entities, meshes, kMeshesWord);
}

bool askEntity(const ACHAR* prompt, ads_name name) {
    ACHAR text[64] = {0};
    if (acedGetString(0, prompt, text, 64) != RTNORM) return false;
    const bool found = (wcscasecmp(text, L"L") == 0 ? acdbEntLast(name) : acdbHandEnt(text, name)) == RTNORM;
    if (!found) acutPrintf(L"\nNo entity %s.\n", text);
    return found;
}

void printChain(const resbuf* chain) {
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        switch (rb->restype) {
        case 1011:
            acutPrintf(L"\n  (1011 %g %g %g)", rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
            break;
        case 1040: acutPrintf(L"\n  (1040 %g)", rb->resval.rreal); break;
        case -3: case 1000: case 1002: acutPrintf(L"\n  (%d \"%s\")", rb->restype, rb->resval.rstring); break;
        default: acutPrintf(L"\n  (%d)", rb->restype); break;
        }
    }
}

void partDataCommand() {
    ads_name name;
    if (!askEntity(L"\nPart (handle or L): ", name)) return;
    auto entgetx = graphicFunction<ZrnEntGetFn>(L"Custom_entgetx");
    if (!graphicService() || !entgetx) {
        acutPrintf(L"\nCustom_entgetx is not available.\n");
        return;
    }
    resbuf* app = acutBuildList(RTSTR, kApp, 0);
    resbuf* chain = entgetx(name, app);
    acutRelRb(app);
    if (!chain) {
        acutPrintf(L"\nThat is no part of %s.\n", kApp);
        return;
    }
    int n = 0;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) ++n;
    acutPrintf(L"\nPart data of %s: %d items", handleText(name).c_str(), n);
    printChain(chain);
    acutPrintf(L"\n");
    acutRelRb(chain);
}

void partListCommand() {
    auto isPart = graphicFunction<ZrnIsPartFn>(L"IsZARNObject");
    auto entgetx = graphicFunction<ZrnEntGetFn>(L"Custom_entgetx");
    if (!graphicService() || !isPart || !entgetx) {
        acutPrintf(L"\nThe part data functions are not available.\n");
        return;
    }
    resbuf* app = acutBuildList(RTSTR, kApp, 0);
    int parts = 0, meshes = 0;
    ads_name name, next;
    for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, next), name[0] = next[0],
             name[1] = next[1]) {
        resbuf* chain = isPart(name) == 1 ? entgetx(name, app) : acdbEntGetX(name, app);
        const std::wstring code = typeCodeOf(chain);
        acutRelRb(chain);
        if (code.empty()) continue;
        const bool partEntity = isPart(name) == 1;
        ++(partEntity ? parts : meshes);
        acutPrintf(L"\n  %s %s", code.c_str(), holderText(name, partEntity).c_str());
    }
    acutRelRb(app);
    acutPrintf(L"\nThe drawing holds %d part entities and %d %s.\n", parts, meshes, kMeshesWord);
}

void partCopyCommand() {
    ads_name from, to;
    if (!askEntity(L"\nCopy the part data of (handle or L): ", from) ||
        !askEntity(L"\nonto the part (handle or L): ", to))
        return;
    auto entgetx = graphicFunction<ZrnEntGetFn>(L"Custom_entgetx");
    auto entmod = graphicFunction<ZrnEntModFn>(L"Custom_entmod");
    if (!graphicService() || !entgetx || !entmod) {
        acutPrintf(L"\nThe part data functions are not available.\n");
        return;
    }
    resbuf* app = acutBuildList(RTSTR, kApp, 0);
    resbuf* chain = entgetx(from, app);
    acutRelRb(app);
    const int rc = chain ? entmod(to, chain) : RTERROR;
    acutRelRb(chain);
    acutPrintf(rc == RTNORM ? L"\nThe part data of %s is now on %s.\n" : L"\nThe part data of %s was not copied to %s.\n",
               handleText(from).c_str(), handleText(to).c_str());
}

}  // namespace

ACRX_EXPORT_C AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        acrxRegisterAppMDIAware(pkt);
        acrxUnlockApplication(pkt);
        acedRegCmds()->addCommand(CLIENT_GROUP, L"ZRNPARTS", L"ZRNPARTS", ACRX_CMD_MODAL, partsCommand);
        acedRegCmds()->addCommand(CLIENT_GROUP, L"ZRNPARTDATA", L"ZRNPARTDATA", ACRX_CMD_MODAL, partDataCommand);
        acedRegCmds()->addCommand(CLIENT_GROUP, L"ZRNPARTLIST", L"ZRNPARTLIST", ACRX_CMD_MODAL, partListCommand);
        acedRegCmds()->addCommand(CLIENT_GROUP, L"ZRNPARTCOPY", L"ZRNPARTCOPY", ACRX_CMD_MODAL, partCopyCommand);
        break;
    case AcRx::kUnloadAppMsg:
        acedRegCmds()->removeGroup(CLIENT_GROUP);
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
