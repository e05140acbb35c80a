#pragma once
// Opening the related links stored with story elements. Links arrive in files from other people,
// so only web and mail addresses are handed to the desktop as they are.
#include <string>

enum class TLinkKind { Web, Mail, Bare, LocalPath, Other, Empty };

// What a trimmed link text is: an http(s) or mailto address, a text without a scheme (a host
// name), a local path ("/", "~", "file:"), an address of any other scheme, or nothing.
TLinkKind ClassifyLink(const std::string& link);
// The editors' rule for their launch buttons: "http:" or "https:" anywhere, in any letter case.
bool HoldsWebScheme(const std::string& link);
// Opens the link: web and mail addresses as they are, a bare text with "http://" before it; a
// local path only after a question naming it, and then its folder, never the file itself; any
// other scheme is refused with a message naming it. False when nothing was opened.
bool OpenRelatedLink(const std::string& link);
