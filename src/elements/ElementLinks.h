#pragma once
// What the link, launch and picture-search buttons of the element pages and editors open. Links
// arrive in files from other people, so a stored text never starts a program: web and mail
// addresses open, a text without a scheme is taken as a web address, a local path is only shown in
// the file browser after the author agreed, and anything else is refused.
#include <string>

enum class TLinkKind {
    Empty,   // nothing to open (blank, or a scheme with nothing after it such as "http://")
    Web,     // an http, https or mailto address; `Address` is what to open
    Local,   // a path on this computer; `Address` is the absolute path
    Refused, // another scheme; never opened
};

struct TLinkTarget {
    TLinkKind Kind = TLinkKind::Empty;
    std::string Address;
};

// How a stored link text is treated.
TLinkTarget ClassifyLink(const std::string& text);

// Opens a link by the rules above: a local path is named in a question first and its folder is
// shown; a refused scheme is named in a warning. False when nothing was opened.
bool LaunchElementLink(const std::string& text);
// The link buttons of the element panels: only a text whose own scheme is http or https opens.
bool LaunchWebLink(const std::string& text);
// Opens the web image search for the trimmed text; nothing for an empty text.
bool OpenImageSearch(const std::string& text);

// A linked file: opened with the desktop's viewer for its type; a program or script is never run
// but shown in the file browser, after saying so. False when nothing was opened.
bool OpenLinkedFile(const std::string& path);
// Whether opening the file with its default handler could run it.
bool IsRunnableFile(const std::string& path);
