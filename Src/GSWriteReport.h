#pragma once

#include "UniString.hpp"

// The add-on's one way to show a failure or a notice: a modal alert titled "スメトラ" with one "Ok" button.

// Shows a host error code: nothing for 0 and for the cancel code (the user stopped, or nothing was stored),
// "必要なオブジェクトが見つかりません" for a missing library part (APIERR_BADNAME), otherwise "(%d)%s" with the code in
// signed decimal and the host's name of the error.
void GSWriteReport(int err);
// "(%d)%s": the code in signed decimal and the host's name of the error.
GS::UniString GSErrorText(int err);
// Shows the text as the alert's large text and returns when the user has pressed the button.
void GSWriteReport(GS::UniString text);

// Asks the question in the add-on's alert with the buttons "はい" and "いいえ"; true only for "はい".
bool GSAskQuestion(const GS::UniString& text);

// Makes GSWriteReport(GS::UniString) the host layer's report hook, so that the host layer's reports show in the
// add-on's alert; the add-on calls it when it is loaded. Null-safe to call again.
void InstallGSWriteReport();
