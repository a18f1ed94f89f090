// The project data in the project's module data "SUMETRA": the record's layout at every version read, the writer,
// and the load that runs when the main palette opens.
#include <algorithm>
#include <string>

#include "ACAPI.hpp"
#include "CArchiveOld.h"
#include "CAreaNameArray.h"
#include "CDlgProgress.h"
#include "CFigureColorIndex.h"
#include "CGSStorySettings.h"
#include "CSumetraParam.h"
#include "GSWriteReport.h"
#include "KivExecFolder.h"

namespace {

constexpr const char* kModuleName = "SUMETRA";

// Archive versions that brought or ended the record's fields and the steps of older records.
constexpr int kCutOpeningsVersion = 1017;
constexpr int kCutDirectionVersion = 1039;
constexpr int kSettingsVersion = 1014;
constexpr int kDropZeroDecimalVersion = 1012;
constexpr int kLastHotLinkModuleVersion = 1028;
constexpr int kLastDroppedIntVersion = 1007;
constexpr int kOldSettingsVersion = 1006;
constexpr int kOldTotalAreaVersion = 1007;
constexpr int kLastFigureListVersion = 1028;
// The last version whose automatic areas gave their figures no operators.
constexpr int kLastOldAutoAreaVersion = 1018;
constexpr int kLastMissingRoundSetVersion = 1005;
constexpr int kOutputLayoutVersion = 1032;
constexpr int kNoTableVersion = 1033;
constexpr int kOutputKindVersion = 1034;
constexpr int kColumnsVersion = 1041;
constexpr int kExcelVersion = 1044;
// Records up to this version kept the rounding set of a tree's root item on its first child.
constexpr int kLastChildRoundSetVersion = 1012;

// The default calculation patterns beside the add-on.
const GS::uchar_t* const kPatternFileName = u"スメトラ\u3000計算パターン.txt";
// The folders of the calculation tree made when there is no pattern.
const GS::uchar_t* const kUndefinedName = u"未定義";

const GS::uchar_t* const kUnreadableText = u"このプロジェクトの求積データを読み込めませんでした。開くことができません";
const GS::uchar_t* const kMissingRoundSetText = u" の端数処理が見つかりません。\n";
const GS::uchar_t* const kRoundSetResetText = u" に再設定しました\n\n";

// Whether the host reports the element as gone from the plan.
bool IsElementGone(const API_Guid& guid)
{
    API_Element element = {};
    element.header.guid = guid;
    const GSErrCode err = ACAPI_Element_Get(&element);
    return err == APIERR_BADID || err == APIERR_BADINDEX;
}

} // namespace

// ---- Writing ---------------------------------------------------------------------------------------------------

int CSumetraParam::SaveData()
{
    if (m_keepStoredRecord) {
        return APIERR_CANCEL;
    }
    CArchiveOld ar(kModuleName);
    if (const int err = ar.Save(ArchiveVersion)) {
        ar.Abort();
        return err;
    }
    bool written = false;
    try {
        written = Serialize(ar);
    } catch (unsigned int) {
        written = false;
    }
    if (!written) {
        ar.Abort();
        return APIERR_GENERAL;
    }
    return ar.Store();
}

bool CSumetraParam::Serialize(CArchive& ar)
{
    if (!ar.IsLoading()) {
        WriteRecord(ar);
        return true;
    }
    int refreshResult = NoError;
    return ReadWhole(ar, refreshResult);
}

bool CSumetraParam::ReadWhole(CArchive& ar, int& refreshResult)
{
    CSumetraParam read(*this);
    RefreshOutcome refresh;
    try {
        if (!read.ReadRecord(ar, refresh, refreshResult)) {
            return false;
        }
    } catch (unsigned int) {
        return false;
    }
    *this = std::move(read);
    KeepRefresh(refresh);
    return true;
}

void CSumetraParam::KeepRefresh(const RefreshOutcome& refresh)
{
    // Only the project data that is kept writes into the objects: renewed codes, then changed sort indices. A
    // write that fails is shown by WriteFigureRecords; its object keeps its old code, renewed again at the next load.
    static_cast<void>(WriteFigureRecords(refresh.toWrite));
    for (CFloorParam& floor : m_floors) {
        floor.m_figures.SetSortIndex();
    }
}

