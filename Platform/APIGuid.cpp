/*
 * Converts GUIDs field by field between the plain record and GS::Guid, and routes comparison,
 * ordering and text through GS::Guid so that they all follow its rules.
 */
#include "APIGuid.hpp"

// The extern declaration in the header gives this const external linkage; without it the constant
// would be local to this file.
const API_Guid APINULLGuid = {};

API_Guid GSGuid2APIGuid(const GS::Guid& guid)
{
    API_Guid result = {};
    result.time_low = guid.GetData1();
    result.time_mid = guid.GetData2();
    result.time_hi_and_version = guid.GetData3();
    const UInt8* d4 = guid.GetData4();
    result.clock_seq_hi_and_reserved = d4[0];
    result.clock_seq_low = d4[1];
    // Bytes 2 to 7 fill node[0] to node[5]; APIGuid2GSGuid must keep the same order.
    for (int i = 0; i < 6; ++i) result.node[i] = d4[2 + i];
    return result;
}

GS::Guid APIGuid2GSGuid(const API_Guid& guid)
{
    const UInt8 d4[8] = {guid.clock_seq_hi_and_reserved,
                         guid.clock_seq_low,
                         guid.node[0],
                         guid.node[1],
                         guid.node[2],
                         guid.node[3],
                         guid.node[4],
                         guid.node[5]};
    return GS::Guid(guid.time_low, guid.time_mid, guid.time_hi_and_version, d4);
}

bool operator==(const API_Guid& a, const API_Guid& b) { return APIGuid2GSGuid(a) == APIGuid2GSGuid(b); }

bool operator<(const API_Guid& a, const API_Guid& b) { return APIGuid2GSGuid(a) < APIGuid2GSGuid(b); }

GS::UniString APIGuidToString(const API_Guid& guid) { return APIGuid2GSGuid(guid).ToUniString(); }

API_Guid APIGuidFromString(const char* text)
{
    GS::Guid guid;
    // Callers can't tell a failed parse from a parsed null GUID.
    if (guid.ConvertFromString(text) != NoError) return APINULLGuid;
    return GSGuid2APIGuid(guid);
}
