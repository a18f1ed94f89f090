// Attributes of the stand-in host, for tests and the command-line host.
// A reset project has layer 1 "ArchiCAD Layer" (shown, unlocked) and pen 1.
#pragma once

#include "APIAttributes.hpp"

#include <vector>

namespace HostAttributes {

// Adds an attribute of the record's type named name (the record's own name
// fields are not used); returns its index.
short Add(const API_Attribute& attribute, const GS::UniString& name);
// Adds an attribute with a cleared record.
short Add(API_AttrTypeID type, const GS::UniString& name);
short AddLayer(const GS::UniString& name, GSFlags flags = 0);
// Marks an attribute deleted: reading it gives APIERR_DELETED.
void Delete(API_AttrTypeID type, short index);

// The record (header.uniStringNamePtr null) of an existing attribute; null
// when there is none or it is deleted.
const API_Attribute* Get(API_AttrTypeID type, short index);
GS::UniString Name(API_AttrTypeID type, short index);
// Index of the attribute with the name; 0 when none.
short Find(API_AttrTypeID type, const GS::UniString& name);
Int32 Count(API_AttrTypeID type);

GSFlags LayerFlags(short layer);
void SetLayerFlags(short layer, GSFlags flags);

// Definitions stored with a layer combination or a zone category.
std::vector<API_LayerStat> LayerCombination(short index);
Int32 ZoneCategoryParamCount(short index);

}  // namespace HostAttributes
