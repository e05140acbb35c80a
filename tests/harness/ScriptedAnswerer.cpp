/*
 * Installs itself as the modal handler and answers each window with the next step of a queue,
 * recording every request. The destructor expects the queue to be used up and puts the previous
 * handler back.
 */
#include "harness/ScriptedAnswerer.h"

#include <QStringList>
#include <gtest/gtest.h>

ScriptedAnswerer::ScriptedAnswerer() : previous_(platform::currentModalHandler())
{
    platform::setModalHandler([this](platform::ModalRequest& req) { return answer(req); });
}

ScriptedAnswerer::~ScriptedAnswerer()
{
    EXPECT_TRUE(script_.empty()) << script_.size() << " scripted answer(s) never used";
    platform::setModalHandler(previous_);
}

ScriptedAnswerer& ScriptedAnswerer::then(int result, const QString& text)
{
    script_.push_back([result, text](platform::ModalRequest&) { return platform::ModalAnswer{result, text}; });
    return *this;
}

ScriptedAnswerer& ScriptedAnswerer::then(Step step)
{
    script_.push_back(std::move(step));
    return *this;
}

QStringList ScriptedAnswerer::texts() const
{
    QStringList out;
    for (const Asked& a : asked_)
        out << (a.text.isEmpty() ? a.caption : a.text);
    return out;
}

platform::ModalAnswer ScriptedAnswerer::answer(platform::ModalRequest& req)
{
    // Recorded before the script is looked at, so an unscripted window shows up in asked() too.
    asked_.push_back({req.kind, req.name, req.caption, req.text, req.value, req.filter, req.askBeforeReplacing});
    if (script_.empty()) {
        ADD_FAILURE() << "Unanswered modal window: name '" << req.name.toStdString() << "', caption '"
                      << req.caption.toStdString() << "', text '" << req.text.toStdString() << "'";
        return {0, QString()};
    }
    // The step leaves the queue before it runs, so a window opened from inside it gets the
    // following step.
    Step step = std::move(script_.front());
    script_.pop_front();
    return step(req);
}
