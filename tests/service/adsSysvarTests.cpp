// The system-variable guard on the host's variables.
#include <gtest/gtest.h>

#include "common/AdsSysvar.h"
#include "db/dbdatabase.h"
#include "ed/sysvar.h"
#include "testing/hostFixture.h"

namespace {

// Puts AdsSysvar through its life: construction saves a variable's value and writes a new one, and
// restore() or the destructor writes the saved one back. The fixture registers variables of
// several kinds before each test, and read() asks the host directly, so the guard's getters and
// the host's actual value are checked separately. The inner braces in the tests matter, because
// closing them runs the guards' destructors. The last test follows INSUNITS into the working
// database.
class AdsSysvarTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        hostRegisterSysVarShort(L"ZTESTSHORT", 3);
        hostRegisterSysVarReal(L"ZTESTREAL", 2.5);
        hostRegisterSysVarText(L"ZTESTTEXT", L"before");
        hostRegisterSysVarPoint(L"ZTESTPOINT2", RTPOINT, 1, 2, 0);
        hostRegisterSysVarPoint(L"ZTESTPOINT3", RT3DPOINT, 1, 2, 3);
        setShortVar(L"ZTESTSHORT", 3);
        setRealVar(L"ZTESTREAL", 2.5);
        setTextVar(L"ZTESTTEXT", L"before");
    }
    static void setShortVar(const ACHAR* name, short value)
    {
        resbuf rb{};
        rb.restype = RTSHORT;
        rb.resval.rint = value;
        // A fatal assertion works only in a function returning void, and it leaves just this
        // helper, not the test that called it.
        ASSERT_EQ(acedSetVar(name, &rb), RTNORM);
    }
    static void setRealVar(const ACHAR* name, double value)
    {
        resbuf rb{};
        rb.restype = RTREAL;
        rb.resval.rreal = value;
        ASSERT_EQ(acedSetVar(name, &rb), RTNORM);
    }
    static void setTextVar(const ACHAR* name, const ACHAR* value)
    {
        resbuf rb{};
        rb.restype = RTSTR;
        rb.resval.rstring = const_cast<ACHAR*>(value);
        ASSERT_EQ(acedSetVar(name, &rb), RTNORM);
    }
    // For a text variable the caller owns the returned string and must free it with acutDelString.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    static resbuf read(const ACHAR* name)
    {
        resbuf rb{};
        EXPECT_EQ(acedGetVar(name, &rb), RTNORM);
        return rb;
    }
};

TEST_F(AdsSysvarTest, SetsAndRestoresEachKindOfValue)
{
    {
        AdsSysvar s(L"ZTESTSHORT", static_cast<short>(7), true);
        AdsSysvar r(L"ZTESTREAL", 9.75, true);
        AdsSysvar t(L"ZTESTTEXT", L"during", true);
        const double p[3] = {5, 6, 7};
        AdsSysvar p2(L"ZTESTPOINT2", p, true);
        AdsSysvar p3(L"ZTESTPOINT3", p, true);

        // The getters answer the saved value, not the one just written: 3 here, while the host
        // already holds 7.
        EXPECT_EQ(s.getShort(), 3);
        EXPECT_EQ(s.getResultType(), RTSHORT);
        EXPECT_EQ(r.getReal(), 2.5);
        EXPECT_STREQ(t.getString(), L"before");
        // The type is that of the host's variable, RTPOINT, although the constructor was given
        // three coordinates.
        EXPECT_EQ(p2.getResultType(), RTPOINT);
        EXPECT_EQ(p3.getPoint()[2], 3.0);

        EXPECT_EQ(read(L"ZTESTSHORT").resval.rint, 7);
        EXPECT_EQ(read(L"ZTESTREAL").resval.rreal, 9.75);
        resbuf text = read(L"ZTESTTEXT");
        EXPECT_STREQ(text.resval.rstring, L"during");
        acutDelString(text.resval.rstring);
        EXPECT_EQ(read(L"ZTESTPOINT2").resval.rpoint[1], 6.0);
        EXPECT_EQ(read(L"ZTESTPOINT3").resval.rpoint[2], 7.0);
    }
    EXPECT_EQ(read(L"ZTESTSHORT").resval.rint, 3);
    EXPECT_EQ(read(L"ZTESTREAL").resval.rreal, 2.5);
    resbuf text = read(L"ZTESTTEXT");
    EXPECT_STREQ(text.resval.rstring, L"before");
    acutDelString(text.resval.rstring);
    EXPECT_EQ(read(L"ZTESTPOINT2").resval.rpoint[1], 2.0);
    EXPECT_EQ(read(L"ZTESTPOINT3").resval.rpoint[2], 3.0);
}

