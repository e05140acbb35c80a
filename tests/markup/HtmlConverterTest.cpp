// The HTML page and HTML post converters: named cases over small texts.
#include "MarkupTestSupport.h"

#include "core/TextRoutines.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of a conversion table, consumed by RunCases: a text with the writer's tags goes in, the
// converter's whole output is compared with the expected string, and an optional hook prepares the
// converter first. Rows are aggregate-initialised, so the order of the fields is the order of the
// values in each table below.
struct Case {
    // Put into the trace while the row runs, so a failed comparison in the shared loop says which
    // row it belongs to.
    const char* name;
    // Raw bytes, not necessarily valid UTF-8: some rows mix CR and LF line ends or hold lone
    // Windows-1252 quote bytes.
    std::string input;
    // Compared byte for byte, so the case of a tag, the kind of quote around an attribute and the
    // closing "\r\n" of each block all count.
    std::string expected;
    // Left out by rows that want the converter as it is built. The default is an empty function,
    // and calling an empty std::function throws, so it has to be tested before use.
    std::function<void(Converter&)> setup = {};
};

// Takes the converter as a plain function pointer, so one loop serves both the page and the post;
// a further converter fits if it has the same signature. A mismatch is reported with EXPECT_EQ,
// which lets the remaining rows run.
void RunCases(const std::vector<Case>& cases,
              std::string (*convert)(const std::string&, const markup::TConvertContext&))
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew inside the loop: options, strings and custom tags that one row's setup puts
        // on this object are gone before the next row, so rows can be added or reordered freely.
        Converter conv;
        // Has to come before the conversion, which receives the context as const and returns the
        // finished text in one call.
        if (c.setup) c.setup(conv);
        EXPECT_EQ(convert(c.input, conv.ctx), c.expected);
    }
}

} // namespace

