#pragma once
#include <QString>

namespace platform {
class ManualClock;
}

// Per-test surroundings set up by the test main(): a fresh home, XDG and temporary folder, and a
// settable clock, all discarded after the test.
namespace testenv {

// The current test's own folder (its home); never the real home folder.
QString home();
// A path inside the current test's folder.
QString path(const QString& relative);
// Writes `bytes` to `relative` inside the test folder (parents created); returns the full path.
QString writeFile(const QString& relative, const QByteArray& bytes);
QByteArray readFile(const QString& fullPath);
// The clock installed for the current test: 2025-03-10 09:30:00 local time, tick 1,000,000.
platform::ManualClock& clock();
// Sets the file's last modification `seconds` back from now (real time, as the file system keeps it).
void ageFile(const QString& fullPath, int seconds);
// A sample file under tests/fixtures.
QString fixture(const QString& relative);

} // namespace testenv