bool CSumetraParam::RefreshFromPlan(RefreshOutcome& refresh, int& refreshResult)
{
    // Every story gets its floor before the refresh, so that the objects on stories the record holds no floor
    // for (every story, in records older than 1014) are adopted as well.
    const CGSStorySettings stories;
    if (stories.Ok()) {
        for (short story = stories.Info().firstStory; story <= stories.Info().lastStory; ++story) {
            FloorOfStory(story);
        }
    }
    // Without every object looked at, figures of the record would be taken for gone and lost.
    refreshResult = RefreshFigures(refresh, true);
    if (!refresh.completed) {
        return false;
    }
    for (CFloorParam& floor : m_floors) {
        std::erase_if(floor.m_figures, [&](const CArea1ObjectPtr& figure) {
            return !refresh.figures.contains(figure.get()) && IsElementGone(figure->m_object.head.guid);
        });
    }
    return true;
}

void CSumetraParam::WriteRecord(CArchive& ar)
{
    ar << m_area1Counter << m_itemCounter;
    ar.Serialize(m_newCutType.m_type);
    ar << m_newCutType.m_openings << m_newCutType.m_crossCut << m_newCutType.m_dominantDirection;
    ar << m_envPath;
    m_env.Serialize(ar, false);
    m_envLoaded.Serialize(ar, false);
    m_floors.Serialize(ar, this);
    ar << m_currentTree;
    m_area2.Serialize(ar, this);
    m_area4.Serialize(ar, this);
    m_mainTree.Serialize(ar, this);
    m_refTree.Serialize(ar, this);
    ar << m_outputLayout;
    m_noTableTrees.Serialize(ar);
    ar << m_tsuboRow << m_outputKind;
    m_areaListColumns.Serialize(ar);
    ar << m_excelFormat << m_outputAutoArea;
}

// ---- Reading ---------------------------------------------------------------------------------------------------

void CSumetraParam::RepairStoredCodes()
{
    // The containers of the trees name no item, and codes handed out later must not meet the stored ones: a
    // damaged record cannot make the load add trees it cannot hang up, or items of a code already used. Only a
    // read needs this; the project in memory keeps both by itself, and a save must not change it.
    m_mainTree.m_code = 0;
    m_refTree.m_code = 0;
    for (const CArea2Object& element : m_area2) {
        m_itemCounter = std::max(m_itemCounter, element.m_code);
    }
    for (const CArea4Object& folder : m_area4) {
        m_itemCounter = std::max(m_itemCounter, folder.m_code);
    }
}

