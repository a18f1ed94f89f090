// The figure classes' part of the element user-data record: older records carry the figure's old geometry after
// the common fields, which is read and dropped; a record too short for it is unreadable and leaves the figure as
// it was.
#include "CArea1ObjectFactory.h"
#include "FigureFixture.h"
#include "FixtureBytes.h"

namespace {

struct Tail {
    CArea1Object::TYPE kind;
    const char* name;
    // The legacy bytes of the kind.
    std::vector<unsigned char> bytes;
};

void PrintTo(const Tail& tail, std::ostream* out) { *out << tail.name; }

class FigureRecordTailBase : public FigureFixture {
protected:
    // A figure of the kind made as the loaders make it, for an object on the plan with the given record.
    CArea1ObjectPtr LoadFrom(CArea1Object::TYPE kind, short version, const std::vector<unsigned char>& bytes, int* err)
    {
        const API_Guid guid = AddObject(1);
        HostElements::SetUserData(guid, version, std::vector<char>(bytes.begin(), bytes.end()));
        CArea1ObjectPtr figure =
            CreateArea1Object(&param, kind, 77, CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, 5);
        API_Elem_Head head = {};
        head.guid = guid;
        *err = figure->Load(&param, &head);
        return figure;
    }

    // The common fields of version 1 (code 12, mark 1, style 1, rounding type 2, two break marks) and of version
    // 2 (with sort index 3 and number 4).
    static FixtureBytes Common(short version)
    {
        FixtureBytes bytes;
        bytes.I32(700).I32(12).I32(1).I32(1).I32(2);
        if (version >= 2) bytes.I32(3).I32(4);
        bytes.I32(2).U8(1).U8(0);
        return bytes;
    }

    static void ExpectRead(const CArea1Object& figure, short version)
    {
        EXPECT_EQ(figure.m_code, 12);
        EXPECT_EQ(figure.m_mark, CItemType1Table::MARK_CIRCLE);
        EXPECT_EQ(figure.m_roundType, CRoundTypeTable::ROUND_DOWN);
        EXPECT_EQ(figure.m_itemNo, version >= 2 ? 4 : 5);
        ASSERT_EQ(figure.m_crMarks.size(), 2u);
        EXPECT_TRUE(figure.m_crMarks[0].cr);
    }

    static void ExpectUnchanged(const CArea1Object& figure)
    {
        EXPECT_EQ(figure.m_code, 77);
        EXPECT_EQ(figure.m_mark, CItemType1Table::MARK_SQUARE);
        EXPECT_EQ(figure.m_itemNo, 5);
        EXPECT_EQ(figure.m_roundType, CRoundTypeTable::ROUND_DEFAULT);
    }
};

class FigureRecordTailTest : public FigureRecordTailBase, public ::testing::WithParamInterface<Tail> {
protected:
    CArea1ObjectPtr LoadFrom(short version, const std::vector<unsigned char>& bytes, int* err)
    {
        return FigureRecordTailBase::LoadFrom(GetParam().kind, version, bytes, err);
    }
};

class ArcPointListTest : public FigureRecordTailBase {};

TEST_P(FigureRecordTailTest, OlderRecordsCarryTheOldGeometry)
{
    for (short version : {1, 2}) {
        SCOPED_TRACE(version);
        int err = -1;
        const CArea1ObjectPtr figure = LoadFrom(version, Common(version).Append(GetParam().bytes).Bytes(), &err);
        EXPECT_EQ(err, NoError);
        EXPECT_EQ(figure->m_type, GetParam().kind);
        ExpectRead(*figure, version);
    }
}

TEST_P(FigureRecordTailTest, ARecordTooShortForItsTailChangesNothing)
{
    for (short version : {1, 2}) {
        const FixtureBytes full = Common(version).Append(GetParam().bytes);
        for (std::size_t cut = 1; cut <= GetParam().bytes.size(); ++cut) {
            SCOPED_TRACE(std::to_string(version) + " less " + std::to_string(cut));
            int err = NoError;
            const CArea1ObjectPtr figure = LoadFrom(version, full.Truncated(cut), &err);
            EXPECT_NE(err, NoError);
            ExpectUnchanged(*figure);
        }
    }
}

TEST_P(FigureRecordTailTest, NewerRecordsAndABareTagHaveNoTail)
{
    int err = -1;
    // Version 1 with nothing but the type tag.
    CArea1ObjectPtr figure = LoadFrom(1, FixtureBytes().I32(700).Bytes(), &err);
    EXPECT_EQ(err, NoError);
    ExpectUnchanged(*figure);

    // Version 3: the common fields of version 2 and nothing after them.
    figure = LoadFrom(3, Common(2).Bytes(), &err);
    EXPECT_EQ(err, NoError);
    ExpectRead(*figure, 3);

    // A record written now holds no tail and reads back whole.
    CArea1ObjectPtr written =
        CreateArea1Object(&param, GetParam().kind, 31, CItemType1Table::MARK_DIAMOND, CItemType2Table::STYLE_NUMBER, 2);
    written->m_object.head.guid = AddObject(1);
    ASSERT_EQ(written->Save(), NoError);
    const std::vector<char> stored = HostElements::UserDataBytes(written->m_object.head.guid);
    EXPECT_EQ(stored.size(), 80u + written->m_crMarks.size());
    figure = LoadFrom(9, std::vector<unsigned char>(stored.begin(), stored.end()), &err);
    EXPECT_EQ(err, NoError);
    EXPECT_EQ(figure->m_code, 31);
    EXPECT_EQ(figure->m_mark, CItemType1Table::MARK_DIAMOND);
}

// A point count that cannot be right makes the record unreadable before anything is taken from it.
TEST_F(ArcPointListTest, ABadPointCountChangesNothing)
{
    for (const std::int32_t count : {-1, 3, 0x7fffffff}) {
        SCOPED_TRACE(count);
        const FixtureBytes bytes = Common(2).I32(count).F64(1).F64(2).F64(3).F64(4).F64(5).F64(6);
        int err = NoError;
        const CArea1ObjectPtr figure = LoadFrom(CArea1Object::TYPE_ARC3POINT, 2, bytes.Bytes(), &err);
        EXPECT_NE(err, NoError);
        ExpectUnchanged(*figure);
    }
}

const Tail kTails[] = {
    {CArea1Object::TYPE_TRIANGLE, "triangle", FixtureBytes().F64(1.5).Bytes()},
    {CArea1Object::TYPE_RECTSLANT, "rectangle", {}},
    {CArea1Object::TYPE_ARC3POINT, "arc_by_three_points",
     FixtureBytes().I32(2).F64(0).F64(0).F64(4).F64(0).F64(1).F64(2).F64(3).F64(4).Bytes()},
    {CArea1Object::TYPE_ARCCENTER, "arc_by_centre", FixtureBytes().F64(5).F64(90).Bytes()},
    {CArea1Object::TYPE_TRAPEZOID, "trapezoid", FixtureBytes().F64(1).F64(3).Bytes()},
    {CArea1Object::TYPE_ARC, "arc", FixtureBytes().F64(5).F64(90).Bytes()},
    {CArea1Object::TYPE_CIRCLE, "circle", FixtureBytes().F64(2.5).Bytes()},
    {CArea1Object::TYPE_ELLIPSE, "ellipse", FixtureBytes().F64(3).F64(2).Bytes()},
};

INSTANTIATE_TEST_SUITE_P(Kinds, FigureRecordTailTest, ::testing::ValuesIn(kTails),
                         [](const ::testing::TestParamInfo<Tail>& info) { return std::string(info.param.name); });

}  // namespace
