// What the eleven part classes share: the declaration of their own members
// and virtual operations, and their registration with the host. Every class
// derives directly from clZarnRootGraphic4; the macros keep the eleven
// declarations and registrations from drifting apart.
#pragma once
#include "graphic/core/clZarnRootGraphic4.h"
#include "graphic/core/zarnClassRegistration.h"

// Inside the class body. The two point lists are in world coordinates and
// not filed themselves (their keys "grip" and "prof" are); only the builders
// empty them.
#define ZARN_DECLARE_PART_MEMBERS(CLASS_NAME)                                           \
    ACRX_DECLARE_MEMBERS(CLASS_NAME);                                                   \
    static void rxUninit();                                                             \
    CLASS_NAME();                                                                       \
    ~CLASS_NAME() override;                                                             \
    int buildGeometry() override;                                                       \
    int computeInsertPoints() override;                                                 \
    /* End points and grip points of the part. */                                       \
    zarnPointList m_gripPoints;                                                         \
    /* The axis vector, then the end-ring points of the classes that have them. */      \
    zarnPointList m_profPoints

// In the class's source: descriptor, registration under the class name with
// the part's DXF name, and construction (the base part reads the
// preferences; both lists start empty with growth step 8).
#define ZARN_DEFINE_PART_MEMBERS(CLASS_NAME, DXF_NAME)                                  \
    AcRxClass* CLASS_NAME::gpDesc = nullptr;                                            \
    AcRxClass* CLASS_NAME::desc() {                                                     \
        if (gpDesc) return gpDesc;                                                      \
        return gpDesc = acrxFindClass(ACRX_T(#CLASS_NAME));                             \
    }                                                                                   \
    AcRxClass* CLASS_NAME::isA() const { return CLASS_NAME::desc(); }                   \
    static AcRxObject* make##CLASS_NAME() { return new CLASS_NAME(); }                  \
    void CLASS_NAME::rxInit() {                                                         \
        zarnRegisterClass(gpDesc, ACRX_T(#CLASS_NAME), kZarnPartBaseClassName,          \
                          kZarnPartProxyFlags, &make##CLASS_NAME, DXF_NAME);            \
    }                                                                                   \
    void CLASS_NAME::rxUninit() {                                                       \
        if (gpDesc != nullptr) deleteAcRxClass(gpDesc);                                 \
        gpDesc = nullptr;                                                               \
    }                                                                                   \
    CLASS_NAME::CLASS_NAME() : m_gripPoints(0, 8), m_profPoints(0, 8) {}                \
    CLASS_NAME::~CLASS_NAME() = default

constexpr const ACHAR* kZarnPartBaseClassName = L"clZarnRootGraphic4";