bool CSumetraParam::ReadRecord(CArchive& ar, RefreshOutcome& refresh, int& refreshResult)
{
    const int version = ar.GetVersion();
    ar >> m_area1Counter >> m_itemCounter;
    ar.Serialize(m_newCutType.m_type);
    if (version >= kCutOpeningsVersion) {
        ar >> m_newCutType.m_openings;
    }
    if (version >= kCutDirectionVersion) {
        ar >> m_newCutType.m_crossCut >> m_newCutType.m_dominantDirection;
    }
    if (version >= kSettingsVersion) {
        // A GS::UniString from 1043, a narrow text in Shift_JIS before.
        CAreaNameArray::SerializeText(ar, m_envPath);
        m_env.Serialize(ar, false);
        m_envLoaded.Serialize(ar, false);
        m_floors.Serialize(ar, this);
    } else {
        // Older records kept a few switches of the settings here and no floors.
        ar >> m_env.m_triangle.baseSwitch >> m_env.m_blankDecimals;
        if (version >= kDropZeroDecimalVersion) {
            ar >> m_env.m_dropZeroDecimal;
        }
    }
    if (version <= kLastHotLinkModuleVersion) {
        CHotLinkParamArray hotLinks;
        hotLinks.LoadData();
        for (const CAutoAreaParam& record : hotLinks) {
            FloorOfStory(record.GetFloor()).m_hotLinks.push_back(record);
        }
    }
    // The automatic-area records are not stored: they are read from their sources on the plan. A source that cannot
    // be read gives no record now; the next load reads the plan again.
    static_cast<void>(GetAutoElement2());
    if (version <= kLastDroppedIntVersion) {
        int dropped = 0;
        ar >> dropped;
    }
    if (version < kSettingsVersion) {
        ar >> m_env.m_fillGaps;
    }
    ar >> m_currentTree;
    if (version < kSettingsVersion) {
        ar >> m_env.m_lengthComma >> m_env.m_areaComma;
        if (version >= kOldSettingsVersion) {
            m_env.SerializeFigureRecords(ar);
            m_env.m_figureList.Serialize(ar);
            m_env.m_subtotalList.Serialize(ar);
            m_env.m_elementList = m_env.m_subtotalList;
        }
        if (version >= kOldTotalAreaVersion) {
            m_env.m_totalArea.Serialize(ar);
        }
    }
    if (version <= kLastFigureListVersion) {
        CArea1ObjectArray figures;
        if (!figures.Serialize(ar, this)) {
            return false;
        }
        for (const CArea1ObjectPtr& figure : figures) {
            FloorOfStory(figure->m_object.head.floorInd).m_figures.push_back(figure);
        }
    }
    if (!RefreshFromPlan(refresh, refreshResult)) {
        return false;
    }
    if (!m_area2.Serialize(ar, this) || !m_area4.Serialize(ar, this)) {
        return false;
    }
    m_mainTree.Serialize(ar, this);
    m_refTree.Serialize(ar, this);
    RepairStoredCodes();
    if (version >= kOldSettingsVersion && version < kSettingsVersion) {
        m_env.m_patterns.SerializeEnv(ar);
    }
    if (version <= kLastMissingRoundSetVersion && !m_env.m_roundSets.empty()) {
        for (CAreaTree& tree : m_mainTree.m_children) {
            if (m_env.m_roundSets.Search(tree.m_roundSetCode) == nullptr) {
                tree.m_roundSetCode = m_env.m_roundSets.front().code;
            }
        }
    }
    if (version >= kOutputLayoutVersion) {
        ar >> m_outputLayout;
    }
    if (version >= kNoTableVersion) {
        m_noTableTrees.Serialize(ar);
        ar >> m_tsuboRow;
    }
    if (version >= kOutputKindVersion) {
        ar >> m_outputKind;
    }
    if (version >= kColumnsVersion) {
        m_areaListColumns.Serialize(ar);
    }
    if (version >= kExcelVersion) {
        ar >> m_excelFormat >> m_outputAutoArea;
    } else {
        m_excelFormat = 0;
    }
    return true;
}

CFloorParam& CSumetraParam::FloorOfStory(short story)
{
    if (CFloorParam* floor = m_floors.Search(story)) {
        return *floor;
    }
    CFloorParam& floor = m_floors.emplace_back();
    floor.m_story = story;
    return floor;
}

// ---- The load ----------------------------------------------------------------------------------------------------

int CSumetraParam::LoadData2(bool skipRecord)
{
    Clear();
    LoadDefault();
    m_areaListColumns.Initialize();
    bool unreadable = false;
    bool ran = false;
    const int result = ACAPI_CallUndoableCommand(GS::UniString(u"求積読込"), [&]() -> GSErrCode {
        ran = true;
        return LoadCommand(skipRecord, unreadable);
    });
    if (!ran) {
        // The stored record was never read: it must not be written over.
        if (!skipRecord) {
            m_keepStoredRecord = true;
        }
        GSWriteReport(GS::UniString(kUnreadableText));
        return LoadNotRead;
    }
    if (unreadable) {
        GSWriteReport(GS::UniString(kUnreadableText));
    }
    if (result == LoadNewerRecord || result == LoadNotRead) {
        return result;
    }
    return RebuildFloors() ? 1 : 0;
}

int CSumetraParam::LoadCommand(bool skipRecord, bool& unreadable)
{
    if (!skipRecord) {
        const int read = ReadStoredRecord(unreadable);
        if (read == LoadNewerRecord || read == LoadNotRead) {
            return read;
        }
    }
    if (m_mainTree.m_children.empty()) {
        MakeDefaultTrees();
    }
    // A calculation tree holds one root item. The reference trees are cut the same way, so that a tree read or made
    // with several root items is not shown as changed against the tree it was inserted as.
    for (CAreaTree* container : {&m_mainTree, &m_refTree}) {
        for (CAreaTree& tree : container->m_children) {
            if (tree.m_children.size() > 1) {
                tree.m_children.erase(tree.m_children.begin() + 1, tree.m_children.end());
            }
        }
    }
    for (CAreaTree& tree : m_mainTree.m_children) {
        tree.SetItemNo(this);
    }
    CheckCurrentTree();
    m_mainTree.Dump(this, 0);
    for (CSumetraParam& pattern : m_env.m_patterns) {
        pattern.m_mainTree.Dump(&pattern, 0);
    }
    RenumberSortIndices();
    RepairRoundingSets();
    const int result = CheckFigureTexts();
    // The sources may have been changed since the project was saved; the check marks their areas.
    CheckAutoArea();
    return result;
}

