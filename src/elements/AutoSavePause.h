#pragma once
// Keeps the auto-save from running between the writes of an element dialog: stops it for the
// command and starts it again on every way out, when automatic saving is on.
#include "window/uMain.h"

#include <QTimer>

class TAutoSavePause {
public:
    explicit TAutoSavePause(TfrmMain& main) : main_(main) { main_.tmrAutoSave->stop(); }
    ~TAutoSavePause()
    {
        if (main_.Settings.AutoSaveTimer != 0)
            main_.tmrAutoSave->start();
    }
    TAutoSavePause(const TAutoSavePause&) = delete;
    TAutoSavePause& operator=(const TAutoSavePause&) = delete;

private:
    TfrmMain& main_;
};
