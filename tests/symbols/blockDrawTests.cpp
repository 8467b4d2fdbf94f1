// Parts inside blocks draw as parts in model space do: a recess part placed
// through a block reference shows its symbol in the principal views and its
// polyface in oblique ones, through the reference's transform, nested
// references too, and SVGOUT shows the same.
#include <string>
#include <vector>

#include "db/db.h"
#include "gi/gisvg.h"
#include "symbolsFixture.h"

namespace {

// One uniform scale serves all three axes, and the rotation is in radians about the block's Z
// axis. With a uniform scale, angles survive the transform and a view direction only changes its
// length.
struct Placement {
    AcGePoint3d at;
    double scale, rotation;
};

class BlockDraw : public SymbolsTest {
protected:
    // A new block of the working drawing holding the entity.
    static AcDbObjectId blockHolding(const ACHAR* name, AcDbEntity* entity) {
        // The new record joins the table before the entity is appended, so the entity becomes
        // database resident at once. From then on the database owns both, and they are closed
        // here, not deleted. Callers therefore pass a released pointer. The checks are EXPECT
        // because ASSERT cannot be used in a function that returns a value.
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForWrite);
        auto* block = new AcDbBlockTableRecord();
        block->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, block), Acad::eOk);
        EXPECT_EQ(block->appendAcDbEntity(entity), Acad::eOk);
        entity->close();
        block->close();
        return id;
    }
    // The reference is not yet in a database. The caller either keeps it in a smart pointer or
    // hands it on to be appended.
    static AcDbBlockReference* referenceTo(AcDbObjectId block, const Placement& p) {
        auto* ref = new AcDbBlockReference(p.at, block);
        ref->setScaleFactors(AcGeScale3d(p.scale, p.scale, p.scale));
        ref->setRotation(p.rotation);
        return ref;
    }
    static PartPtr part() {
        PartPtr p = recessPart(L"XRW", 300, 200, 700, alongX());
        PFaceList list;
        // The face indices count from 1: {1, 2, 3} names the three points just added, a flat right
        // triangle of 700 by 100.
        list.point(0, 0, 0).point(700, 0, 0).point(0, 100, 0).text().face({1, 2, 3}).text();
        p->pfaceMember().CreateShell(list.get());
        return p;
    }
    // What the view-dependent drawing recorded, in world coordinates.
    static std::vector<GiCall> viewCalls(AcGiDrawable* drawable, const HostViewport& view) {
        GiRecorder recorder;
        hostDrawEntityInView(drawable, recorder, view);
        std::vector<GiCall> out;
        for (const GiCall& c : recorder.calls())
            if (c.phase == GiPhase::kViewportDraw && c.isGeometry()) out.push_back(c);
        return out;
    }
};

TEST_F(BlockDraw, PartsInReferencesDrawTheirSymbolsAndPolyfacesThroughTheTransform) {
    // The part in model space, seen from the block's coordinates, then
    // carried into the world, is what the reference must show.
    const std::vector<Placement> outer = {{{0, 0, 0}, 1.0, 0.0}, {{1000, 500, 0}, 2.0, M_PI / 2},
                                          {{-300, 200, 50}, 1.5, M_PI / 6}};
    const Placement inner{{50, 0, 0}, 2.0, M_PI / 2};
    const AcGeVector3d views[] = {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {1, -1, 1}};
    PartPtr model = part();
    // The blocks get a second, identical part, since the database takes ownership of what is
    // appended; the first one stays free as the yardstick.
    const AcDbObjectId partBlock = blockHolding(L"TEIL", part().release());
    const AcDbObjectId nestBlock = blockHolding(L"NEST", referenceTo(partBlock, inner));
    for (size_t k = 0; k < outer.size(); ++k) {
        const bool nested = k == 2;
        EntityPtr<AcDbBlockReference> ref(referenceTo(nested ? nestBlock : partBlock, outer[k]));
        AcGeMatrix3d toWorld = ref->blockTransform();
        if (nested) {
            EntityPtr<AcDbBlockReference> in(referenceTo(partBlock, inner));
            // The rightmost matrix acts first: part to outer block, then outer block to world. For
            // the third placement the scales multiply to 3 and the rotations add up to 120
            // degrees.
            toWorld = toWorld * in->blockTransform();
        }
        const AcGeMatrix3d fromWorld = toWorld.inverse();
        for (const AcGeVector3d& dir : views) {
            SCOPED_TRACE("placement " + std::to_string(k) + " view " + std::to_string(dir.x) + "," +
                         std::to_string(dir.y) + "," + std::to_string(dir.z));
            HostViewport world = viewAlong(dir);
            // A direction ignores the translation, while the target below is a point and takes it
            // along. At the second placement, world (1, 0, 0) becomes (0, -0.5, 0), another
            // principal view; at the nested one it becomes oblique to the part.
            HostViewport local = viewAlong(fromWorld * dir);
            local.target = fromWorld * world.target;
            const std::vector<GiCall> got = viewCalls(ref.get(), world);
            const std::vector<GiCall> want = viewCalls(model.get(), local);
            // Two empty recordings would otherwise compare as equal and prove nothing.
            ASSERT_FALSE(want.empty());
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < got.size(); ++i) {
                ASSERT_EQ(got[i].kind, want[i].kind);
                EXPECT_EQ(got[i].traits.selectionMarker, want[i].traits.selectionMarker);
                const std::vector<AcGePoint3d> g = got[i].worldPoints(), w = want[i].worldPoints();
                ASSERT_EQ(g.size(), w.size());
                for (size_t p = 0; p < g.size(); ++p)
                    EXPECT_TRUE(g[p].isEqualTo(toWorld * w[p], AcGeTol())) << "call " << i << " point " << p;
            }
        }
    }
}

TEST_F(BlockDraw, SvgOfAReferenceAtTheOriginIsThatOfThePartInModelSpace) {
    const std::string direct = scratchDir() + "/direct.svg", placed = scratchDir() + "/placed.svg";
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    for (const AcGeVector3d& dir : {AcGeVector3d(0, 0, 1), AcGeVector3d(1, -1, 1)}) {
        const AcDbObjectId inModel = append(part().release());
        ASSERT_EQ(hostWriteModelSpaceSvg(db, dir, hostWiden(direct)), Acad::eOk);
        {
            // Erasing the part leaves the reference as the only one of the two to be drawn into
            // the second file.
            AcDbObjectPointer<AcDbEntity> ent(inModel, AcDb::kForWrite);
            ent->erase();
        }
        // Both blocks stay in the same table, so each view needs its own name.
        const AcDbObjectId block = blockHolding(dir.x == 0 ? L"OBEN" : L"ISO", part().release());
        const AcDbObjectId ref = append(referenceTo(block, {{0, 0, 0}, 1.0, 0.0}));
        ASSERT_EQ(hostWriteModelSpaceSvg(db, dir, hostWiden(placed)), Acad::eOk);
        // Byte equality alone would also hold for two files without any entity.
        EXPECT_NE(fileBytes(direct).find("<g id=\"entity-0\""), std::string::npos);
        EXPECT_EQ(fileBytes(placed), fileBytes(direct));
        AcDbObjectPointer<AcDbEntity> ent(ref, AcDb::kForWrite);
        // The next view must again start without this reference, or its direct drawing would
        // contain it too.
        ent->erase();
    }
}

}  // namespace
