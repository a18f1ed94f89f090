/*
 * Shows errors, notices and questions in modal alerts; error codes are first turned into text and
 * then go through the text overload. InstallGSWriteReport passes that same overload to the host
 * layer's hook.
 */
#include "GSWriteReport.h"

#include <cstdio>

#include "APIErrors.hpp"
#include "CGSUtil.h"
#include "DG.h"
#include "GSReportHook.h"

namespace {
// The add-on's alert: a note.
constexpr short kAlertType = -3;
} // namespace

void GSWriteReport(int err)
{
    if (err == NoError || err == APIERR_CANCEL) {
        return;
    }
    if (err == APIERR_BADNAME) {
        GSWriteReport(GS::UniString(u"必要なオブジェクトが見つかりません"));
        return;
    }
    GSWriteReport(GSErrorText(err));
}

GS::UniString GSErrorText(int err)
{
    // snprintf cuts a longer text to 63 characters and the closing null.
    char text[64] = {};
    std::snprintf(text, sizeof(text), "(%d)%s", err, CGSUtil::ErrID_To_Name(err));
    return GS::UniString(text, CC_Default);
}

void GSWriteReport(GS::UniString text)
{
    DGAlert(kAlertType, GS::UniString(u"スメトラ"), text, GS::UniString(), GS::UniString("Ok"));
}

bool GSAskQuestion(const GS::UniString& text)
{
    return DGAlert(kAlertType, GS::UniString(u"スメトラ"), text, GS::UniString(), GS::UniString(u"はい"),
                   GS::UniString(u"いいえ")) == 1;
}

void InstallGSWriteReport()
{
    // The lambda settles on the overload for text, as GSWriteReport also takes an int.
    SetGSReportHook([](GS::UniString text) { GSWriteReport(text); });
}
