/*
 * Keeps the working state of the calculation: resets it, compares it and finds its items by a
 * signed code. Folders in m_area4 go by positive codes and elements in m_area2 by negative ones.
 * GetAreaObject searches those lists, or uses the index of an ItemCodePass while one is open. The
 * highest code of placed elements comes from their user data instead, and a free function repairs
 * the sort order of items.
 */
#include "CSumetraParam.h"

#include <algorithm>

#include "CArea1Object.h"
#include "CSumetraUserDataCore.h"

namespace {
const GS::uchar_t* const kEnvFileName = u"スメトラ\u3000設定ファイル Pelko.dat";
} // namespace

CSumetraParam::CSumetraParam() : m_envFileName(kEnvFileName)
{
    Clear();
}

CSumetraParam::~CSumetraParam()
{
    Clear();
}

CSumetraParam::CSumetraParam(const CSumetraParam& other) = default;
CSumetraParam& CSumetraParam::operator=(const CSumetraParam& other) = default;
CSumetraParam::CSumetraParam(CSumetraParam&& other) noexcept = default;
CSumetraParam& CSumetraParam::operator=(CSumetraParam&& other) noexcept = default;

// Empties the working data and resets the choices for new items and output; m_env, its path, the
// rounding sets and the code tables stay as they are.
void CSumetraParam::Clear()
{
    m_undo.clear();
    m_area2.clear();
    m_area4.clear();
    m_mainTree = CAreaTree();
    m_refTree = CAreaTree();
    // The flag is a member of the floor list, so it is carried over the clear by hand.
    const bool perFloor = m_floors.m_perFloor;
    m_floors.clear();
    m_floors.m_perFloor = perFloor;
    m_noTableTrees.clear();
    m_area1Counter = 0;
    m_itemCounter = 0;
    m_currentTree = 0;
    m_newMark = CItemType1Table::MARK_CIRCLE;
    m_newStyle = CItemType2Table::STYLE_NUMBER;
    m_outputLayout = 1;
    m_excelFormat = 1;
    m_outputKind = 2;
    m_outputAutoArea = true;
    m_tsuboRow = false;
    m_teamworkUser = 0;
}

bool CSumetraParam::operator==(const CSumetraParam& other) const
{
    // The floors, the new mark and style, the output choices and the teamwork user take no part:
    // two objects that differ only there compare equal.
    return m_area1Counter == other.m_area1Counter && m_itemCounter == other.m_itemCounter &&
           m_envPath == other.m_envPath && m_newCutType == other.m_newCutType &&
           m_currentTree == other.m_currentTree && m_envFileName == other.m_envFileName &&
           m_undo == other.m_undo && m_mainTree == other.m_mainTree && m_refTree == other.m_refTree &&
           m_area2 == other.m_area2 && m_area4 == other.m_area4 && m_listTypes == other.m_listTypes &&
           m_roundTypes == other.m_roundTypes && m_operators == other.m_operators && m_marks == other.m_marks &&
           m_styles == other.m_styles && m_pai == other.m_pai && m_env == other.m_env &&
           m_envLoaded == other.m_envLoaded && m_noTableTrees == other.m_noTableTrees;
}

CAreaObject* CSumetraParam::GetAreaObject(int code)
{
    // While a pass is open the index alone answers, so a code added to the lists after the pass
    // began gives null.
    if (const std::unordered_map<int, CAreaObject*>* index = m_itemCodes.index) {
        const auto found = index->find(code);
        return found != index->end() ? found->second : nullptr;
    }
    if (code > 0) {
        return m_area4.Search(code);
    }
    if (code < 0) {
        return m_area2.Search(-code);
    }
    return nullptr;
}

// Passes can nest: each remembers the index it replaces, and its destructor puts that back. They
// must therefore end in reverse order, and before param does.
CSumetraParam::ItemCodePass::ItemCodePass(CSumetraParam& param) : m_param(param), m_outer(param.m_itemCodes.index)
{
    // The first item of a code wins, as the lists' search finds it; an item whose code is not positive is out
    // of the lookup's reach either way.
    for (CArea4Object& folder : param.m_area4) {
        if (folder.m_code > 0) m_index.emplace(folder.m_code, &folder);
    }
    for (CArea2Object& element : param.m_area2) {
        // Folders and elements may share a number, so the sign keeps them apart: folder 3 has key
        // 3, element 3 has key -3.
        if (element.m_code > 0) m_index.emplace(-element.m_code, &element);
    }
    param.m_itemCodes.index = &m_index;
}

CSumetraParam::ItemCodePass::~ItemCodePass() { m_param.m_itemCodes.index = m_outer; }

int CSumetraParam::GetMaxCodeOfElements(GS::Array<API_Guid>& guids)
{
    int highest = 0;
    for (const API_Guid& guid : guids) {
        // The user data is found by the GUID alone; an object the host cannot read has none to give.
        API_Elem_Head head = {};
        head.guid = guid;
        // A fresh object for each GUID keeps one element's code from carrying over to the next.
        CArea1ObjectCore figure(this);
        if (figure.Load(&head) != NoError) {
            continue;
        }
        highest = std::max(highest, figure.m_code);
    }
    return highest;
}

short CSumetraParam::GetLayer()
{
    // A node's layer of 0 means it sets none, and the layer of the settings applies.
    if (const CAreaTree* node = GetTree(); node != nullptr && node->m_layer != 0) {
        return node->m_layer;
    }
    return m_env.m_layer;
}

// Keeps the indexes if they are a permutation of 0 to count - 1, and otherwise renumbers all by
// position. Indexes 2, 0, 1 stay; 0, 0, 1 become 0, 1, 2. The vector itself is not reordered.
void AreaObjectSetSortIndex(std::vector<CAreaObject*>& objects)
{
    const std::size_t count = objects.size();
    std::vector<bool> seen(count, false);
    bool inOrder = true;
    for (const CAreaObject* object : objects) {
        const int index = object->m_sortIndex;
        // The negative test comes first, since a negative index cast to size_t would turn into a
        // huge number.
        if (index < 0 || static_cast<std::size_t>(index) >= count || seen[static_cast<std::size_t>(index)]) {
            inOrder = false;
            break;
        }
        seen[static_cast<std::size_t>(index)] = true;
    }
    if (inOrder) {
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        objects[i]->m_sortIndex = static_cast<int>(i);
    }
}
