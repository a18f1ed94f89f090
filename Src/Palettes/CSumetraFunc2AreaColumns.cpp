/*
 * Builds the columns of the area list and decides what each cell shows and whether it can be
 * edited. MakeAreaListColumn turns a column id into a cell editor or a plain column, taking its
 * layout from one table. Func is the common entry: it finds the row's node through the palette,
 * asks the subclass's Cell to describe the cell, then either writes the text or attaches and
 * presets the edit item. The Cell overrides read from the tree node, the object behind its code or
 * the active story's floor record, and store nothing there; the palette's change handlers do the
 * writing.
 */
#include "CSumetraFunc2AreaColumns.h"

#include "CArea2Object.h"
#include "CArea4Object.h"
#include "CAreaListItemArray.h"
#include "CAreaTree.h"
#include "CDGDlgCore.h"
#include "CGSUtil.h"
#include "CSumetraFunc2.h"
#include "CSumetraFunc2Ids.h"
#include "CSumetraParam.h"
#include "DG.h"
#include "DialogPopUps.h"

using namespace TreePaletteItem;

namespace {

// Width, justification and edit item of each column id (index id - 1).
struct ColumnForm {
    short width;
    short justification;
    // 0 means no edit item; the palette then fills the cell's text itself instead of calling Func.
    short editItem;
};

// The position in the table is the id, so entries cannot be reordered: id 9 reads kForms[8], a
// centred column of width 70 edited through AreaRoundType. Only ids 3 and 10 have no edit item.
constexpr ColumnForm kForms[18] = {
    {40, DG_IS_LEFT, AreaMark},          {60, DG_IS_LEFT, AreaStyle},      {60, DG_IS_LEFT, 0},
    {40, DG_IS_CENTER, AreaOperator},    {100, DG_IS_LEFT, AreaName},      {70, DG_IS_LEFT, AreaListType},
    {100, DG_IS_LEFT, AreaFormula},      {80, DG_IS_RIGHT, AreaManualArea}, {70, DG_IS_CENTER, AreaRoundType},
    {90, DG_IS_RIGHT, 0},                {70, DG_IS_CENTER, AreaShowTotal}, {70, DG_IS_CENTER, AreaAutoCr},
    {70, DG_IS_LEFT, AreaTotalType},     {70, DG_IS_LEFT, AreaTotalDigits}, {70, DG_IS_LEFT, AreaFloorType},
    {70, DG_IS_LEFT, AreaFloorDigits},   {70, DG_IS_LEFT, AreaMode},       {50, DG_IS_LEFT, AreaColor},
};

// The editor classes inherit one constructor signature, so a single template can build any of them
// and return it as the base type.
template <class Column>
std::unique_ptr<CDGListItemParamCore> Make(CSumetraFunc2* palette, CSumetraParam* param, short dialId,
                                           const CAreaListItem& column, const ColumnForm& form)
{
    return std::make_unique<Column>(palette, param, dialId, column, form.width, form.justification, form.editItem);
}

// The cell keeps the defaults for kind, hasValue and editable, so it is an editable pop-up cell.
// The value is matched against the entries' user data, not used as an index.
CAreaListCell PopUpCell(GS::UniString text, long long value)
{
    CAreaListCell cell;
    cell.text = std::move(text);
    cell.value = value;
    return cell;
}

// The value stays 0 because a text item is preset from the text alone.
CAreaListCell TextCell(GS::UniString text, bool editable)
{
    CAreaListCell cell;
    cell.text = text;
    cell.kind = CAreaListCell::Kind::Text;
    cell.editable = editable;
    return cell;
}

// A code missing from the rounding table gives an empty text; the cell still carries the code as
// its value.
GS::UniString RoundTypeName(CSumetraParam* param, CRoundTypeTable::ROUNDTYPE type)
{
    const CRoundTypeTable* row = param->m_roundTypes.SearchFromCode(type);
    return row != nullptr ? row->text : GS::UniString();
}

}  // namespace

CSumetraFunc2AreaColumn::CSumetraFunc2AreaColumn(CSumetraFunc2* palette, CSumetraParam* param, short dialId,
                                                 const CAreaListItem& column, short width, short justification,
                                                 short editItem)
    : CDGListItemParamCore(dialId, AreaList, width, nullptr, justification, editItem,
                           static_cast<short>(column.m_id)),
      m_palette(palette),
      m_param(param)
{
    m_header = column.m_title;
}

