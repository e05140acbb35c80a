#pragma once
// Keys written into the file of a work that is not open as the work (a series member, a work given
// to the registry): such a command owns those keys and nothing else of the file, so it changes their
// lines and leaves every other byte as it stands. The open work's own document is written whole by
// its writes instead.
#include <string>
#include <vector>

struct TWorkFileKey {
    std::string Section;
    std::string Key;
    std::string Value;
};

// Writes the keys into the work's file `fileName`: a key it holds gets the value in its own line, a
// key it lacks a line at the end of its section (a section it lacks goes at the end of the file).
// The file is read as the open reads it (ReadWorkFile), and what is written must read so as the file
// did with these keys changed. "" when the file holds the values now (nothing is written when it
// held them already); otherwise why not, and the file is as it was: a file the open refuses, one
// that the keys cannot be changed in alone, a write that failed.
std::string WriteWorkFileKeys(const std::string& fileName, const std::vector<TWorkFileKey>& keys);
