#include "FuzzHost.h"

#include "HostAttributes.hpp"
#include "PlatformState.hpp"

void SetUpFuzzHost()
{
    static const bool done = [] {
        PlatformReset();
        HostAttributes::AddLayer(u"スメトラ");
        HostAttributes::AddLayer(u"Layer A");
        return true;
    }();
    (void)done;
}