// Shows the line rule of the page: a line of text becomes one block ended by "\r\n", and CR, LF
// and CRLF all end a line. Thus "one\n\n   \r\ntwo\r\r" gives two paragraphs, since the empty line
// and the line of blanks yield nothing. Expected strings without the "ql" paragraph mark lines
// that are blocks already, such as headings, lists and scene tables.
TEST(TagsToHTML, Cases)
{
    RunCases(
        {
            {"tags in any case", "[b]bold[/B] [Em]x[/eM]", "<P class=\"ql\"><B>bold</B> <B><I>x</I></B></P>\r\n"},
            {"an open tag is translated alone and closed with its line; an end tag alone goes",
             "[B]open [/I]close", "<P class=\"ql\"><B>open close</B></P>\r\n"},
            {"nested emphasis", "[B][I]both[/I][/B]", "<P class=\"ql\"><B><I>both</I></B></P>\r\n"},
            {"blank lines vanish", "one\n\n   \r\ntwo\r\r", "<P class=\"ql\">one</P>\r\n<P class=\"ql\">two</P>\r\n"},
            {"one-digit and high footnote marks stay; FN01 is a link", "a[FN1]b[FN21]c[fn01]",
             "<P class=\"ql\">a[FN1]b[FN21]c<SUP><A href='#footnotes'>[1]</a></SUP></P>\r\n"},
            {"a line with a line break is a paragraph", "one[BR]two", "<P class=\"ql\">one<BR>two</P>\r\n"},
            // The footnote list as the chapter variable gives it: no paragraph inside a paragraph,
            // and the anchor closed where it stands instead of holding the rest of the page.
            {"a footnote list stays, its anchor closed, its tags written anew",
             "Text[FN01]\r\n<a name='footnotes'>\n\r<HR width=30%>\n\r<h4>Footnotes</h4>\n\r<P>\n\r"
             "<B>[1]</b> - <i>a</i><BR>\n\r</P>",
             "<P class=\"ql\">Text<SUP><A href='#footnotes'>[1]</a></SUP></P>\r\n<div><a name=\"footnotes\"></a></div>\r\n"
             "<HR width=\"30%\">\r\n<h4>Footnotes</h4>\r\n<P>\r\n<B>[1]</b> - <i>a</i><BR>\r\n</P>\r\n"},
            {"a line of nothing but tags is no paragraph; a line with text between them is",
             "<UL>\n<B>bold</B>\n</UL>", "<UL>\r\n<LI><B>bold</B></LI>\r\n</UL>\r\n"},
            {"a line with an apostrophe is still a paragraph", "It's late.", "<P class=\"ql\">It's late.</P>\r\n"},
            {"&nbsp; vanishes without a blank", "a&nbsp;b", "<P class=\"ql\">ab</P>\r\n"},
            {"ellipsis becomes an entity", "Wait...", "<P class=\"ql\">Wait&hellip;</P>\r\n"},
            {"ellipsis stays in plain-quote mode", "Wait...", "<P class=\"ql\">Wait...</P>\r\n",
             [](Converter& c) { c.ctx.PlainQuotesMode = true; }},
            {"comments go, words between two comments stay", "a/*x*/ b /*y*/c",
             "<P class=\"ql\">a b c</P>\r\n"},
            {"ignore tags go, their text stays", "[IGNORE]kept[/IGNORE]", "<P class=\"ql\">kept</P>\r\n"},
            {"accented letters stay as written", "\u00E2\u00C2 caf\u00E9 \u00C9 \u00E8 \u00E1",
             "<P class=\"ql\">\u00E2\u00C2 caf\u00E9 \u00C9 \u00E8 \u00E1</P>\r\n"},
            {"break before a scene", "[SCENE]Dawn[/SCENE]\nText",
             "<HR width=30%>\r\n<table width=100% border=1 class=\"scene\"><tr><td class=\"scene\" "
             "valign=\"middle\"><center><h3 align=\"center\">Dawn</h3></center></td></tr></table>\r\n"
             "<P class=\"ql\">Text</P>\r\n",
             [](Converter& c) { c.options.BreakBeforeScene = true; }},
            {"scene blocks stripped with their heading", "[SCENE]Dawn[/SCENE]Text", "<P class=\"ql\">Text</P>\r\n",
             [](Converter& c) { c.options.ExportStripSceneHeaders = true; }},
            {"drop capital only on the first wrapped line", "[H1]Head[/H1]\none\ntwo",
             "<H1>Head</H1>\r\n<P class=\"drop\">one</P>\r\n<P class=\"ql\">two</P>\r\n",
             [](Converter& c) { c.options.DropCap = true; }},
            {"an empty thought string puts nothing before a thought", "[THOUGHT]hm[/THOUGHT]",
             "<P class=\"ql\">hm'</P>\r\n", [](Converter& c) { c.text("Thought_HTML_Open").clear(); }},
            {"a thought string holding markup marks its lines", "[THOUGHT]hm[/THOUGHT]",
             "<DIV class=\"t\">hm</DIV>\r\n",
             [](Converter& c) {
                 // An opening string that is itself a block takes the place of the paragraph: the
                 // expected line starts with the DIV and has no P around it.
                 c.text("Thought_HTML_Open") = "<DIV class=\"t\">";
                 // The closing string is set as well because the two are independent: in the row
                 // above, clearing the opening one alone still leaves the apostrophe after "hm".
                 c.text("Thought_HTML_Close") = "</DIV>";
             }},
            {"custom tags and links", "{x}[URL='a.html']go[/URL]{/x}",
             "<P class=\"ql\"><span><A href=\"a.html\">go</A></span></P>\r\n",
             [](Converter& c) {
                 markup::TCustomTag t;
                 t.Open = "{x}";
                 t.Close = "{/x}";
                 // Index 1 is the slot whose content the page converter writes; the expected span
                 // comes from here, so filling another index would not satisfy this row.
                 t.OpenContent[1] = "<span>";
                 t.CloseContent[1] = "</span>";
                 // Replaces the whole list, leaving {x} as the one custom tag. The link between
                 // its two ends is still converted, and its single quotes come out as double ones.
                 c.ctx.CustomTags = {t};
             }},
        },
        markup::TagsToHTML);
}