// Null has two causes, a row without a node and a code for which the project has no object, so
// callers test the result before using it.
CAreaObject* CSumetraFunc2AreaColumn::ObjectOf(const CAreaTree* node) const
{
    return node != nullptr ? m_param->GetAreaObject(node->m_code) : nullptr;
}

// With update true the row's text is written and the edit item is left alone; with update false
// the text is left alone and the edit item is attached, or detached if the cell cannot be edited.
void CSumetraFunc2AreaColumn::Func(short row, short column, bool update)
{
    // List rows count from 1, so 0 or less names no row and nothing is touched.
    if (row <= 0) return;
    CAreaListCell cell;
    if (!Cell(m_palette->AreaRowNode(m_dialId, row), cell)) {
        if (update) {
            DGListSetTabItemText(m_dialId, m_listItem, row, column, GS::UniString());
        } else {
            // Item 0 detaches the control, so it does not stay over a cell that has nothing to
            // edit.
            DGListSetDialItemOnTabField(m_dialId, m_listItem, column, 0);
        }
        return;
    }
    if (update) {
        DGListSetTabItemText(m_dialId, m_listItem, row, column, cell.text);
        return;
    }
    // A calculated cell still has a text for the update pass, but gets no control here.
    if (!cell.editable) {
        DGListSetDialItemOnTabField(m_dialId, m_listItem, column, 0);
        return;
    }
    SetItemSize(row, column);
    DGListSetDialItemOnTabField(m_dialId, m_listItem, column, m_editItem);
    switch (cell.kind) {
    case CAreaListCell::Kind::PopUp:
        // The stored value is translated to the entry's index. Without a value, index 0 is
        // selected directly, since searching for the placeholder value 0 could hit a real entry.
        DGPopUpSelectItem(m_dialId, m_editItem,
                          cell.hasValue ? CDGDlgCore::PopUpSearchIndex(m_dialId, m_editItem, cell.value) : 0);
        break;
    case CAreaListCell::Kind::Text: DGSetItemText(m_dialId, m_editItem, cell.text); break;
    case CAreaListCell::Kind::Pen: DGSetItemValLong(m_dialId, m_editItem, static_cast<long>(cell.value)); break;
    }
}

bool CSumetraFunc2ItemType1::Cell(CAreaTree* node, CAreaListCell& cell)
{
    const CAreaObject* object = ObjectOf(node);
    if (object == nullptr) return false;
    cell = PopUpCell(object->GetMarkStr(m_param), object->m_mark);
    return true;
}

bool CSumetraFunc2ItemType2::Cell(CAreaTree* node, CAreaListCell& cell)
{
    const CAreaObject* object = ObjectOf(node);
    if (object == nullptr) return false;
    // A style missing from the table shows as empty text, while the value still carries the stored
    // style.
    const CItemType2Table* row = m_param->m_styles.SearchFromCode(object->m_style);
    cell = PopUpCell(row != nullptr ? row->text : GS::UniString(), object->m_style);
    return true;
}

bool CSumetraFunc2Operator::Cell(CAreaTree* node, CAreaListCell& cell)
{
    // A row without a node still takes the pop-up, with no entry chosen.
    cell = node != nullptr ? PopUpCell(node->GetOperatorStr(m_param), node->m_operator) : PopUpCell({}, 0);
    // The value 0 given for a missing node is only a filler; this flag keeps Func from searching
    // for it.
    cell.hasValue = node != nullptr;
    return true;
}

bool CSumetraFunc2Name::Cell(CAreaTree* node, CAreaListCell& cell)
{
    const CAreaObject* object = ObjectOf(node);
    if (object == nullptr) return false;
    // The name belongs to the active story, so the same row can show another name after a change
    // of story.
    cell = TextCell(object->m_names.GetName(CGSUtil::GetActStory()), true);
    return true;
}

