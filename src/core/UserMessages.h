#pragma once
// How a core routine tells the user something or asks a yes/no question. The core shows no window
// itself: the window layer installs the handlers that show its message boxes
// (InstallWindowSeams in window/WindowSeams.h). Until one is installed a message is dropped and a
// question gets its safe answer, "No".
#include <functional>
#include <string>

enum class UserMessageKind {
    Plain,   // a plain box: the text and an OK button (ShowPlainMessage)
    Warning, // the warning box with its caption (ShowWarning)
    YesNo,   // a question with Yes and No, Yes the default button
};

struct UserMessage {
    UserMessageKind kind = UserMessageKind::Plain;
    std::string caption; // the box's title; unused by plain boxes
    std::string text;
    std::string name;    // object name of the box, so that tests can tell boxes apart
};

// Shows `msg` and gives true when it was answered Yes (always false for Plain and Warning).
using UserMessageHandler = std::function<bool(const UserMessage& msg)>;

// Installs the handler that shows the core's messages; an empty one drops them again.
void SetUserMessageHandler(UserMessageHandler handler);

// A plain box with OK.
void TellUser(const std::string& text);
// The warning box with a caption.
void WarnUser(const std::string& caption, const std::string& message);
// A Yes/No question named `name`; true for Yes.
bool AskUserYesNo(const std::string& caption, const std::string& text, const std::string& name);
