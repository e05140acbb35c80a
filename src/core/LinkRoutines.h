#pragma once
// What the link buttons open. Link texts arrive in files from other people (works, interchange,
// ideas and submissions documents), so a stored text never starts a program: a web address opens
// in the browser (a mail address only from an e-mail button or a field that may hold either), a
// text without a scheme is taken as a web address, a path on this computer is only shown in the
// file browser after the author agreed, and anything else is refused by name. The same texts,
// written into a page, become links only when they name something.
#include <functional>
#include <string>
#include <string_view>

enum class TLinkKind {
    Empty,   // nothing to open (blank, or a scheme with nothing after it such as "http://")
    Web,     // an address the button opens; `Address` is what to open
    Local,   // a path on this computer; `Address` is the absolute path
    Refused, // another scheme; never opened
};

// Which schemes a button opens besides http and https.
enum class TLinkSchemes {
    Web,        // http and https only
    WebAndMail, // and mailto
};

struct TLinkTarget {
    TLinkKind Kind = TLinkKind::Empty;
    std::string Address;
};

// How a stored link text is treated; only the text's own scheme counts (an "http:" further on
// does not make "file:" or "javascript:" a web address).
TLinkTarget ClassifyLink(const std::string& text, TLinkSchemes schemes = TLinkSchemes::Web);

// Whether a typed address names anything: a field left blank or at its default ("http://",
// "mailto:" with nothing after it) names nothing and makes no link in a page.
bool AddressGiven(const std::string& text);

// The scheme a browser reads at the start of an address, lower-cased ("javascript" for
// " Java\tScript:x": blanks and controls before it dropped, tabs and line breaks anywhere in it);
// empty when it has none (an address relative to the page).
std::string BrowserScheme(std::string_view address);

// Whether a browser following the address runs what it holds: its scheme is "javascript",
// "vbscript" or "data" (an HTML "data:" document runs its scripts). A `medium`'s source (an
// image, a video) only shows what a "data:" address holds. The one rule for every link and source
// a page, a post or a book gets: such an address makes no link, and a link tag or a tag the
// writer typed with one is the writer's text.
bool AddressRunsScript(std::string_view address, bool medium = false);

// Whether a typed address becomes a link: it names something (AddressGiven) and runs nothing
// (AddressRunsScript).
bool AddressLinkable(const std::string& address);

// A typed address as a link's href holds it, the one rule for every link a page gets: trimmed,
// percent-encoded as LinkHref says (a blank is "%20", a '"' "%22"), and "&" written "&amp;", so
// the browser follows the address that was typed.
std::string HtmlLinkAddress(const std::string& address);

// A typed address as a link of a page, `caption` its text, `attributes` (" target=\"_blank\"")
// after the address; the address as HtmlLinkAddress gives it, the caption escaped. An address not
// linkable (AddressLinkable) makes no link: the caption stands alone.
std::string HtmlLink(const std::string& address, const std::string& caption, const std::string& attributes = {});

// Whether a link button has something to act on (a web address or a local path).
bool LinkCanLaunch(const std::string& text, TLinkSchemes schemes = TLinkSchemes::Web);

// Opens a link by the rules above: a web address through `open` (the desktop's handler when
// empty); a local path is named in a question first and only its folder is shown; a refused
// scheme is named in a warning. False when nothing was opened.
bool LaunchLink(const std::string& text, TLinkSchemes schemes = TLinkSchemes::Web,
                const std::function<bool(const std::string& address)>& open = {});

// The address a mail link opens for an e-mail as the writer typed it: "mailto:" in front, once
// ("ann@example.org" and "mailto:ann@example.org" both give "mailto:ann@example.org").
std::string MailAddress(const std::string& email);
