/*
 * Packs each message into a UserMessage and passes it to one handler shared by the whole process;
 * only AskUserYesNo returns the handler's answer.
 */
#include "core/UserMessages.h"

#include <utility>

namespace {

UserMessageHandler& handlerSlot()
{
    static UserMessageHandler h;
    return h;
}

bool show(UserMessage msg)
{
    const UserMessageHandler& h = handlerSlot();
    // Calling an empty std::function would throw, so an empty slot answers false.
    return h ? h(msg) : false;
}

} // namespace

void SetUserMessageHandler(UserMessageHandler handler) { handlerSlot() = std::move(handler); }

void TellUser(const std::string& text) { show({UserMessageKind::Plain, std::string(), text, "PlainMessage"}); }

void WarnUser(const std::string& caption, const std::string& message)
{
    show({UserMessageKind::Warning, caption, message, std::string()});
}

bool AskUserYesNo(const std::string& caption, const std::string& text, const std::string& name)
{
    return show({UserMessageKind::YesNo, caption, text, name});
}