int CSumetraParam::ReadStoredRecord(bool& unreadable)
{
    m_keepStoredRecord = true;
    unreadable = false;
    CArchiveOld record(kModuleName);
    const int err = record.Open();
    const int version = record.GetVersion();
    if (err == NoError && version > ArchiveVersion) {
        return LoadNewerRecord;
    }
    int refreshResult = NoError;
    if (err == APIERR_NOMODULEDATA || (err == NoError && version < OldestArchiveVersion)) {
        // No record to read (none, or one too old to be read): the project starts empty with the figures of the
        // plan, so that new figures never take a code that an object on the plan already carries.
        m_keepStoredRecord = false;
        Clear();
        RefreshOutcome refresh;
        if (RefreshFromPlan(refresh, refreshResult)) {
            KeepRefresh(refresh);
            return NoError;
        }
        Clear();
        unreadable = refreshResult != APIERR_CANCEL;
        return LoadNotRead;
    }
    if (err != NoError || !ReadWhole(record, refreshResult)) {
        // A record that ends early or is damaged, or a refresh from the plan that did not look at every object
        // (the user cancelled it, or an error ended it and was shown).
        Clear();
        unreadable = refreshResult != APIERR_CANCEL;
        return LoadNotRead;
    }
    m_keepStoredRecord = false;
    if (version <= kLastOldAutoAreaVersion) {
        // Old projects linked figures to their sources without operators.
        for (CFloorParam& floor : m_floors) {
            for (CAutoAreaParam& record : floor.m_autoAreas) record.CheckOldAutoArea(this);
        }
    }
    if (version <= kLastChildRoundSetVersion && !m_mainTree.m_children.empty()) {
        for (CAreaTree& root : m_mainTree.m_children.front().m_children) {
            if (!root.m_children.empty()) {
                root.m_roundSetCode = root.m_children.front().m_roundSetCode;
                root.m_children.front().m_roundSetCode = 0;
            }
        }
        if (m_currentTree != 0) {
            if (CAreaTree* current = m_mainTree.Search(m_currentTree)) {
                if (const CAreaTree* parent = m_mainTree.GetParent(current)) {
                    m_currentTree = parent->m_code;
                }
            }
        }
    }
    return NoError;
}

void CSumetraParam::MakeDefaultTrees()
{
    CSumetraParam pattern;
    if (const std::string folder = GetExecFolder(); !folder.empty()) {
        // A missing file gives no tree (the folders "未定義" are made below); a malformed one its single tree "建物".
        static_cast<void>(
            pattern.m_mainTree.Load3(&pattern, GS::UniString(folder, CC_UTF8) + GS::UniString(kPatternFileName)));
    }
    for (const CAreaTree& tree : pattern.m_mainTree.m_children) {
        m_mainTree.InsertTree(this, pattern, tree);
    }
    if (m_mainTree.m_children.empty()) {
        // No pattern gave a tree: a folder "未定義" holding a folder "未定義".
        const CRoundTypeItem rule(CRoundTypeTable::ROUND_DOWN, 2);
        const auto addFolder = [&](int parent) {
            const int code = ++m_itemCounter;
            m_area4.emplace_back(this, CAreaNameArray(kUndefinedName), code, CArea2ListTypeTable::LISTTYPE_FORMULA,
                                 CItemType1Table::MARK_NONE, CItemType2Table::STYLE_ROMAN, -1, -1);
            m_mainTree.Insert2(parent, code, rule, rule);
            return code;
        };
        addFolder(addFolder(0));
    }
    m_refTree = m_mainTree;
}

void CSumetraParam::CheckCurrentTree()
{
    if (m_currentTree == 0 || m_mainTree.Search(m_currentTree) == nullptr) {
        m_currentTree = m_mainTree.m_children.empty() ? 0 : m_mainTree.m_children.front().m_code;
    }
}

