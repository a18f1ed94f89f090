// Morph bodies and solid links as the stand-in host keeps them (internal to the stand-in).
#pragma once

#include "HostBodies.hpp"
#include "HostState.hpp"

#include <vector>

struct API_BodyBuild {
    HostBody body;
};

struct API_MorphBody {
    HostBody body;
};

struct API_MorphMaterials {
    std::vector<API_OverriddenAttribute> materials;
};

namespace HostModel {

struct MorphParts {
    HostBody body;
    std::vector<API_OverriddenAttribute> materials;
};

// The body a morph of the current database keeps; null when it keeps none.
const MorphParts* FindMorphParts(const API_Guid& guid);
// For the creation of a morph: its memo must hold a finished body (APIERR_BADPARS otherwise); the created
// morph keeps a copy.
GSErrCode CheckMorphMemo(const API_ElementMemo* memo);
void KeepMorphParts(const API_Guid& guid, const API_ElementMemo& memo);
// Frees the memo's body and material table.
void DisposeMorphParts(API_ElementMemo* memo);

// Solid links in the order they were made; every change of them or of a kept body changes the generation.
std::vector<HostSolidLink>& Links();
UInt64 BodyGeneration();
void NoteBodyChange();

// 'CABO' and 'GCWB'.
void RegisterBodyRequests();

}  // namespace HostModel
