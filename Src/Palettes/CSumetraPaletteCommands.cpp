// The main palette's commands: the buttons and pop-ups of items 1 to 17, the floor-plan gate, the trees'
// insertion, copy, deletion and choice, and the change of a tree's rounding set.
#include "CSumetraPalette.h"

#include "ACAPI.hpp"
#include "CDGDlgCore.h"
#include "CGSUtil.h"
#include "CSumetraPaletteIds.h"
#include "GSWriteReport.h"

using namespace MainPaletteItem;

namespace {

const GS::uchar_t* const kTreeDeleteQuestion = u"現在選択されている計算パターンを削除します。\nよろしいですか？";
const GS::uchar_t* const kFloorCopyCommand = u"スメトラ[基準階]";
const GS::uchar_t* const kRoundSetCommand = u"求積図形更新";

// Whether the re-application is needed when a tree's rounding set changes: its angle rule, length rule or pi row
// differ. The figure and list rules only shape the lists' texts.
bool FiguresDependOnChange(const CRoundTypeParam& before, const CRoundTypeParam& after)
{
    return before.angleRule != after.angleRule || before.lengthRule != after.lengthRule ||
           before.paiCode != after.paiCode;
}

}  // namespace

short CSumetraPalette::DoMsgClick(short dialId, short item, long long)
{
    switch (item) {
    case Floors:
    case FloorCopy:
    case Output:
    case Settings:
    case Reserve: CallSumetraFunction(dialId, item); break;
    // The tree commands' results are not reported: each has shown what the user must know.
    case TreeInsert:
        DoTreeInsert(dialId);
        m_param.ClearUndo2();
        break;
    case TreeCopy:
        DoTreeCopy(dialId);
        m_param.ClearUndo2();
        break;
    case TreeDelete:
        DoTreeDelete(dialId);
        m_param.ClearUndo2();
        break;
    case AutoDivision: ShowSubPalette(Sub::AutoDivision); break;
    case AreaFigures: ShowSubPalette(Sub::AreaFigures); break;
    case CalculationTree: ShowSubPalette(Sub::CalculationTree); break;
    default: break;
    }
    // The palette stays open whatever was pressed: it closes through the menu command.
    return 0;
}

void CSumetraPalette::DoMsgChange(short dialId, short item, long long)
{
    int err = NoError;
    switch (item) {
    case Trees: {
        m_param.ClearUndo2();
        m_param.m_currentTree = static_cast<int>(CDGDlgCore::PopUpSelectedUserData(dialId, Trees));
        SetLayerStatus();
        SetRoundTypeItem(dialId);
        SendUpdateMessage(HINT_TREE_INSERTED);
        SendUpdateMessage(HINT_FLOORS);
        break;
    }
    case RoundSets: err = ChangeRoundSet(dialId); break;
    case IncludeTable:
        if (ACAPI_TeamworkControl_HasConnection()) {
            m_param.m_tableInTeamwork = DGGetItemValLong(dialId, IncludeTable) != 0;
            RefreshTeamworkState(dialId);
        }
        break;
    default: break;
    }
    GSWriteReport(err);
    EnableItem(dialId);
}

void CSumetraPalette::CallSumetraFunction(short dialId, short item)
{
    API_DatabaseInfo database = {};
    if (const GSErrCode err = ACAPI_Database(APIDb_GetCurrentDatabaseID, &database)) {
        GSWriteReport(err);
        return;
    }
    if (database.typeID != APIWind_FloorPlanID) return;
    int err = NoError;
    switch (item) {
    case Floors: err = RunFloorDialog(dialId); break;
    case FloorCopy: err = RunFloorCopy(dialId); break;
    case Output: err = RunOutput(dialId); break;
    case Settings: err = RunSettingsDialog(dialId); break;
    // The reservation's result is not reported: the state shown tells the user what the floor holds.
    case Reserve: DoTeamwork(dialId); break;
    default: return;
    }
    if (err != NoError) {
        GSWriteReport(err);
        return;
    }
    EnableItem(dialId);
}

// ---- Floors ------------------------------------------------------------------------------------------------------

void CSumetraPalette::ApplyFloorSettings(const CFloorParamArray& floors, bool commonFlag)
{
    m_param.m_floors = floors;
    m_param.m_floors.m_perFloor = commonFlag;
    SendUpdateMessage(HINT_FLOORS);
}

int CSumetraPalette::DoFloorCopy(const std::function<int()>& copy)
{
    const int err = ACAPI_CallUndoableCommand(GS::UniString(kFloorCopyCommand),
                                              [&copy]() -> GSErrCode { return copy ? copy() : NoError; });
    SendUpdateMessage(HINT_STORY);
    return err;
}

// ---- Calculation trees -----------------------------------------------------------------------------------------