TEST_F(AdsSysvarTest, RestoreOffLeavesTheNewValue)
{
    {
        // The lower-case name reaches the variable registered in upper case, and a plain int
        // serves for a short.
        AdsSysvar s(L"ztestshort", 8, false);
        AdsSysvar t(L"ZTESTTEXT", L"kept", false);
    }
    EXPECT_EQ(read(L"ZTESTSHORT").resval.rint, 8);
    resbuf text = read(L"ZTESTTEXT");
    EXPECT_STREQ(text.resval.rstring, L"kept");
    acutDelString(text.resval.rstring);
}

TEST_F(AdsSysvarTest, EarlyRestoreAndRefresh)
{
    AdsSysvar guard(L"ZTESTTEXT", L"first", true);
    // An early restore does not use up the guard: it can be refreshed and restored again below.
    EXPECT_TRUE(guard.restore());
    setTextVar(L"ZTESTTEXT", L"second");
    guard.refresh();  // the saved string is replaced, the old one freed
    EXPECT_STREQ(guard.getString(), L"second");
    EXPECT_EQ(guard.getResbuf()->rbnext, nullptr);
    setTextVar(L"ZTESTTEXT", L"third");
    // The refresh moved the saved value from "before" to "second", so this restore replaces
    // "third" with "second".
    EXPECT_TRUE(guard.restore());
    resbuf text = read(L"ZTESTTEXT");
    EXPECT_STREQ(text.resval.rstring, L"second");
    acutDelString(text.resval.rstring);
}

TEST_F(AdsSysvarTest, UnknownVariableIsNeitherWrittenNorFreed)
{
    AdsSysvar missing(L"ZNOSUCHVARIABLE", static_cast<short>(1), true);
    EXPECT_FALSE(missing.wasRead());
    EXPECT_FALSE(missing.restore());
    EXPECT_EQ(missing.getString(), nullptr);
    // The failed guard must not create the variable by writing 1 to it.
    EXPECT_FALSE(hostSysVarExists(L"ZNOSUCHVARIABLE"));
}

TEST_F(AdsSysvarTest, OverlongNamesAreRefusedRatherThanCut)
{
    // 31 characters: the longest name the guard holds.
    const wchar_t* longest = L"ZABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    hostRegisterSysVarShort(longest, 1);
    {
        AdsSysvar fits(longest, 2, true);
        EXPECT_TRUE(fits.wasRead());
        EXPECT_EQ(read(longest).resval.rint, 2);
    }
    EXPECT_EQ(read(longest).resval.rint, 1);
    {
        // 32 characters. Cut to 31 this would be the registered name, and the guard would write 5
        // to the wrong variable; the value 1 read below shows that it did not.
        const std::wstring longer = std::wstring(longest) + L"4";
        AdsSysvar refused(longer.c_str(), 5, true);
        EXPECT_FALSE(refused.wasRead());
        EXPECT_STREQ(refused.getName(), L"");
    }
    EXPECT_EQ(read(longest).resval.rint, 1);
    AdsSysvar none(static_cast<const ACHAR*>(nullptr), true);
    EXPECT_FALSE(none.wasRead());
}

TEST_F(AdsSysvarTest, InsunitsGoesThroughTheWorkingDatabase)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->setInsunits(AcDb::kUnitsMillimeters), Acad::eOk);
    {
        AdsSysvar guard(L"INSUNITS", static_cast<short>(AcDb::kUnitsMeters), true);
        EXPECT_EQ(guard.getShort(), AcDb::kUnitsMillimeters);
        // Read from the database itself, so a guard that changed only a separate host variable
        // would fail here.
        EXPECT_EQ(db->insunits(), AcDb::kUnitsMeters);
    }
    EXPECT_EQ(db->insunits(), AcDb::kUnitsMillimeters);
}

}  // namespace
