// The snapshots of the calculation trees that the calculation-tree palette takes before its edits, and the two
// floor operations of the main palette: deleting a floor's figures and the reference-floor copy.
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "ACAPI.hpp"
#include "CDlgFloorCopy.h"
#include "CDlgProgress.h"
#include "CGSUtil.h"
#include "CSumetraParam.h"

// ---- Snapshots -------------------------------------------------------------------------------------------------

void CSumetraParam::SetUndo2()
{
    m_undo.emplace_back(m_mainTree, m_floors, m_area2, m_area4, m_area1Counter, m_itemCounter);
}

void CSumetraParam::DoUndo2()
{
    if (m_undo.empty()) {
        return;
    }
    CUndoParam2& top = m_undo.back();
    m_mainTree = top.m_tree;
    m_area2 = top.m_area2;
    m_area4 = top.m_area4;
    // The figure lists go back only onto the same floors they were taken from.
    if (!m_floors.empty() && top.m_floorFigures.size() == m_floors.size()) {
        for (std::size_t i = 0; i < m_floors.size(); ++i) {
            m_floors[i].m_figures = top.m_floorFigures[i];
        }
    }
    // The figure-code counter stays: a code handed out since then belongs to a figure object on the plan.
    m_itemCounter = top.m_itemCounter;
    m_undo.pop_back();
}

void CSumetraParam::ClearUndo2()
{
    m_undo.clear();
}

// ---- Deleting a floor's figures ----------------------------------------------------------------------------------

int CSumetraParam::DeleteArea1(short story)
{
    CFloorParam* floor = m_floors.Search(story);
    if (floor == nullptr) {
        return NoError;
    }
    // Objects the user already deleted are not asked for again: the host would refuse the whole deletion.
    std::vector<GS::Guid> objects;
    for (const CArea1ObjectPtr& figure : floor->m_figures) {
        if (!IsFigureObjectGone(figure->m_object.head.guid)) {
            objects.push_back(APIGuid2GSGuid(figure->m_object.head.guid));
        }
    }
    const int result = objects.empty() ? NoError : CGSUtil::GSDeleteObject(objects);
    CArea1ObjectPtrArray deleted;
    for (const CArea1ObjectPtr& figure : floor->m_figures) {
        if (IsFigureObjectGone(figure->m_object.head.guid)) {
            deleted.push_back(figure);
        }
    }
    floor->m_figures.Remove(deleted);
    m_area2.Remove(deleted);
    return result;
}

// ---- The reference-floor copy ----------------------------------------------------------------------------------

int CSumetraParam::FloorCopy()
{
    CDlgFloorCopy dialog(this);
    if (dialog.DoModal() != DG_OK) {
        return NoError;
    }
    return FloorCopy(dialog.GetSourceStory(), dialog.GetTargets());
}

int CSumetraParam::FloorCopy(short source, const std::vector<bool>& targets)
{
    CArea1ObjectArray sourceFigures;
    if (const CFloorParam* floor = m_floors.Search(source)) {
        sourceFigures = floor->m_figures;
    }
    // The entries of the calculation elements find their source figures by code.
    std::unordered_map<int, std::size_t> sourceIndex;
    for (std::size_t i = 0; i < sourceFigures.size(); ++i) {
        sourceIndex.try_emplace(sourceFigures[i]->m_code, i);
    }

    CDlgProgress progress;
    progress.OpenProgress(GS::UniString(), false);
    progress.SetPhase(static_cast<int>(m_floors.size()), GS::UniString());
    // The flags follow the floor list, and so do the targets; floors are looked at by position, since a copy
    // neither adds nor removes floors.
    const std::size_t floorCount = std::min(targets.size(), m_floors.size());
    for (std::size_t index = 0; index < floorCount; ++index) {
        const short target = m_floors[index].m_story;
        if (!targets[index] || target == source) {
            continue;
        }
        if (DeleteArea1(target) != NoError) {
            // Copies beside figures that could not be deleted would count twice. The deletion has shown its
            // error: the copy stops without another.
            return APIERR_CANCEL;
        }
        progress.SetRange(static_cast<int>(sourceFigures.size() + m_area2.size()), GS::UniString());

        std::vector<CArea1ObjectPtr> copies(sourceFigures.size());
        for (std::size_t i = 0; i < sourceFigures.size(); ++i) {
            CArea1ObjectArray& list = m_floors[index].m_figures;
            const std::size_t before = list.size();
            if (const int err = sourceFigures[i]->CopyObject(this, target)) {
                return err;
            }
            if (list.size() > before) {
                copies[i] = list.back();
            }
            progress.StepIt();
            if (progress.CheckAbort()) {
                return APIERR_CANCEL;
            }
        }

        for (CArea2Object& element : m_area2) {
            // The target's record may be added behind the source's, which moves the records: the source is
            // found again by its position.
            const CArea2ObjectFloor* from = element.m_floors.SearchFloor(source);
            const std::size_t fromIndex = static_cast<std::size_t>(from - element.m_floors.data());
            CArea2ObjectFloor* to = element.m_floors.SearchFloor(target);
            from = &element.m_floors[fromIndex];
            for (const CArea2List& entry : from->m_list) {
                if (!entry.m_figure) {
                    continue;
                }
                const auto found = sourceIndex.find(entry.m_figure->m_code);
                if (found == sourceIndex.end() || !copies[found->second]) {
                    continue;
                }
                CArea2List& added = to->m_list.emplace_back(copies[found->second], entry.m_operator);
                added.m_roundType = entry.m_roundType;
                added.m_crMark = entry.m_crMark;
            }
            progress.StepIt();
            if (progress.CheckAbort()) {
                return APIERR_CANCEL;
            }
        }
    }
    progress.Close();
    return NoError;
}
