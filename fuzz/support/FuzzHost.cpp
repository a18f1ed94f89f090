#include "FuzzHost.h"

#include "HostAttributes.hpp"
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
