// The records of element changes that the main palette collects from one batch of the host's element events
// (figures' objects and sources of automatic areas moved, copied, deleted, restored by undo and redo) and
// applies to the project data at the end of the batch.
#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "APINotify.hpp"
#include "CArea2Object.h"

class CSumetraParam;

// What deleted elements leave behind, kept while the main palette is open so that an undone deletion brings it
// back: the calculation elements' entries of deleted figures, and the figures of deleted sources of automatic
// areas, which lost their link to the source.
class CElementChangeEntries {
public:
    // Keeps the figures of the source's automatic area before its record is removed.
    void KeepLinks(CSumetraParam* param, CAutoAreaParam& record);
    // The source came back: its kept figures that are still on its floor and linked to no source are linked to it
    // again; then they are forgotten.
    void RestoreLinks(CSumetraParam* param, const API_Elem_Head& source);
    // Removes the entries of the objects' figures from every calculation element's record of the story (an
    // element without one gets an empty record) and keeps each with its place, replacing what was kept for the
    // objects before.
    void Remove(CSumetraParam* param, short story, const std::unordered_set<API_Guid>& objects);
    // Puts the kept entries of the object back with the figure that came back for it, each at its place in an
    // element that still exists and holds no entry of the object; then forgets them.
    void Restore(CSumetraParam* param, const API_Elem_Head& object, const CArea1ObjectPtr& figure);
    void Clear()
    {
        m_kept.clear();
        m_links.clear();
    }
    bool Empty() const { return m_kept.empty() && m_links.empty(); }

private:
    struct Kept {
        int element;        // the calculation element's code
        std::size_t index;  // the entry's place in the element's floor record
        CArea2List entry;
    };
    std::unordered_map<API_Guid, std::vector<Kept>> m_kept;
    // By the source's GUID.
    std::unordered_map<API_Guid, std::vector<CArea1ObjectPtr>> m_links;
};

// What the records of the pending list share: the kept entries of deleted figures, and an index of the floors'
// figures by their objects' GUIDs for the events of a batch. The project data's figure lists do not change
// while a batch's events arrive (the records apply nothing before its end), so the index is made at the first
// lookup of a batch and dropped when the batch ends or is dropped.
class CElementChangeContext {
public:
    // The first figure of the header's floor whose object is the header's; null when none (or no floor).
    CArea1ObjectPtr Figure(CSumetraParam* param, const API_Elem_Head& head);
    void Forget() { m_indexed = false; m_figures.clear(); }

    CElementChangeEntries entries;

private:
    bool m_indexed = false;
    // By GUID: the story of the floor and the figure.
    std::unordered_map<API_Guid, std::pair<short, CArea1ObjectPtr>> m_figures;
};

// Base of the records: one record per kind of element event collects the events of a batch and applies them at
// its end. Each keeps the headers of the plan objects that are (or may be) figures and of the elements that are
// (or may be) sources of automatic areas, copied from the events.
class CElementChangeCore {
public:
    virtual ~CElementChangeCore() = default;

    // Takes one event of the record's kind: the element sorted into the record's lists, or acted on at once.
    virtual void Begin(CSumetraParam* param, const API_NotifyElementType* event) = 0;
    // Applies what was collected at the end of the batch (the end-of-batch event), empties both lists and tells
    // whether the project data changed.
    virtual bool End(CSumetraParam* param, const API_NotifyElementType* event) = 0;

    // Whether a change the record applies adds figures to the floors' lists or removes them.
    virtual bool ChangesFigureLists() const { return false; }

    // The shared part of the pending list; set by the list when it makes the record.
    void SetContext(CElementChangeContext* context) { m_context = context; }

    // What the record collected so far.
    const std::vector<API_Elem_Head>& FigureHeads() const { return m_figures; }
    const std::vector<API_Elem_Head>& SourceHeads() const { return m_sources; }

protected:
    // Both lists emptied; whether either held a header.
    bool TakeAll();

    // Whether the header's object is a figure on its floor.
    bool IsFigure(CSumetraParam* param, const API_Elem_Head& head);

    std::vector<API_Elem_Head> m_figures;
    std::vector<API_Elem_Head> m_sources;
    CElementChangeContext* m_context = nullptr;
};

// Objects the host reports as new: those that carry a figure record become new figures of their kind with a
// fresh code and the next number of their mark and numbering style on their floor.
class CElementChangeNew : public CElementChangeCore {
public:
    void Begin(CSumetraParam* param, const API_NotifyElementType* event) override;
    bool End(CSumetraParam* param, const API_NotifyElementType* event) override;
    bool ChangesFigureLists() const override { return true; }
};

// Copies made by the user: a copy of a figure's object or of a source becomes a plain element at once (its
// observer detached, the add-on's user data deleted). The project data does not change.
class CElementChangeCopy : public CElementChangeCore {
public:
    void Begin(CSumetraParam* param, const API_NotifyElementType* event) override;
    bool End(CSumetraParam* param, const API_NotifyElementType* event) override;
};

// Edited objects and sources: a figure rewrites its object's derived parameters from the object's new
// geometry; the automatic area of a source is checked against its figures again.
class CElementChangeEdit : public CElementChangeCore {
public:
    void Begin(CSumetraParam* param, const API_NotifyElementType* event) override;
    bool End(CSumetraParam* param, const API_NotifyElementType* event) override;
};

// Deleted elements (deleted by the user, a creation undone, a deletion redone): a source's automatic-area
// record goes; a figure leaves its floor and every calculation element, and its floor is renumbered.
class CElementChangeDeleted : public CElementChangeCore {
public:
    void Begin(CSumetraParam* param, const API_NotifyElementType* event) override;
    bool End(CSumetraParam* param, const API_NotifyElementType* event) override;
    bool ChangesFigureLists() const override { return true; }
};

// Elements changed back or again by undo and redo: a figure takes its object's record anew; a source's
// automatic-area record is read and checked again, or removed when the source carries none.
class CElementChangeModified : public CElementChangeCore {
public:
    void Begin(CSumetraParam* param, const API_NotifyElementType* event) override;
    bool End(CSumetraParam* param, const API_NotifyElementType* event) override;
};

// Elements that came back (a deletion undone, a creation redone): an object with a figure record is a figure
// again with its code and number; a source with automatic-area data has its record again.
class CElementChangeUndoDeleted : public CElementChangeCore {
public:
    void Begin(CSumetraParam* param, const API_NotifyElementType* event) override;
    bool End(CSumetraParam* param, const API_NotifyElementType* event) override;
    bool ChangesFigureLists() const override { return true; }
};

// The pending records of the batch that runs, at most one of each kind, in the order their kinds first occurred.
class CElementChangeCoreArray : public std::vector<std::unique_ptr<CElementChangeCore>> {
public:
    // The record that takes events of the code (made and appended at the first event of its kind); null for
    // codes that no record takes (0, 3, 6 to 10 and any other).
    CElementChangeCore* ForEvent(API_NotifyElementID code);
    // Every record's End in list order, all of them; the list is cleared afterwards. Whether any changed the
    // project data; *figureLists tells whether a record that changed it may have added or removed figures.
    bool End(CSumetraParam* param, const API_NotifyElementType* event, bool* figureLists = nullptr);
    // Destroys the records (code -1, or the palette closing).
    void clear();

    // The entries of deleted figures, kept across batches for their deletions' undo.
    CElementChangeEntries& Entries() { return m_context.entries; }

private:
    template <class Record>
    CElementChangeCore* Find();

    CElementChangeContext m_context;
};
