// URL encoding and splitting.
#include "core/TextRoutines.h"

#include <gtest/gtest.h>

namespace {

TEST(TextUrl, EncodeKeepsOnlyAsciiLettersAndDigits)
{
    EXPECT_EQ(URLEncode("a b-c.d_é~", true), "a+b%2Dc%2Ed%5F%C3%A9%7E");
    EXPECT_EQ(URLEncode("a b", false), "a%20b");
    EXPECT_EQ(URLEncode(std::string("x\0y", 3), false), "x%00y");
    EXPECT_EQ(URLEncode("", true), "");
}

TEST(TextUrl, SchemeIsTextUpToFirstColon)
{
    EXPECT_EQ(GetURLScheme("mailto:x"), "mailto:");
    EXPECT_EQ(GetURLScheme("  https://a:b@c"), "https:");
    EXPECT_EQ(GetURLScheme("no colon here"), "");
    EXPECT_EQ(GetURLScheme(""), "");
}

TEST(TextUrl, ParseSplitsIntoSixParts)
{
    const struct {
        std::string url, protocol, user, password, host, port, path;
    } cases[] = {
        {"ftp://anna:s3cret@files.example.org:2121/up/load", "ftp", "anna", "s3cret", "files.example.org", "2121",
         "/up/load"},
        {"https://example.org", "https", "", "", "example.org", "", ""},
        {"svn+ssh://h/r", "svn+ssh", "", "", "h", "", "/r"},
        {"http://[::1]:8080/x", "http", "", "", "[::1]", "8080", "/x"},
        {"http://bob@host/p:q@r", "http", "bob", "", "host", "", "/p:q@r"}, // the path is not searched
        {"example.org:8080/a", "http", "", "", "example.org", "8080", "/a"},
        {"user@host", "http", "user", "", "host", "", ""},
        {"mailto:anna@example.org", "mailto", "anna", "", "example.org", "", ""},
        {"MAILTO:anna@example.org", "mailto", "anna", "", "example.org", "", ""},
        {"/local/page.html", "http", "", "", "", "", "/local/page.html"},
        {"/", "http", "", "", "", "", ""},
        {"http:page", "http", "", "", "", "", "page"},
        {"http:", "http", "", "", "", "", ""},
        // A scheme in capitals or a leading double slash leaves no host.
        {"HTTP://Example.org/x", "http", "", "", "", "", "/Example.org/x"},
        {"//host/p", "http", "", "", "", "", "/host/p"},
        {"", "", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        std::string protocol = "stale", user = "stale", password = "stale", host = "stale", port = "stale",
                    path = "stale";
        ParseURL(c.url, protocol, user, password, host, port, path);
        EXPECT_EQ(protocol, c.protocol) << c.url;
        EXPECT_EQ(user, c.user) << c.url;
        EXPECT_EQ(password, c.password) << c.url;
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
        EXPECT_EQ(path, c.path) << c.url;
        EXPECT_EQ(GetURLHost(c.url), c.host) << c.url;
    }
}

} // namespace