bool CSumetraFunc2ListType::Cell(CAreaTree* node, CAreaListCell& cell)
{
    const CAreaObject* object = ObjectOf(node);
    if (object == nullptr) return false;
    cell = PopUpCell(m_param->m_listTypes.GetListTypeStr(object->m_listType), object->m_listType);
    return true;
}

// Needs an element with a record for the active story, so folder rows stay empty. In manual mode
// the typed formula is shown for editing; in other modes the formula is generated and read-only.
bool CSumetraFunc2Equation::Cell(CAreaTree* node, CAreaListCell& cell)
{
    CArea2Object* element = m_palette->ElementOf(node);
    CArea2ObjectFloor* record = element != nullptr ? m_palette->CurrentFloorRecord(*element) : nullptr;
    if (record == nullptr) return false;
    if (record->m_mode == CArea2ObjectFloor::MODE_MANUAL) {
        cell = TextCell(record->m_manualEquation, true);
    } else {
        cell = TextCell(element->GetEquation(m_param, CGSUtil::GetActStory(), false, 0), false);
    }
    return true;
}

// Manual mode shows the typed area, editable. An element without a record for the active story
// gets an empty cell. Other rows, folders included, show the calculated area read-only.
bool CSumetraFunc2OrgArea::Cell(CAreaTree* node, CAreaListCell& cell)
{
    CAreaObject* object = ObjectOf(node);
    if (object == nullptr) return false;
    CArea2Object* element = m_palette->ElementOf(node);
    CArea2ObjectFloor* record = element != nullptr ? m_palette->CurrentFloorRecord(*element) : nullptr;
    if (record != nullptr && record->m_mode == CArea2ObjectFloor::MODE_MANUAL) {
        const CRoundTypeItem* rule = m_param->GetArea1DefaultRoundType();
        // Without a default rounding rule the typed area is formatted with 0 digits.
        cell = TextCell(m_param->GetAreaStr(record->m_manualArea, rule != nullptr ? rule->digits : 0), true);
        return true;
    }
    // The test on element lets folders through: they have no record either, but do have a
    // calculated area.
    if (element != nullptr && record == nullptr) return false;
    cell = TextCell(object->GetOrgAreaStr(m_param, CGSUtil::GetActStory()), false);
    return true;
}

bool CSumetraFunc2RoundType::Cell(CAreaTree* node, CAreaListCell& cell)
{
    CAreaObject* object = ObjectOf(node);
    if (object == nullptr) return false;
    cell = PopUpCell(object->GetRoundTypeStr(m_param), object->m_roundType);
    return true;
}

bool CSumetraFunc2ShowTotal::Cell(CAreaTree* node, CAreaListCell& cell)
{
    const CArea2Object* element = m_palette->ElementOf(node);
    if (element == nullptr) return false;
    cell = PopUpCell(m_palette->GetShowTotalTable().GetShowTotalStr(element->m_showTotal), element->m_showTotal);
    return true;
}

// Folders and elements both have this setting, so the cell is refused only for a missing object or
// a folder with a typed formula.
bool CSumetraFunc2AutoCr::Cell(CAreaTree* node, CAreaListCell& cell)
{
    const CAreaObject* object = ObjectOf(node);
    if (object == nullptr) return false;
    // A folder's formula typed for this story has no line-break mode.
    const auto* folder = dynamic_cast<const CArea4Object*>(object);
    if (folder != nullptr && folder->m_manualEquations.Search(CGSUtil::GetActStory()) != nullptr) return false;
    const CAutoCrTable* row = m_param->m_autoCrModes.SearchFromCode(object->m_autoCr);
    // The flag becomes user data 1 or 0; DoMsgChangeAreaAutoCr reads it back as non-zero for on.
    cell = PopUpCell(row != nullptr ? row->text : GS::UniString(), object->m_autoCr ? 1 : 0);
    return true;
}

// The four building and floor rounding columns read the rule held by the node itself, so they need
// no object behind the node's code.
bool CSumetraFunc2BldRoundType::Cell(CAreaTree* node, CAreaListCell& cell)
{
    if (node == nullptr) return false;
    cell = PopUpCell(RoundTypeName(m_param, node->m_totalRule.type), node->m_totalRule.type);
    return true;
}

