// What a link button may open: the rule every link button of the program follows.
#include "core/LinkRoutines.h"

#include "harness/OpenedUrls.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"

#include <QMessageBox>

#include <gtest/gtest.h>

TEST(LinkRoutines, OnlyTheTextsOwnSchemeCounts)
{
    const struct {
        const char* text;
        TLinkKind web;      // a web button
        TLinkKind webMail;  // a button that takes mail addresses too
        const char* address;
    } cases[] = {
        {"https://example.org/a", TLinkKind::Web, TLinkKind::Web, "https://example.org/a"},
        {"  HTTP://EXAMPLE.ORG ", TLinkKind::Web, TLinkKind::Web, "HTTP://EXAMPLE.ORG"},
        {"www.example.org/page", TLinkKind::Web, TLinkKind::Web, "http://www.example.org/page"},
        {"example.org:8080/x", TLinkKind::Web, TLinkKind::Web, "http://example.org:8080/x"},
        {"mailto:ann@example.org", TLinkKind::Refused, TLinkKind::Web, "mailto:ann@example.org"},
        {"file:///etc/passwd#http:", TLinkKind::Local, TLinkKind::Local, "/etc/passwd"},
        {"javascript:alert(1)//http://x", TLinkKind::Refused, TLinkKind::Refused, "javascript:alert(1)//http://x"},
        {"smb://server/share?https:", TLinkKind::Refused, TLinkKind::Refused, "smb://server/share?https:"},
        {"/usr/bin/xterm", TLinkKind::Local, TLinkKind::Local, "/usr/bin/xterm"},
        {"http://", TLinkKind::Empty, TLinkKind::Empty, ""},
        {"   ", TLinkKind::Empty, TLinkKind::Empty, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TLinkTarget web = ClassifyLink(c.text, TLinkSchemes::Web);
        const TLinkTarget mail = ClassifyLink(c.text, TLinkSchemes::WebAndMail);
        EXPECT_EQ(web.Kind, c.web);
        EXPECT_EQ(mail.Kind, c.webMail);
        EXPECT_EQ(mail.Address, c.address);
        EXPECT_EQ(LinkCanLaunch(c.text), c.web == TLinkKind::Web || c.web == TLinkKind::Local);
    }
}

TEST(LinkRoutines, ALocalPathIsAskedAboutAndOnlyItsFolderShown)
{
    ScriptedAnswerer answers;
    OpenedUrls opened;
    const QString script = testenv::writeFile(QStringLiteral("Links/run.sh"), "#!/bin/sh\n");

    answers.then(QMessageBox::No);
    EXPECT_FALSE(LaunchLink(script.toStdString()));
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.contains(script));
    EXPECT_TRUE(opened.urls.isEmpty());

    answers.then(QMessageBox::Yes);
    EXPECT_TRUE(LaunchLink("file://" + script.toStdString()));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toLocalFile(), testenv::path(QStringLiteral("Links")));

    answers.then(1);
    EXPECT_FALSE(LaunchLink("javascript:alert(1)//http://x"));
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Only web addresses can be launched:\njavascript:alert(1)//http://x"));
    EXPECT_EQ(opened.urls.size(), 1);
}

// A typed address in a page: the link leads where the writer typed (a browser reading the href
// gets the typed address back), a quote in it never ends the attribute, and a field left at its
// default makes no link at all.
TEST(LinkRoutines, TypedAddressesBecomeLinksOfAPageOnlyWhenGiven)
{
    const struct {
        const char* address;
        const char* href; // "" for no link
    } cases[] = {
        {"https://example.org/a?b=1&c=2", "https://example.org/a?b=1&amp;c=2"},
        {"http://x.org/?q=\"1\" onclick=\"x\"<2>", "http://x.org/?q=%221%22%20onclick=%22x%22%3C2%3E"},
        {"https://example.org/?q=a&not_b=1", "https://example.org/?q=a&amp;not_b=1"},
        {"  https://example.org/my page ", "https://example.org/my%20page"},
        {"https://en.example.org/wiki/O'Brien", "https://en.example.org/wiki/O'Brien"},
        {"https://example.org/100%25/50%", "https://example.org/100%25/50%25"},
        {"https://ex.org/caf\xC3\xA9", "https://ex.org/caf\xC3\xA9"},
        {"mailto:ann@example.org", "mailto:ann@example.org"},
        {"example.org", "example.org"},
        {"http://", ""},
        {"HTTPS:// ", ""},
        {"mailto:", ""},
        {"  ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(AddressGiven(c.address), *c.href != '\0');
        const std::string link = HtmlLink(c.address, "Ann <Quill> & \"Co\"", " target=\"_blank\"");
        EXPECT_EQ(link, *c.href ? "<a href=\"" + std::string(c.href) + "\" target=\"_blank\">Ann &lt;Quill&gt; &amp; \"Co\"</a>"
                                : std::string("Ann &lt;Quill&gt; &amp; \"Co\""));
    }
}

// A script address never becomes a link, however the writer spelled its scheme: the URL reader
// drops blanks and controls before the scheme and tabs and line breaks inside it, and letter case
// does not count. An HTML "data:" document runs script; a "data:" image only shows.
TEST(LinkRoutines, AnAddressThatRunsScriptMakesNoLink)
{
    const struct {
        const char* address;
        bool runs;       // followed as a link
        bool runsAsSrc;  // as an image's source
    } cases[] = {
        {"javascript:alert(1)", true, true},
        {"JavaScript:alert(1)", true, true},
        {"  \x01java\tscr\nipt:alert(1)", true, true},
        {"vbscript:msgbox(1)", true, true},
        {"VBSCRIPT:msgbox(1)", true, true},
        {"data:text/html,<script>alert(1)</script>", true, false},
        {"DATA:image/png;base64,AAAA", true, false},
        {"https://example.org/javascript:alert(1)", false, false},
        {"./javascript:alert(1)", false, false},
        {"x-javascript:alert(1)", false, false},
        {"javascript", false, false},
        {"java script:alert(1)", false, false},
        {"mailto:ann@example.org", false, false},
        {"tel:+441234", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(AddressRunsScript(c.address), c.runs);
        EXPECT_EQ(AddressRunsScript(c.address, true), c.runsAsSrc);
        const std::string link = HtmlLink(c.address, "Ann");
        EXPECT_EQ(link.find("<a"), c.runs || !AddressGiven(c.address) ? std::string::npos : 0u) << link;
        if (c.runs)
            EXPECT_EQ(link, "Ann");
    }
}

// A mail link for an e-mail however the writer typed it: the scheme once, nothing when no e-mail.
TEST(LinkRoutines, AMailLinkCarriesItsSchemeOnce)
{
    const struct {
        const char* email;
        const char* href; // "" for no link
    } cases[] = {
        {"ann@example.org", "mailto:ann@example.org"},
        {"mailto:ann@example.org", "mailto:ann@example.org"},
        {" MailTo:ann@example.org ", "MailTo:ann@example.org"},
        {"mailto:", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        EXPECT_EQ(HtmlLink(MailAddress(c.email), "Ann"),
                  *c.href ? "<a href=\"" + std::string(c.href) + "\">Ann</a>" : std::string("Ann"));
    }
}
