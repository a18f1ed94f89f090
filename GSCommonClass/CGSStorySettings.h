#pragma once

#include <algorithm>

#include "ACAPI.hpp"

// The project's story settings as the host gives them ('GSTO'), released when the object goes.
class CGSStorySettings {
public:
    CGSStorySettings() : err_(ACAPI_Environment(APIEnv_GetStorySettingsID, &info_)) {}
    ~CGSStorySettings() { BMKillHandle(reinterpret_cast<GSHandle*>(&info_.data)); }
    CGSStorySettings(const CGSStorySettings&) = delete;
    CGSStorySettings& operator=(const CGSStorySettings&) = delete;

    bool Ok() const { return err_ == NoError && info_.data != nullptr; }
    GSErrCode Error() const { return err_ != NoError ? err_ : APIERR_GENERAL; }
    const API_StoryInfo& Info() const { return info_; }
    // The story index moved into the project's range.
    short Clamp(short story) const { return std::clamp(story, info_.firstStory, info_.lastStory); }
    // The story of the index, or the nearest one in the range.
    const API_StoryType& Story(short story) const { return (*info_.data)[Clamp(story) - info_.firstStory]; }

private:
    API_StoryInfo info_{};
    GSErrCode err_ = NoError;
};
