// The calculation elements and subtotal folders of a project in its module-data record, with the conversions of
// older layouts: a list that cannot be read whole stays as it was; a list read whole, written and read again
// gives the same bytes. The entries find their figures among three floors of figures with codes 1 to 6.
// Input: an int32 archive version, then the stored bytes.
#include <memory>

#include "ListReadCheck.h"
#include "CSumetraParam.h"
#include "FuzzHost.h"

namespace {

// The newest layout, which the writers always write whole.
constexpr int kCurrentVersion = 1047;

CSumetraParam& Project()
{
    static CSumetraParam param = [] {
        CSumetraParam project;
        for (short story = 0; story < 3; ++story) {
            project.m_floors.emplace_back().m_story = story;
        }
        for (int code = 1; code <= 6; ++code) {
            auto figure = std::make_shared<CArea1ObjectCore>(&project, CArea1Object::TYPE_CIRCLE, code);
            figure->m_object.head.floorInd = static_cast<short>(code % 3);
            project.m_floors[static_cast<std::size_t>(code % 3)].m_figures.push_back(figure);
        }
        return project;
    }();
    return param;
}

// The newest layout, or the input's when newer.
int WrittenAt(int version)
{
    return version > kCurrentVersion ? version : kCurrentVersion;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetUpFuzzHost();
    int version = 0;
    FuzzBytes bytes;
    if (!SplitVersion(data, size, version, bytes)) return 0;

    CSumetraParam& param = Project();
    CArea2ObjectArray elements;
    CArea2Object& element = elements.emplace_back(&param, CAreaNameArray(u"要素"), 3,
                                                  CArea2ListTypeTable::LISTTYPE_LIST, CArea2Object::SHOWTOTAL_NOMARK,
                                                  CItemType1Table::MARK_SQUARE, CItemType2Table::STYLE_NUMBER, 1, 2);
    CArea2ObjectFloor* record = element.m_floors.SearchFloor(1);
    record->m_list.emplace_back(param.m_floors[1].m_figures[0], COperatorTable::OPERATOR_MINUS);
    record->m_autoAreas.push_back(GS::Guid::CreateNew());
    const auto transfer = [&param](auto& list, CArchive& ar) { return list.Serialize(ar, &param); };
    CheckAppendingList(version, WrittenAt(version), bytes, elements, transfer);

    CArea4ObjectArray folders;
    CArea4Object& folder = folders.emplace_back(&param, CAreaNameArray(u"小計"), 4,
                                                CArea2ListTypeTable::LISTTYPE_FORMULA, CItemType1Table::MARK_NONE,
                                                CItemType2Table::STYLE_ROMAN, 0, 1);
    folder.m_manualEquations.push_back({2, GS::UniString(u"手入力")});
    CheckAppendingList(version, WrittenAt(version), bytes, folders, transfer);
    return 0;
}
