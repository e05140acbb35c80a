#pragma once
#include "platform/Modal.h"

#include <deque>
#include <functional>
#include <vector>

// Answers the program's modal windows from a script and records what was asked.
// While one is alive it replaces every modal window; an unscripted window fails the test and is
// answered as closed (0), so nothing waits for a person.
class ScriptedAnswerer {
public:
    struct Asked {
        platform::ModalKind kind;
        QString name;
        QString caption;
        QString text;
        QString value;
        QString filter;
        bool askBeforeReplacing = true;
    };
    using Step = std::function<platform::ModalAnswer(platform::ModalRequest&)>;

    ScriptedAnswerer();
    ~ScriptedAnswerer();
    ScriptedAnswerer(const ScriptedAnswerer&) = delete;
    ScriptedAnswerer& operator=(const ScriptedAnswerer&) = delete;

    // Next window gets this result code (and text for inputs, files, folders, colours, fonts).
    ScriptedAnswerer& then(int result, const QString& text = QString());
    // Next window is handed to `step`, which may fill its controls before answering.
    ScriptedAnswerer& then(Step step);

    const std::vector<Asked>& asked() const { return asked_; }
    // Captions and texts of the windows shown so far, for quick checks.
    QStringList texts() const;
    bool allAnswered() const { return script_.empty(); }

private:
    platform::ModalAnswer answer(platform::ModalRequest& req);

    std::deque<Step> script_;
    std::vector<Asked> asked_;
    platform::ModalHandler previous_;
};
