#pragma once

// Objects of the add-on's library parts placed directly in the current database, as pictures of the plan and of
// worksheets read them.

#include <functional>

#include "HostModel.hpp"

// An object of the loaded library part of the name on layer 1 with the placement's story, position, rotation and
// sizes, and the part's default parameters as edit changes them; its GUID, the null GUID when no part has the name.
inline API_Guid PlacePart(const GS::UniString& part, const API_ObjectType& placement,
                          const std::function<void(HostLibParam&)>& edit)
{
    Int32 index = 0;
    for (Int32 k = 1; k <= HostLibrary::Count(); ++k) {
        if (HostLibrary::Part(k)->name == part) index = k;
    }
    if (index == 0) return APINULLGuid;
    API_Element element = {};
    element.object = placement;
    element.header.typeID = API_ObjectID;
    element.header.layer = 1;
    element.object.libInd = index;
    HostMemo memo;
    memo.hasParams = true;
    memo.params = HostLibrary::Part(index)->params;
    for (HostLibParam& param : memo.params) edit(param);
    return HostElements::Add(element, memo);
}
