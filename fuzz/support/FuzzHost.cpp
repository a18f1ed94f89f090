#include "FuzzHost.h"

#include "APIElements.hpp"
#include "HostAttributes.hpp"
#include "HostElements.hpp"
#include "PlatformState.hpp"

void ResetFuzzHost()
{
    PlatformReset();
    HostAttributes::AddLayer(u"スメトラ");
    HostAttributes::AddLayer(u"Layer A");
}

void SetUpFuzzHost()
{
    static const bool done = [] {
        ResetFuzzHost();
        return true;
    }();
    (void)done;
}

API_Elem_Head& FuzzCarrier()
{
    static API_Elem_Head head = [] {
        SetUpFuzzHost();
        API_Element element = {};
        element.header.typeID = API_LineID;
        element.header.layer = 1;
        element.line.endC = {1.0, 0.0};
        element.header.guid = HostElements::Add(element);
        return element.header;
    }();
    return head;
}