int CSumetraPalette::DoTreeInsert(short dialId)
{
    int pattern = 0;
    short layer = m_param.m_env.m_layer;
    if (!ChoosePattern(dialId, pattern, layer)) return APIERR_CANCEL;
    return InsertPatternTree(dialId, pattern, layer);
}

int CSumetraPalette::InsertPatternTree(short dialId, int pattern, short layer)
{
    CSumetraParamArray& patterns = m_param.m_env.m_patterns;
    if (pattern < 0 || pattern >= static_cast<int>(patterns.size())) return NoError;
    CSumetraParam& source = patterns[static_cast<std::size_t>(pattern)];
    if (source.m_mainTree.m_children.empty()) return NoError;
    std::vector<CAreaTree>& trees = m_param.m_mainTree.m_children;
    const std::size_t before = trees.size();
    // A copy of the pattern's tree: the patterns live in the settings that the insertion leaves alone.
    const CAreaTree patternTree = source.m_mainTree.m_children.front();
    m_param.m_mainTree.InsertTree(&m_param, source, patternTree);
    if (trees.size() == before) return NoError;
    CAreaTree& added = trees.back();
    added.SetItemNo(&m_param);
    // The layer belongs to the tree as inserted, so its reference has it too and the tree is not shown changed.
    if (layer != m_param.m_env.m_layer) added.m_layer = layer;
    m_param.m_refTree.m_children.push_back(added);
    m_param.m_currentTree = added.m_code;
    SetTreeItem(dialId, added.m_code);
    return AfterTreeChange(dialId, HINT_TREE_INSERTED);
}

int CSumetraPalette::DoTreeCopy(short dialId)
{
    const CAreaTree* current = m_param.GetTree();
    if (current == nullptr) return NoError;
    std::vector<CAreaTree>& trees = m_param.m_mainTree.m_children;
    const std::size_t before = trees.size();
    // The tree is copied out first: appending to the trees moves them.
    const CAreaTree source = *current;
    m_param.m_mainTree.InsertTree(&m_param, m_param, source);
    if (trees.size() == before) return NoError;
    CAreaTree& added = trees.back();
    added.SetItemNo(&m_param);
    m_param.m_refTree.m_children.push_back(added);
    m_param.m_currentTree = added.m_code;
    SetTreeItem(dialId, added.m_code);
    return AfterTreeChange(dialId, HINT_TREE_INSERTED);
}

int CSumetraPalette::DoTreeDelete(short dialId)
{
    if (!GSAskQuestion(GS::UniString(kTreeDeleteQuestion))) return NoError;
    // The tree is found by the chosen entry's code: a tree whose item is missing has no entry, so the entries'
    // positions need not be the trees' positions.
    std::vector<CAreaTree>& trees = m_param.m_mainTree.m_children;
    const auto code = static_cast<int>(CDGDlgCore::PopUpSelectedUserData(dialId, Trees));
    std::size_t index = 0;
    while (index < trees.size() && trees[index].m_code != code) ++index;
    // The last tree stays: the item is enabled only while two or more exist.
    if (index == trees.size() || trees.size() < 2) return NoError;
    trees.erase(trees.begin() + static_cast<std::ptrdiff_t>(index));
    std::vector<CAreaTree>& references = m_param.m_refTree.m_children;
    if (index < references.size()) references.erase(references.begin() + static_cast<std::ptrdiff_t>(index));
    m_param.m_currentTree = trees.front().m_code;
    SetTreeItem(dialId, m_param.m_currentTree);
    return AfterTreeChange(dialId, HINT_TREE_DELETED);
}

int CSumetraPalette::AfterTreeChange(short dialId, HINT hint)
{
    SetLayerStatus();
    SetRoundTypeItem(m_dialId != 0 ? m_dialId : dialId);
    SendUpdateMessage(hint);
    const int err = m_param.SaveData();
    EnableItem(dialId);
    return err;
}

// ---- Rounding set ------------------------------------------------------------------------------------------------

int CSumetraPalette::ChangeRoundSet(short dialId)
{
    CAreaTree* tree = m_param.GetTree();
    if (tree == nullptr) return NoError;
    const int oldCode = tree->m_roundSetCode;
    tree->m_roundSetCode = static_cast<int>(CDGDlgCore::PopUpSelectedUserData(dialId, RoundSets));
    const CRoundTypeParamArray& sets = m_param.m_env.m_roundSets;
    const CRoundTypeParam* before = sets.Search(oldCode);
    const CRoundTypeParam* after = sets.Search(tree->m_roundSetCode);
    if (before == nullptr || after == nullptr || !FiguresDependOnChange(*before, *after)) return NoError;
    const int err = ACAPI_CallUndoableCommand(GS::UniString(kRoundSetCommand),
                                              [this]() -> GSErrCode { return m_param.ReapplyFigures(true); });
    const int stored = m_param.SaveData();
    return err != NoError ? err : stored;
}