// Elements nest whatever lines the writer's tags span: what is open at a line's end is closed there
// and opened again with the next text; a quotation over several lines holds one paragraph per
// line. Tags within one line come out as they always did.
TEST(TagsToHTML, ElementsNestWhateverLinesTheTagsSpan)
{
    // Shared by the rows that expect e-book output. There a quotation on a single line holds a
    // paragraph of its own, and text that follows a closed paragraph on the same line is wrapped
    // in a new one.
    const auto ebook = [](Converter& c) { c.ctx.EbookPage = true; };
    RunCases(
        {
            {"a quotation over two lines", "[QUOTE]Time is what we want most,\nbut what we use worst.[/QUOTE]",
             "<blockquote><P class=\"ql\"><I>Time is what we want most,</I></P>\r\n"
             "<P class=\"ql\"><I>but what we use worst.</I></P></blockquote>\r\n"},
            {"a quotation on one line stays as it was", "[QUOTE]One line.[/QUOTE]",
             "<blockquote><I>One line.</I></blockquote>\r\n"},
            {"an e-book's quotation holds a paragraph", "[AN]Check the date.[/AN]",
             "<BLOCKQUOTE><P class=\"ql\"><i>Check the date.</i></P></BLOCKQUOTE>\r\n", ebook},
            {"a line with monospaced text is a paragraph", "At [MONO]3:11[/MONO] the bell",
             "<P class=\"ql\">At <font face=\"Courier New\">3:11</font> the bell</P>\r\n"},
            {"speech over two lines", "[SPEECH]\"Come,\nnow.\"[/SPEECH] he said",
             "<P class=\"ql\"><I>\"Come,</I></P>\r\n<P class=\"ql\"><I>now.\"</I> he said</P>\r\n"},
            {"crossed tags", "[B]bold [I]both[/B] italic[/I]",
             "<P class=\"ql\"><B>bold <I>both</I></B><I> italic</I></P>\r\n"},
            {"a centred paragraph over two lines keeps its lines", "[CENTER]one\ntwo[/CENTER]",
             "<P align=\"center\">one\r\n<BR>two</P>\r\n"},
            {"an e-book's line with a break is a paragraph", "one[BR]two", "<P class=\"ql\">one<BR>two</P>\r\n", ebook},
            {"an e-book's text after a paragraph goes into one", "[LEFT]Left[/LEFT] and [MONO]x[/MONO]",
             "<P align=\"left\">Left</P><P class=\"ql\"> and <font face=\"Courier New\">x</font></P>\r\n", ebook},
            // A browser or an import would read "after" and "Said" as one line of text.
            {"the text after a block on its line goes into a paragraph",
             "Before [H2]a heading[/H2] after\nSaid [QUOTE]a quotation[/QUOTE] and on.\nTyped <h3>by hand</h3> too",
             "Before <H2>a heading</H2><P class=\"ql\"> after</P>\r\n"
             "Said <blockquote><I>a quotation</I></blockquote><P class=\"ql\"> and on.</P>\r\n"
             "Typed <h3>by hand</h3><P class=\"ql\"> too</P>\r\n"},
            {"a quotation left open is closed at the end", "[QUOTE]left open\nstill",
             "<blockquote><P class=\"ql\"><I>left open</I></P>\r\n<P class=\"ql\"><I>still</I></P>\r\n</blockquote>\r\n"},
        },
        markup::TagsToHTML);
}

