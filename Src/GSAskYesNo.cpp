/*
 * Asks a yes-or-no question in a modal alert.
 */
#include "GSAskYesNo.h"

#include "DG.h"

namespace {
// The add-on's alert: a note.
constexpr short kAlertType = -3;
// The number DGAlert returns for its first button, here はい.
constexpr short kAnswerYes = 1;
} // namespace

bool GSAskYesNo(const GS::UniString& text)
{
    return DGAlert(kAlertType, GS::UniString(u"スメトラ"), text, GS::UniString(), GS::UniString(u"はい"),
                   GS::UniString(u"いいえ")) == kAnswerYes;
}