void CSumetraParam::RenumberSortIndices()
{
    for (const CAreaTree& tree : m_mainTree.m_children) {
        for (const CAreaTree& root : tree.m_children) {
            CAreaTreeIndentArray flat;
            CAreaTree::GetFlat(root, 0, flat);
            std::vector<CAreaObject*> objects;
            for (const CAreaTreeIndent& item : flat) {
                if (CAreaObject* object = GetAreaObject(item.m_tree.m_code)) {
                    objects.push_back(object);
                }
            }
            AreaObjectSetSortIndex(objects);
        }
    }
}

void CSumetraParam::RepairRoundingSets()
{
    if (m_env.m_roundSets.empty()) {
        return;
    }
    const CRoundTypeParam& first = m_env.m_roundSets.front();
    GS::UniString report;
    for (CAreaTree& tree : m_mainTree.m_children) {
        const CAreaObject* object = GetAreaObject(tree.m_code);
        if (object == nullptr || m_env.m_roundSets.Search(tree.m_roundSetCode) != nullptr) {
            continue;
        }
        tree.m_roundSetCode = first.code;
        report += object->m_names.m_name + GS::UniString(kMissingRoundSetText) + first.name +
                  GS::UniString(kRoundSetResetText);
    }
    if (!report.IsEmpty()) {
        GSWriteReport(report);
    }
}

int CSumetraParam::CheckFigureTexts()
{
    int result = NoError;
    std::size_t count = 0;
    for (const CFloorParam& floor : m_floors) {
        count += floor.m_figures.size();
    }
    if (count == 0) {
        return result;
    }
    CDlgProgress progress;
    progress.OpenProgress(GS::UniString(), false);
    progress.SetRange(static_cast<int>(count), GS::UniString());
    // Rewriting a figure's texts changes neither the tree nor the elements' entries.
    const FigurePenPass pens(*this);
    for (CFloorParam& floor : m_floors) {
        for (const CArea1ObjectPtr& figure : floor.m_figures) {
            if (figure->m_object.head.guid != APINULLGuid && figure->CheckStringParameter(this)) {
                result = figure->ChangeParam(this, true);
            }
            progress.StepIt();
            if (progress.CheckAbort()) {
                return result;
            }
        }
    }
    return result;
}

int CSumetraParam::ReapplyFigures(bool keepLayout)
{
    CDlgProgress progress;
    progress.OpenProgress(GS::UniString(), false);
    progress.SetRange(static_cast<int>(m_floors.size()), GS::UniString());
    // Rewriting figures' parameters changes neither the tree nor the elements' entries.
    const FigurePenPass pens(*this);
    int result = NoError;
    for (CFloorParam& floor : m_floors) {
        for (const CArea1ObjectPtr& figure : floor.m_figures) {
            if (figure->m_object.head.guid == APINULLGuid) {
                continue;
            }
            const int err = figure->ChangeParam(this, keepLayout);
            if (result == NoError) {
                result = err;
            }
        }
        progress.StepIt();
        // A cancel is not taken: the objects would be left half in the old settings and half in the new.
        progress.CheckAbort();
    }
    return result;
}

CSumetraParam::FigurePenPass::FigurePenPass(CSumetraParam& param)
    : m_pass(param.m_figureColors), m_outer(m_pass.index), m_index(std::make_unique<CFigureColorIndex>())
{
    m_pass.index = m_index.get();
}

CSumetraParam::FigurePenPass::~FigurePenPass() { m_pass.index = m_outer; }

bool CSumetraParam::RebuildFloors()
{
    const CGSStorySettings stories;
    if (!stories.Ok()) {
        return false;
    }
    CFloorParamArray floors;
    floors.m_perFloor = m_floors.m_perFloor;
    for (short story = stories.Info().firstStory; story <= stories.Info().lastStory; ++story) {
        const GS::UniString name(stories.Story(story).uName);
        // The floor list is replaced, so its floors are moved over.
        if (CFloorParam* kept = m_floors.Search(story)) {
            floors.push_back(std::move(*kept));
            floors.back().m_name = name;
        } else {
            floors.emplace_back(story, stories.Story(story).uName, true, CTreeCodeArray(), CTreeCodeArray(),
                                CArea1ObjectArray(), CAutoAreaParamArray(), CHotLinkParamArray());
        }
    }
    m_floors = std::move(floors);
    return true;
}
