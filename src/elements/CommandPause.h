#pragma once
// Element commands that show a modal editor keep the auto-save from running between their
// writes: the auto-save timer and the other timers given stop while the command runs. On every
// way out the others start again, and the auto-save timer only when automatic saving is on.
#include <initializer_list>
#include <vector>

class QTimer;
class TProgramSettings;

class TElementCommandPause {
public:
    TElementCommandPause(QTimer* autoSave, const TProgramSettings& prefs, std::initializer_list<QTimer*> others = {});
    ~TElementCommandPause();
    TElementCommandPause(const TElementCommandPause&) = delete;
    TElementCommandPause& operator=(const TElementCommandPause&) = delete;

private:
    QTimer* autoSave_;
    const TProgramSettings& prefs_;
    std::vector<QTimer*> others_;
};
