// The settings command's work after the settings dialog: which groups of the settings changed, the question,
// and the re-application of the accepted settings to the figures.
#include "CSumetraPalette.h"

#include "ACAPI.hpp"
#include "CGSUtil.h"
#include "GSWriteReport.h"

namespace {

const GS::uchar_t* const kApplyQuestion = u"更新を適用します。よろしいですか？";
const GS::uchar_t* const kSettingsCommand = u"スメトラ[環境設定]";

}  // namespace

// Compares the settings group by group so that ApplySettings can limit its work to what changed.
// The patterns are measured against patternsGiven, not against the settings in use.
CSumetraPalette::SettingsChanges CSumetraPalette::CompareSettings(const CEnvParam& inUse, const CEnvParam& accepted,
                                                                 const CSumetraParamArray& patternsGiven)
{
    SettingsChanges changes;
    // The triangle's base switch is the legacy switch that settings files up to version 8 kept after the first
    // switch; it also belongs to the triangle's drawing attributes.
    changes.rounding = inUse.m_roundSets != accepted.m_roundSets || inUse.m_lengthSnap != accepted.m_lengthSnap ||
                       inUse.m_lengthComma != accepted.m_lengthComma ||
                       inUse.m_areaComma != accepted.m_areaComma ||
                       inUse.m_triangle.baseSwitch != accepted.m_triangle.baseSwitch ||
                       inUse.m_blankDecimals != accepted.m_blankDecimals ||
                       inUse.m_dropZeroDecimal != accepted.m_dropZeroDecimal;
    changes.drawing = inUse.m_noFillPens != accepted.m_noFillPens || !(inUse.m_triangle == accepted.m_triangle) ||
                      !(inUse.m_rect == accepted.m_rect) || !(inUse.m_arc == accepted.m_arc) ||
                      !(inUse.m_trapezoid == accepted.m_trapezoid) || !(inUse.m_circle == accepted.m_circle) ||
                      !(inUse.m_ellipse == accepted.m_ellipse) || !(inUse.m_common == accepted.m_common);
    changes.lists = inUse.m_fillGaps != accepted.m_fillGaps || !(inUse.m_figureList == accepted.m_figureList) ||
                    !(inUse.m_elementList == accepted.m_elementList) ||
                    !(inUse.m_subtotalList == accepted.m_subtotalList) ||
                    !(inUse.m_floorSheetList == accepted.m_floorSheetList) ||
                    !(inUse.m_totalArea == accepted.m_totalArea) || !(inUse.m_treeShow == accepted.m_treeShow) ||
                    inUse.m_outputLayer != accepted.m_outputLayer;
    // A change of m_tsubo alone, with m_fillGaps off, re-applies nothing: ApplySettings then just
    // refreshes the palette's items and saves.
    changes.conversion = inUse.m_tsubo != accepted.m_tsubo;
    changes.patterns = accepted.m_patterns.IsTreeChanged(patternsGiven);
    return changes;
}

// Works in a fixed order: compare, ask, replace m_env, send the hints, re-apply as one undoable
// command, refresh, save. With no change or a refused question it returns NoError and m_env stays
// as it was.
int CSumetraPalette::ApplySettings(short dialId, const CEnvParam& accepted, const CEnvParam& storedCopy,
                                   const GS::UniString& path, const CSumetraParamArray& patternsGiven)
{
    // The stored copy and the path are taken over before the early returns, so they stay even when
    // the question is refused.
    m_param.m_envLoaded = storedCopy;
    m_param.m_envPath = path;
    // Must come before m_env is overwritten, or both sides of the comparison would be equal.
    const SettingsChanges changes = CompareSettings(m_param.m_env, accepted, patternsGiven);
    if (!changes.Any()) return NoError;
    if (!GSAskQuestion(GS::UniString(kApplyQuestion))) return NoError;

    m_param.m_env = accepted;
    if (changes.rounding) SendUpdateMessage(HINT_ROUNDING);
    int err = NoError;
    // Gap filling left on forces the re-application even when only the conversion or the patterns
    // changed; switching it off counts through the lists group.
    if (changes.rounding || changes.drawing || changes.lists || m_param.m_env.m_fillGaps) {
        SetRoundTypeItem(dialId);
        SendUpdateMessage(HINT_SETTINGS);
        // The layout of the figures' objects is reset from the new settings only when their drawing changed.
        const bool keepLayout = !changes.drawing;
        err = ACAPI_CallUndoableCommand(GS::UniString(kSettingsCommand),
                                        [this, keepLayout]() -> GSErrCode { return ReapplySettings(keepLayout); });
    }
    SetTreeItem(dialId, m_param.m_currentTree);
    SetLayerStatus();
    const int stored = m_param.SaveData();
    // A failed re-application does not stop the save, and its error is returned ahead of the
    // save's.
    return err != NoError ? err : stored;
}

// Runs inside the undoable command once m_env is replaced, so it reads the accepted settings.
int CSumetraPalette::ReapplySettings(bool keepLayout)
{
    if (m_param.m_env.m_fillGaps) {
        // Only the current story's floor gets its sort index and item numbers redone; without a
        // record for that story, ReapplyFigures still runs.
        if (CFloorParam* floor = m_param.m_floors.Search(CGSUtil::GetActStory())) {
            floor->m_figures.SetSortIndex();
            floor->m_figures.CheckItemNo(&m_param);
        }
    }
    return m_param.ReapplyFigures(keepLayout);
}
