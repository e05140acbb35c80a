#pragma once
// What the program's sources say about its windows, so that a test of every window learns of a
// new one without being told.
#include <QString>

#include <map>
#include <set>

struct TWindowSources {
    // Every class that is a window of its own: derived, at any depth, from a dialog or main window
    // class of the toolkit; named as the program names its windows ("Tfrm..."); or made a window
    // by the flags its constructor hands its base.
    std::set<QString> Classes;
    // Of those, the ones other window classes derive from.
    std::set<QString> Bases;
    // Source files (relative to the source folder) that build a window in place, without a class
    // of their own (a toolkit dialog, a message box, a frame with a window flag), and how often.
    std::map<QString, int> InPlace;
};

// Reads every .h and .cpp below `sourceDir`.
TWindowSources ScanWindowSources(const QString& sourceDir);
