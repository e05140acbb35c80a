// What a benchmark of the program's windows starts with: an offscreen application whose home,
// settings and data folders are a temporary folder of its own, the window seams, and every modal
// window (start-up's notes about missing word lists, questions) closed at once, as no person answers.
#pragma once

#include "platform/Modal.h"
#include "window/WindowSeams.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

class TBenchWindowApp {
public:
    TBenchWindowApp(int& argc, char** argv)
    {
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // BENCH_KEEP=1 keeps the works, exports and copies made, to open them in the program.
        if (qEnvironmentVariableIsSet("BENCH_KEEP")) {
            dir_.setAutoRemove(false);
            std::printf("files kept in %s\n", qPrintable(dir_.path()));
        }
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            qputenv(var, dir_.path().toLocal8Bit());
        app_ = std::make_unique<QApplication>(argc, argv);
        InstallWindowSeams();
        platform::setModalHandler([](platform::ModalRequest&) { return platform::ModalAnswer{}; });
    }

    QString dir() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<QApplication> app_;
};
