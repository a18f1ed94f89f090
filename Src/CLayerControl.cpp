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
    if (m_shown) {
        CGSUtil::SetLayerVisibleStatusNew(m_layer, false);
        m_shown = false;
    }
    if (m_unlocked) {
        CGSUtil::SetLayerLockStatus(m_layer, true);
        m_unlocked = false;
    }
}
