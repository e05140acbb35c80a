/*
 * Runs short RTF inputs through the tokenizer and compares what comes out with what is expected.
 * For the table of cases, the token stream is first flattened into one string, so a whole sequence
 * of tokens is checked by a single comparison. Text arrives one character per token and is
 * gathered into runs, which end when a token of another kind or the end of input comes. A separate
 * test drains the tokenizer and then asks it how many surrogate halves found no partner.
 */
#include "markup/RtfTokenizer.h"
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The token stream in a compact readable form: "{", "}", "\word", "\word-5", text runs as UTF-8,
// "<pic" / "pic>" for picture announcements, "bin:N" for binary data.
std::string dump(const std::string& rtf)
{
    RtfTokenizer tokenizer(rtf);
    RtfToken t;
    std::string out;
    std::string run;
    // An empty run writes nothing, so two controls in a row have no '' between them. The trailing
    // space is part of the format: expected strings must end with one.
    auto flush = [&] {
        if (!run.empty())
            out += "'" + run + "' ";
        run.clear();
    };
    while (tokenizer.next(t)) {
        if (t.kind == RtfTokenKind::Text) {
            // Skips the flush below, so neighbouring characters join into one quoted run.
            utf8::Append(run, t.ch);
            continue;
        }
        flush();
        switch (t.kind) {
        case RtfTokenKind::GroupOpen: out += "{ "; break;
        case RtfTokenKind::GroupClose: out += "} "; break;
        case RtfTokenKind::Control:
            // The flag decides, not the value, so a parameter of 0 still shows: \b0 is told apart
            // from \b.
            out += "\\" + t.word + (t.hasParam ? std::to_string(t.param) : "") + " ";
            break;
        case RtfTokenKind::Binary: out += "bin:" + std::to_string(t.data.size()) + " "; break;
        case RtfTokenKind::PictureBegin: out += "<pic "; break;
        case RtfTokenKind::PictureEnd: out += "pic> "; break;
        // A kind not listed writes nothing, yet it has already ended the run before it.
        default: break;
        }
    }
    // Text at the very end has no later token to flush it.
    flush();
    return out;
}

struct Case {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string rtf;
    std::string tokens;
};

class Tokens : public ::testing::TestWithParam<Case> {};

TEST_P(Tokens, Read)
{
    EXPECT_EQ(dump(GetParam().rtf), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Rtf, Tokens,
    ::testing::Values(
        Case{"WordsParamsAndDelimiter", "{\\rtf1\\b0 x\\fs-24  y}", "{ \\rtf1 \\b0 'x' \\fs-24 ' y' } "},
        Case{"EscapedSymbols", "a\\\\b\\{c\\}d\\~e\\_f\\-g", "'a\\b{c}d\xC2\xA0" "e-fg' "},
        Case{"HexEscapesAreWindows1252", "\\'93q\\'94 \\'e9", "'\xE2\x80\x9Cq\xE2\x80\x9D \xC3\xA9' "},
        Case{"RawUtf8AndWindows1252Bytes", "\xC3\xA9\xE9", "'\xC3\xA9\xC3\xA9' "},
        Case{"LineBreaksAreNotText", "a\r\nb\\\nc", "'ab' \\par 'c' "},
        Case{"UnicodeSkipsOneFallback", "\\u8212?x", "'\xE2\x80\x94x' "},
        Case{"UnicodeNegativeAndWiderFallback", "{\\uc2\\u-3913\\'3f\\'3fz}", "{ \\uc2 '\xEF\x82\xB7z' } "},
        Case{"FallbackStopsAtGroupEnd", "{\\uc3\\u233 ?}x", "{ \\uc3 '\xC3\xA9' } 'x' "},
        Case{"UcIsScopedToItsGroup", "{\\uc0\\u233 a}\\u233 ab", "{ \\uc0 '\xC3\xA9" "a' } '\xC3\xA9" "b' "},
        Case{"TablesAreSkipped",
             "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255;}{\\stylesheet{\\s0 Normal;}}"
             "{\\info{\\title T}}{\\*\\generator G;}Hi}",
             "{ \\rtf1 'Hi' } "},
        Case{"OptionalDestinationReachesCaller", "{\\*\\bkmkstart a}", "{ \\* \\bkmkstart 'a' } "},
        Case{"PictureAnnounced", "{\\pict\\pngblip\\picw2 89ab{\\*\\x y}}z",
             "{ \\pict <pic \\pngblip \\picw2 '89ab' { \\* \\x 'y' } pic> } 'z' "},
        Case{"PreferredPictureKeptOlderDropped",
             "{\\*\\shppict{\\pict\\pngblip 00}}{\\nonshppict{\\pict\\wmetafile8 11}}",
             "{ \\shppict { \\pict <pic \\pngblip '00' pic> } } "},
        Case{"BinaryData", "{\\pict\\bin3 \x01}\x02x}", "{ \\pict <pic bin:3 'x' pic> } "},
        Case{"DamagedInputEnds", "\\'zz\\fs99999999999999 a\\", "'zz' \\fs2147483647 'a' "},
        // A character past U+FFFF is two escapes, its halves, written as they are or signed.
        Case{"SurrogateHalvesMakeOneCharacter", "\\u55357?\\u56425?x", "'\xF0\x9F\x91\xA9x' "},
        Case{"SignedHalvesToo", "{\\uc1\\u-10179?\\u-9111?}", "{ \\uc1 '\xF0\x9F\x91\xA9' } "},
        Case{"HalvesOverALineEndAndWiderFallback", "{\\uc2\\u-10179\\'3f\\'3f\r\n\\u-9111 ??}",
             "{ \\uc2 '\xF0\x9F\x91\xA9' } "},
        Case{"HalfWithoutItsPartner", "\\u55357?a\\u56425?b\\u55357?\\u55357?\\u56425?",
             "'\xEF\xBF\xBD" "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xF0\x9F\x91\xA9' "},
        Case{"HalfBeforeAnotherWordOfU", "\\u55357?\\ul x\\ulnone", "'\xEF\xBF\xBD' \\ul 'x' \\ulnone "}),
    [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

} // namespace

TEST(RtfTokenizer, CountsTheHalvesLeftWithoutTheirPartner)
{
    const struct {
        const char* rtf;
        // In the second row each of the four halves counts: one is cut off by "x", one has no
        // first half, and two stand in separate groups.
        int unpaired;
    } cases[] = {
        {"\\u55357?\\u56425? \\u-10179?\\u-9111?", 0},
        {"\\u55357?x \\u56425? {\\u-10179?}{\\u-9111?}", 4},
        {"\\u233?\\u8212?", 0},
    };
    for (const auto& c : cases) {
        RtfTokenizer tokenizer(c.rtf);
        RtfToken t;
        // The count is read only after the whole input has been consumed.
        while (tokenizer.next(t)) {
        }
        EXPECT_EQ(tokenizer.UnpairedHalves(), c.unpaired) << c.rtf;
    }
}
