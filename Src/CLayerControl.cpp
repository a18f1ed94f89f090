#include "CLayerControl.h"

#include "CGSUtil.h"

CLayerControl::CLayerControl(short layer) : m_layer(layer)
{
    bool visible = true;
    bool locked = false;
    if (CGSUtil::GetLayerVisibleStatus(layer, &visible) == NoError && !visible) {
        m_shown = CGSUtil::SetLayerVisibleStatusNew(layer, true) == NoError;
    }
    if (CGSUtil::GetLayerLockStatus(layer, &locked) == NoError && locked) {
        m_unlocked = CGSUtil::SetLayerLockStatus(layer, false) == NoError;
    }
}

void CLayerControl::Reset()
{
    // Putting back is best effort: a layer that cannot be hidden or locked again stays usable, and the change it
    // was opened for is done either way.
    if (m_shown) {
        static_cast<void>(CGSUtil::SetLayerVisibleStatusNew(m_layer, false));
        m_shown = false;
    }
    if (m_unlocked) {
        static_cast<void>(CGSUtil::SetLayerLockStatus(m_layer, true));
        m_unlocked = false;
    }
}
