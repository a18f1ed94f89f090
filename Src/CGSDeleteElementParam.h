#pragma once

#include <vector>

#include "APIElements.hpp"
#include "CMyUserData.h"
#include "GSArray.hpp"

class CKivProgressCore;
class CSelectList;

// One request of a search for the add-on's elements: the element type, the type tag of their record and, for
// objects, the library-part index (0 otherwise).
class CGSDeleteElementParam {
public:
    CGSDeleteElementParam(API_ElemTypeID type, CMyUserDataCore::TYPE tag, int libInd = 0)
        : m_type(type), m_tag(tag), m_libInd(libInd)
    {
    }

    API_ElemTypeID m_type;
    CMyUserDataCore::TYPE m_tag;
    int m_libInd;
};

// The requests of one search and the elements found for them, which can then be deleted together. Both the
// search and the deletion work on the floor plan: from the 3-D window the floor plan is made current for them
// and the former database current again afterwards; from any other window nothing is done (APIERR_CANCEL).
class CGSDeleteElementParamArray : public std::vector<CGSDeleteElementParam> {
public:
    // Appends the elements of each request in turn that carry the request's tag in the record (read through
    // the given record), on the listed layers and the floor when they are given; the first error of a search.
    [[nodiscard]] int SetList(CMyUserDataCore* record, CKivProgressCore* progress, CSelectList* layers, short* floor);
    // The GUIDs of the elements found, in their order.
    GS::Array<API_Guid> GetGuids() const;
    // Deletes every element found (their layers made editable for the time of the deletion); the host's error.
    [[nodiscard]] int Delete();

    GS::Array<API_Elem_Head> m_heads;
};