bool CSumetraFunc2BldRoundDigit::Cell(CAreaTree* node, CAreaListCell& cell)
{
    if (node == nullptr) return false;
    // The digit count serves as both the text's source and the pop-up's value.
    cell = PopUpCell(DigitText(node->m_totalRule.digits), node->m_totalRule.digits);
    return true;
}

bool CSumetraFunc2FlrRoundType::Cell(CAreaTree* node, CAreaListCell& cell)
{
    if (node == nullptr) return false;
    cell = PopUpCell(RoundTypeName(m_param, node->m_floorRule.type), node->m_floorRule.type);
    return true;
}

bool CSumetraFunc2FlrRoundDigit::Cell(CAreaTree* node, CAreaListCell& cell)
{
    if (node == nullptr) return false;
    cell = PopUpCell(DigitText(node->m_floorRule.digits), node->m_floorRule.digits);
    return true;
}

// The mode is kept per story, so an element without a record for the active one has an empty cell
// here.
bool CSumetraFunc2AreaType::Cell(CAreaTree* node, CAreaListCell& cell)
{
    CArea2Object* element = m_palette->ElementOf(node);
    const CArea2ObjectFloor* record = element != nullptr ? m_palette->CurrentFloorRecord(*element) : nullptr;
    if (record == nullptr) return false;
    cell = PopUpCell(CArea2ObjectFloor::GetAreaTypeName(record->m_mode), record->m_mode);
    return true;
}

bool CSumetraFunc2AreaColor::Cell(CAreaTree* node, CAreaListCell& cell)
{
    const CAreaObject* object = ObjectOf(node);
    if (object == nullptr) return false;
    // The text stays empty, so the update pass writes an empty string and only the pen control
    // receives the value.
    cell.kind = CAreaListCell::Kind::Pen;
    cell.value = object->m_color;
    return true;
}

// The caller owns the returned column and must be ready for null.
std::unique_ptr<CDGListItemParamCore> MakeAreaListColumn(CSumetraFunc2* palette, CSumetraParam* param, short dialId,
                                                         const CAreaListItem& column)
{
    // This check must come before the table access: id 0 would read index -1 and id 19 index 18,
    // one past the last entry.
    if (column.m_id < 1 || column.m_id > 18) return nullptr;
    const ColumnForm& form = kForms[column.m_id - 1];
    switch (column.m_id) {
    case 1: return Make<CSumetraFunc2ItemType1>(palette, param, dialId, column, form);
    case 2: return Make<CSumetraFunc2ItemType2>(palette, param, dialId, column, form);
    case 4: return Make<CSumetraFunc2Operator>(palette, param, dialId, column, form);
    case 5: return Make<CSumetraFunc2Name>(palette, param, dialId, column, form);
    case 6: return Make<CSumetraFunc2ListType>(palette, param, dialId, column, form);
    case 7: return Make<CSumetraFunc2Equation>(palette, param, dialId, column, form);
    case 8: return Make<CSumetraFunc2OrgArea>(palette, param, dialId, column, form);
    case 9: return Make<CSumetraFunc2RoundType>(palette, param, dialId, column, form);
    case 11: return Make<CSumetraFunc2ShowTotal>(palette, param, dialId, column, form);
    case 12: return Make<CSumetraFunc2AutoCr>(palette, param, dialId, column, form);
    case 13: return Make<CSumetraFunc2BldRoundType>(palette, param, dialId, column, form);
    case 14: return Make<CSumetraFunc2BldRoundDigit>(palette, param, dialId, column, form);
    case 15: return Make<CSumetraFunc2FlrRoundType>(palette, param, dialId, column, form);
    case 16: return Make<CSumetraFunc2FlrRoundDigit>(palette, param, dialId, column, form);
    case 17: return Make<CSumetraFunc2AreaType>(palette, param, dialId, column, form);
    case 18: return Make<CSumetraFunc2AreaColor>(palette, param, dialId, column, form);
    // After the range check only ids 3 and 10 arrive here. They get the base class with edit item
    // 0, and their texts come from the palette's SetAreaListItem.
    default: {
        auto plain = std::make_unique<CDGListItemParamCore>(dialId, AreaList, form.width, nullptr, form.justification,
                                                            0, static_cast<short>(column.m_id));
        plain->m_header = column.m_title;
        return plain;
    }
    }
}