// Windows-1252 quote bytes are recognised only where they stand alone; the same bytes inside a
// UTF-8 character ("\u00D3" is C3 93, "\u2026" is E2 80 A6) are left alone.
TEST(TagsToHTML, QuoteBytes)
{
    // Double quotes alternate between opening and closing, and the count restarts with each line:
    // in "\"a\nb\"" the second quote opens again, although it ends its word. Some literals below
    // are split, as in "\x93" "b\x94", because a hex escape swallows every hex digit after it and
    // the letter b would be read as part of the number.
    RunCases(
        {
            {"curly double quotes as entities", "\"Hi\" \"Yo\"", "<P class=\"ql\">&#8220;Hi&#8221; &#8220;Yo&#8221;</P>\r\n",
             [](Converter& c) { c.options.ExportFancyCap = true; }},
            {"alternation starts over on each line", "\"a\nb\"", "<P class=\"ql\">&#8220;a</P>\r\n<P class=\"ql\">b&#8220;</P>\r\n",
             [](Converter& c) { c.options.ExportFancyCap = true; }},
            {"single conversion wins over fancy double quotes", "\"a\" \x93" "b\x94",
             "<P class=\"ql\">&#8216;a&#8217; &#8216;b&#8217;</P>\r\n",
             [](Converter& c) {
                 // Turns straight and curly double quotes alike into the single pair, entities
                 // 8216 and 8217.
                 c.options.ConvertToSingle = true;
                 // Set together with the option above to prove precedence: alone it would give
                 // 8220 and 8221, as in the first row.
                 c.options.ExportFancyCap = true;
             }},
            {"UTF-8 letters holding quote bytes stay whole", "\u00D3\u00D4\u00D1 \x93x\x94",
             "<P class=\"ql\">\u00D3\u00D4\u00D1 &#8216;x&#8217;</P>\r\n",
             [](Converter& c) { c.options.ConvertToSingle = true; }},
            {"plain-quote mode straightens bytes and import markers", "\x93" "a\x94 \x91" "b\x92 \xE1" "c\xE2 \u2026\u20AC",
             "<P class=\"ql\">\"a\" 'b' \"c\" \u2026\u20AC</P>\r\n", [](Converter& c) { c.ctx.PlainQuotesMode = true; }},
            {"both options off leave quotes alone", "\"a\"", "<P class=\"ql\">\"a\"</P>\r\n"},
            {"lone quote bytes with both options off leave as UTF-8", "\x93x\x94 \x91y\x92",
             "<P class=\"ql\">\u201Cx\u201D \u2018y\u2019</P>\r\n"},
        },
        markup::TagsToHTML);
}

// The post differs from the page in ways these rows pin down: its paragraphs carry no class,
// "&nbsp;" leaves a blank instead of vanishing, a scene heading is an H2 instead of a table, and a
// quotation over two lines stays one paragraph with a BR between the lines.
TEST(TagsToHTMLPost, Cases)
{
    RunCases(
        {
            {"&nbsp; becomes a blank", "a&nbsp;b", "<P>a b</P>\r\n"},
            {"a scene heading line is not wrapped", "[SCENE]Dawn[/SCENE]", "<H2>Dawn</H2>\r\n"},
            {"break before a scene", "[SCENE]Dawn[/SCENE]", "<HR width=30%>\r\n<H2>Dawn</H2>\r\n",
             [](Converter& c) { c.options.BreakBeforeScene = true; }},
            {"speech and thought take the HTML strings", "[SPEECH]hi[/SPEECH] [THOUGHT]hm[/THOUGHT]",
             "<P><q>hi</q> <i>hm</i></P>\r\n",
             [](Converter& c) {
                 // The four strings are all different, so a swapped pair or a mixed-up end would
                 // show in the output.
                 c.text("Speech_HTML_Open") = "<q>";
                 c.text("Speech_HTML_Close") = "</q>";
                 // An inline tag here, so the thought stays inside the paragraph beside the
                 // speech.
                 c.text("Thought_HTML_Open") = "<i>";
                 c.text("Thought_HTML_Close") = "</i>";
             }},
            {"accented letters stay as written", "ch\u00E2teau", "<P>ch\u00E2teau</P>\r\n"},
            // The post's caller expands them, once: a value that names a variable stays as typed.
            {"project variables are not expanded again", "#TITLE#", "<P>#TITLE#</P>\r\n",
             [](Converter& c) {
                 // Installed so that a call would be noticed: if the converter ran the text
                 // through it, the paragraph would read "Road" instead of "#TITLE#".
                 c.ctx.ReplaceProjectVariables = [](const std::string& t) { return ReplaceAll(t, "#TITLE#", "Road"); };
             }},
            {"comments removed", "a /* note */b", "<P>a b</P>\r\n"},
            {"a quotation over two lines keeps its lines in its paragraph", "[QUOTE]one\ntwo[/QUOTE]",
             "<blockquote><P align=\"center\"><I>one</I>\r\n<BR><I>two</I></P></blockquote>\r\n"},
        },
        markup::TagsToHTMLPost);
}
