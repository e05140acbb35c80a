#pragma once
// Every window class of the program and how to make one, and the windows some code builds in place
// with how each is opened: the tables the window-size tests walk.
#include "window/uMain.h"

#include <QMargins>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class TBigIniFile;

namespace windowtable {

// A small laptop's screen below a title bar of 19 px, less the window manager's borders.
extern const QMargins kFrame;
extern const QSize kSmallScreen;
extern const QSize kRoom;

void settle();
// The smallest size a writer can drag a window to: the size fixed in code, or what its layout
// needs (below that the window manager stops the drag).
QSize leastSize(QWidget& window);
std::string sizeText(QSize s);

// A work open in a main window whose folders stay inside the test's home: the sample work, or the
// text given.
struct OpenWork {
    TfrmMain w;
    OpenWork();
    explicit OpenWork(const QByteArray& workText);
    // The settings file on disk, as the program wrote it.
    TBigIniFile settings() const;
};

using TMake = std::function<std::unique_ptr<QWidget>(TfrmMain&)>;
// Every window class of the program and how to make one. A window class missing here fails the
// test that compares it with the sources by name.
const std::map<QString, TMake>& windowClasses();

// A window some code builds in place; `open` shows it and hands each window it shows to `measure`.
using TMeasure = std::function<void(const QString& what, QWidget& window)>;
struct TInPlace {
    int count; // windows the file builds in place
    std::function<void(TfrmMain&, const TMeasure&)> open;
};
// Hands each modal window `run` shows to `measure`, answering them in turn with `results`
// (cancelled when none is given).
void measureModal(const QString& what, const TMeasure& measure, const std::function<void()>& run,
                  const std::vector<int>& results = {0});
// The source files that build windows in place, and how each of those windows is opened.
const std::map<QString, TInPlace>& inPlaceWindows();

} // namespace windowtable
