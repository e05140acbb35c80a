// The plain-text, BBCode, Markdown and custom tag set converters: named cases.
#include "MarkupTestSupport.h"

#include "core/TextRoutines.h"
#include "markup/CustomTagFile.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of a conversion table. RunCases applies setup to a new Converter, passes input to the
// converter under test and compares the whole result with expected, so a new case is a new row and
// needs no code of its own.
struct Case {
    const char* name;
    std::string input;
    // Compared byte for byte, so line ends count: plain text writes [BR] as "\r\n" but ends its
    // default [BREAK] string with "\n\r", and a row must spell out which of the two it expects.
    std::string expected;
    // May change the options, the context or the stored strings before the conversion. Rows that
    // test the defaults leave it out and get an empty function.
    std::function<void(Converter&)> setup = {};
};

using ConvertFn = std::function<std::string(const std::string&, const markup::TConvertContext&)>;

// Takes any callable of the ConvertFn shape: a converter itself, or a lambda that supplies further
// arguments, as the custom export test does.
void RunCases(const std::vector<Case>& cases, const ConvertFn& convert)
{
    for (const Case& c : cases) {
        // Every row fails at the same EXPECT_EQ, so the row's name is added to the failure message
        // to tell which one it was. The trace ends with the iteration.
        SCOPED_TRACE(c.name);
        // Built anew for each row, so that an option set by one row, such as BreakBeforeScene,
        // cannot change the result of the next.
        Converter conv;
        // Must come before the conversion, which reads conv.ctx. The test for an empty function is
        // needed because calling one throws std::bad_function_call.
        if (c.setup) c.setup(conv);
        // EXPECT rather than ASSERT, so one failing row does not keep the rows after it from
        // running.
        EXPECT_EQ(convert(c.input, conv.ctx), c.expected);
    }
}

} // namespace

TEST(TagsToText, Cases)
{
    // Some literals below are split, as in "\x93" "a\x94", because a \x escape takes in all hex
    // digits that follow it: "\x93a" would be read as one escape too large for a char. Keep the
    // split wherever a letter from a to f or a digit comes next.
    RunCases(
        {
            {"thought and speech with the built-in strings", "[THOUGHT]hm[/THOUGHT] [SPEECH]hi[/SPEECH]",
             "'hm' \"hi\""},
            {"a line break is a line end, layout tags vanish", "[H1]a[/H1][BR][CENTER]b[/CENTER][MONO]c[/MONO] d[br]e",
             "a\r\nbc d\r\ne"},
            {"emphasis marks", "[B]b[/B] [I]i[/I] [U]u[/U] [EM]e[/EM]", "*b* /i/ _u_ */e*/"},
            {"items of a list written on one line are lines of their own",
             "[UL][LI]rope[/LI][LI]lamp oil[/LI][/UL]\r\n[OL]\r\n[LI]a[/LI]\r\n[/OL]", "* rope\r\n* lamp oil\r\n\r\n* a\r\n"},
            {"breaks, rules and quotations", "[BREAK][HR][QUOTE]q[/QUOTE]", "* * *\n\r= = =\n\r~~~q~~~\n\r"},
            {"scene strings and a break before them", "[SCENE]S[/SCENE]", "* * *\n\r\n\r-~-S-~-",
             [](Converter& c) { c.options.BreakBeforeScene = true; }},
            {"the break text is the work's", "[BREAK]", "~\n\r", [](Converter& c) { c.options.TextBreak = "~"; }},
            {"comments never reach plain text", "a /* c */b", "a b"},
            // A comment that opens a line takes the blanks after it along; elsewhere the text around
            // a comment stays as written.
            {"a comment opening the text leaves no leading space", "/* note */ She walked.\r\nNext.",
             "She walked.\r\nNext."},
            {"a comment opening a line leaves no leading space", "First.\r\n/* a */\t /* b */  She walked.",
             "First.\r\nShe walked."},
            {"a comment over two lines opening a line", "First.\n/* one\r\ntwo */ She walked.", "First.\nShe walked."},
            {"blanks before a comment stay, as do those of a line with no comment",
             "  /* c */ indented\r\n  plain", "   indented\r\n  plain"},
            {"a comment closing a line keeps the blank before it", "She walked. /* note */\r\n Next.",
             "She walked. \r\n Next."},
            {"emphasis marks do not pair up into a comment", "[I][B]x[/B][/I] y [B][I]z[/I][/B]", "/*x*/ y */z/*"},
            {"curly double quotes leave as UTF-8 characters", "\"Hi\" caf\u00E9", "\u201CHi\u201D caf\u00E9",
             [](Converter& c) { c.options.ExportFancyCap = true; }},
            {"single quotes from double ones", "\"a\" \x93" "b\x94", "\u2018a\u2019 \u2018" "b\u2019",
             [](Converter& c) { c.options.ConvertToSingle = true; }},
            {"quote bytes and import markers of older text", "\x93" "a\x94 \xE1" "b\xE2 \x91" "c\x92",
             "\u201C" "a\u201D \u201C" "b\u201D \u2018" "c\u2019"},
            {"custom tags, links, variables and the text template, in that order", "{v}{/v} [URL=site]l[/URL]",
             "done [site] l",
             [](Converter& c) {
                 // The row proves the order by chaining the steps: {v}{/v} becomes "#V#" through
                 // the custom tag, "#T#" through the variables and "done" through the template.
                 // Each step looks for what the one before it produced, so with two of them
                 // swapped a "#V#" or "#T#" would be left in the result.
                 markup::TCustomTag t;
                 t.Open = "{v}";
                 t.Close = "{/v}";
                 // The key "#V#" is split between the opening and closing contents, so it exists
                 // only once both halves of the tag have been replaced.
                 t.OpenContent[0] = "#V";
                 t.CloseContent[0] = "#";
                 c.ctx.CustomTags = {t};
                 c.ctx.ReplaceProjectVariables = [](const std::string& s) { return ReplaceAll(s, "#V#", "#T#"); };
                 // Text for any other target comes back unchanged, so the row also checks the name
                 // the converter passes: with a name other than "text.txt" the result would keep
                 // "#T#".
                 c.ctx.ExpandExportTemplate = [](const std::string& s, const std::string& target) {
                     return target == "text.txt" ? ReplaceAll(s, "#T#", "done") : s;
                 };
             }},
        },
        markup::TagsToText);
}

TEST(PostConverters, BBCodeAndMarkdown)
{
    // The BBCode post drops blank lines and ends the lines it keeps with "\r\n", including a last
    // line that had no line end in the input. Footnote numbers lose their leading zero, [FN01]
    // giving [1], while [FN21] lies past the last mark and stays as typed.
    RunCases(
        {
            {"bbcode: blank lines go, [BR] splits", "a\n\n  \nb[BR]c", "a\r\nb\r\nc\r\n"},
            {"bbcode: break before a scene, default strings keep their H2", "[SCENE]S[/SCENE]",
             "[CENTER]* * *[/CENTER][CENTER][H2]S[/H2][/CENTER]\r\n",
             [](Converter& c) { c.options.BreakBeforeScene = true; }},
            {"bbcode: stripped scene headings insert no scene strings", "[SCENE]S[/SCENE]x", "x\r\n",
             [](Converter& c) { c.options.ExportStripSceneHeaders = true; }},
            {"bbcode: footnote marks show their numbers, FN21 is no mark", "a[FN01][FN20][FN21]", "a[1][20][FN21]\r\n"},
            {"bbcode: bold, italics and ignore", "[B]b[/B] [I] i [/I] [IGNORE]i[/IGNORE]", "[B]b[/B] [I] i [/I] i\r\n"},
            {"bbcode: curly quote bytes leave as UTF-8 characters", "\x93" "a\x94 \x91" "b\x92",
             "\u201C" "a\u201D \u2018" "b\u2019\r\n"},
            {"bbcode: accents kept, misread dash and ellipsis", "caf\u00E9 ch\u00E2teau \u00E2\u20AC\u201D \u2026",
             "caf\u00E9 ch\u00E2teau - ...\r\n"},
            {"bbcode: the work's strings", "[BREAK][SPEECH]s[/SPEECH]", "<hr>{s}\r\n",
             [](Converter& c) {
                 // Replaces the work's stored strings for this row: [BREAK] then gives "<hr>", and
                 // the speech tags give the two braces.
                 c.text("Tag_BBCode") = "<hr>";
                 c.text("Speech_BBCode_Open") = "{";
                 c.text("Speech_BBCode_Close") = "}";
             }},
        },
        markup::TagsToBBCode);
    // Spans in the Markdown post must nest and must not have blanks just inside their marks. In
    // "[B]Bold [I]and both[/B] then italic[/I]" the italics are closed before the bold ends and
    // opened again after it, with the blank moved outside: "**Bold *and both*** *then italic*". A
    // paragraph's end likewise closes open spans and the next paragraph opens them again, while
    // [BR] becomes a backslash at the line's end and leaves them open.
    RunCases(
        {
            {"markdown: bold and emphasis", "[B]b[/B] [EM]e[/EM]", "**b** **_e_**\r\n"},
            {"markdown: bold inside a word, blanks inside its tags go outside", "a[b]b[/b]c [B] d [/B]e",
             "a**b**c  **d** e\r\n"},
            {"markdown: bold over two paragraphs closes and opens again", "[B]One\r\nTwo[/B] three",
             "**One**\r\n\r\n**Two** three\r\n"},
            {"markdown: bold and italics inside each other", "[B][I] x [/I][/B] [I][B] y [/B][/I]",
             "***x***   ***y***\r\n"},
            {"markdown: empty or stray bold goes", "a[B][/B]b [B] [/B]c[/B]", "ab  c\r\n"},
            // A Markdown reader takes no span that crosses another.
            {"markdown: crossing spans nest", "[B]Bold [I]and both[/B] then italic[/I]. [I]a [EM]b[/I] c[/EM]",
             "**Bold *and both*** *then italic*. *a **_b_*** **_c_**\r\n"},
            {"markdown: break before a scene, each a block of its own", "[SCENE]S[/SCENE]", "* * *\r\n\r\n## S\r\n",
             [](Converter& c) { c.options.BreakBeforeScene = true; }},
            {"markdown: a footnote mark without its note shows its number, ignore tags go",
             "a[FN09][IGNORE]i[/IGNORE]", "a[9]i\r\n"},
            {"markdown: a footnote mark with its note is a footnote, the note's italics kept",
             "a[FN02] b[FN01][FN10]\r\n[^2]: The [I]first[/I] note.\r\n[^1]: Another.",
             "a[^2] b[^1][10]\r\n\r\n[^2]: The *first* note.\r\n\r\n[^1]: Another. <!-- -->\r\n"},
            // A reader without footnotes would take these for links' addresses (and a title) and
            // show nothing of them: a comment, which no reader shows, keeps them text.
            {"markdown: a note a reader could take for a link's address stays text",
             "a[FN01][FN02][FN03][FN04][FN05]\r\n[^1]: Word\r\n[^2]: < Word> \"title\"\r\n[^3]: Word (aside)\r\n"
             "[^4]: Two words\r\n[^5]: < Two words>, then more",
             "a[^1][^2][^3][^4][^5]\r\n\r\n[^1]: Word <!-- -->\r\n\r\n[^2]: < Word> \"title\" <!-- -->\r\n\r\n"
             "[^3]: Word (aside) <!-- -->\r\n\r\n[^4]: Two words\r\n\r\n[^5]: < Two words>, then more\r\n"},
            {"markdown: italics are kept, also inside a word", "[I]i[/I], [i]j[/i] and un[I]believ[/I]able",
             "*i*, *j* and un*believ*able\r\n"},
            {"markdown: blanks inside the tags go outside, no list begins", "[I] Aside [/I]here\r\na[EM] e [/EM]b",
             "*Aside* here\r\n\r\na **_e_** b\r\n"},
            {"markdown: italics over several paragraphs close and open again with each",
             "[I]Dear John,\r\n\r\nI write.[BR]Yours,[/I]\r\nAfter.",
             "*Dear John,*\r\n\r\n*I write.\\\r\nYours,*\r\n\r\nAfter.\r\n"},
            {"markdown: empty or stray italics go", "a[I][/I]b [I] [/I]c[/I] d[I][I]e[/I]", "ab  c d*e*\r\n"},
            {"markdown: italics inside emphasis", "[EM]a [I]b[/I][/EM]", "**_a *b*_**\r\n"},
            {"markdown: comments go", "a/* c */b", "ab\r\n"},
            {"markdown: lists and quotations", "[UL][LI]x[/LI][/UL]\n[QUOTE]q[/QUOTE]", "* x\r\n\r\n> q\r\n"},
            // Any Markdown reader takes lines without a blank line between them for one paragraph.
            {"markdown: a blank line between paragraphs and headings, none added at the end",
             "[H1]Title[/H1]\r\nOne.\r\n\r\n\r\nTwo.\r\n", "# Title\r\n\r\nOne.\r\n\r\nTwo.\r\n"},
            {"markdown: a line break stays inside its paragraph", "one[BR]two\r\nthree\r\n[BR]\r\nfour",
             "one\\\r\ntwo\r\n\r\nthree\r\n\r\nfour\r\n"},
            {"markdown: accents kept", "caf\u00E9 ch\u00E2teau", "caf\u00E9 ch\u00E2teau\r\n"},
        },
        markup::TagsToMarkdown);
}

// What a CommonMark reader (pandoc's) makes of the Markdown post: every sign the writer typed as
// typed, every tag as its Markdown.
TEST(TagsToMarkdown, ACommonMarkReaderShowsTheSignsAsTypedAndEveryTagAsItsMarkdown)
{
    // Searches the PATH and gives an empty string when there is no such program.
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    // Leaves the test here and reports it as skipped, so a machine without pandoc shows neither a
    // failure nor a pass.
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc (Debian package pandoc) is not installed; `make test` installs it";
    const struct {
        const char* name;
        const char* text;
        // Must match pandoc's HTML exactly, line ends between blocks included, but without a final
        // one because the output is trimmed. Two italic spans side by side come back as a single
        // <em>cd</em>, whereas italics next to bold stay two elements.
        const char* shown; // the reader's HTML
    } cases[] = {
        {"monospace is code, emphasis round it and in it", "[MONO]x = 1[/MONO] and [B][MONO]y [I]z[/I][/MONO][/B]",
         "<p><code>x = 1</code> and <strong><code>y <em>z</em></code></strong></p>"},
        {"three backticks open no block of code", "```\nNext line.\n```", "<p>```</p>\n<p>Next line.</p>\n<p>```</p>"},
        {"signs first on a line begin nothing",
         "# a\n> b\n- c\n* d\n+ e\n1. f\n2) g\n---\n***\n===\n~~~ h\nx[BR]=== y[BR]- z",
         "<p># a</p>\n<p>&gt; b</p>\n<p>- c</p>\n<p>* d</p>\n<p>+ e</p>\n<p>1. f</p>\n<p>2) g</p>\n<p>---</p>\n<p>***</p>\n"
         "<p>===</p>\n<p>~~~ h</p>\n<p>x<br />\n=== y<br />\n- z</p>"},
        {"signs within a line are letters", "2*3*4, a\\b, _x_, snake_case, C:\\", "<p>2*3*4, a\\b, _x_, snake_case, C:\\</p>"},
        {"emphasis by the characters round it", "[I]\u300C\u9759\u304B\u306B\u300D[/I]\u3068 un[EM]believ[/EM]able [I]\u00ABa\u00BB[/I].",
         "<p><em>\u300C\u9759\u304B\u306B\u300D</em>\u3068 un<strong><em>believ</em></strong>able <em>\u00ABa\u00BB</em>.</p>"},
        {"spans side by side", "[I]a[/I][B]b[/B] and [I]c[/I][I]d[/I], either/[I]or[/I] [B]x[/B]/y",
         "<p><em>a</em><strong>b</strong> and <em>cd</em>, either/<em>or</em> <strong>x</strong>/y</p>"},
        {"a list on one line", "Take [UL][LI]rope[/LI][LI]lamp oil[/LI][/UL] along.",
         "<p>Take</p>\n<ul>\n<li><p>rope</p></li>\n<li><p>lamp oil</p></li>\n</ul>\n<p>along.</p>"},
        {"a numbered one", "[OL][LI][B]a[/B][/LI][LI]b[/LI][/OL]",
         "<ol type=\"1\">\n<li><p><strong>a</strong></p></li>\n<li><p>b</p></li>\n</ol>"},
        {"a heading within a line, bold round it", "Say [B][H2]x[/H2][/B] y", "<p>Say</p>\n<h2><strong>x</strong></h2>\n<p>y</p>"},
        {"a quotation over two lines", "[QUOTE]one\n[I]two[/I][/QUOTE] on",
         "<blockquote>\n<p>one</p>\n</blockquote>\n<blockquote>\n<p><em>two</em></p>\n</blockquote>\n<p>on</p>"},
        {"a title over a line break", "[TITLE]The Road[BR]Part One[/TITLE]", "<h1><strong>The Road<br>Part One</strong></h1>"},
        {"a comment with dashes is hidden", "A <!-- held -- here --> comment.\n<!-- opening -- it --> Then.",
         "<p>A comment.</p>\n<p>Then.</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Converter conv;
        // Kept in a variable because it is used twice: as pandoc's input and in the failure
        // message.
        const std::string post = markup::TagsToMarkdown(c.text, conv.ctx);
        QProcess reader;
        // The commonmark format leaves out the extensions of pandoc's own Markdown, which could
        // read the same signs differently. Without --wrap=none pandoc would break long paragraphs
        // at its column width, and the result would no longer match the table.
        reader.start(pandoc, {QStringLiteral("-f"), QStringLiteral("commonmark"), QStringLiteral("-t"), QStringLiteral("html"),
                              QStringLiteral("--wrap=none")});
        // start() returns before the program is running. A failure here ends the whole test, as
        // the remaining rows need the same program.
        ASSERT_TRUE(reader.waitForStarted());
        reader.write(QByteArray::fromStdString(post));
        // Pandoc reads its input to the end before it writes. Without this end of input it would
        // go on waiting, and the wait below would run into its limit.
        reader.closeWriteChannel();
        // The limit is in milliseconds, so one minute for each row.
        ASSERT_TRUE(reader.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed().toStdString(), c.shown) << post;
    }
}

TEST(HtmlAndPostConverters, KeepAccentedLettersAndMendMisreadDashes)
{
    // One rule for the page, the HTML post and both bulletin-board posts: the author's letters
    // stay; only an em or en dash whose bytes were once misread as Windows-1252 becomes "-".
    const std::pair<const char*, ConvertFn> converters[] = {
        {"html", markup::TagsToHTML},
        {"html post", markup::TagsToHTMLPost},
        {"bbcode", markup::TagsToBBCode},
        {"markdown", markup::TagsToMarkdown},
    };
    const std::string input = "p\u00E2t\u00E9 \u00C2\u00C9\u00C8\u00C1 \u00E8\u00E1 "
                              "x\u00E2\u20AC\u201Dy \u00E2\u20AC\u201C z";
    for (const auto& [name, convert] : converters) {
        SCOPED_TRACE(name);
        Converter conv;
        const std::string out = convert(input, conv.ctx);
        // Searches for the text instead of comparing the whole output, since the four converters
        // put different markup and line ends around it.
        EXPECT_NE(out.find("p\u00E2t\u00E9 \u00C2\u00C9\u00C8\u00C1 \u00E8\u00E1 x-y - z"), std::string::npos) << out;
    }
}

namespace {

// A tag set that fills in only some of the tags. Emphasis and author's notes get no strings, which
// is why "[EM]e[/EM][AN]n[/AN]" comes out as plain "en" inside its paragraph.
recTagFile SampleTagFile()
{
    recTagFile t;
    t.H2 = {"<h2>", "</h2>"};
    t.Bold = {"<b>", "</b>"};
    // Break and BR stand alone, so their closing half is empty.
    t.Break = {"<hr/>", ""};
    t.BR = {"<br/>", ""};
    t.Scene = {"<s>", "</s>"};
    t.Paragraph = {"<p>", "</p>"};
    // The blanks here and the tab in the footer are deliberate: the expected results keep them,
    // although blanks round a line of prose are trimmed.
    t.Header = {"  head  "};
    t.Footer = {"\tfoot"};
    return t;
}

} // namespace

TEST(TagsToCustomExport, Cases)
{
    // Fits TagsToCustomExport, which takes the tag set as an additional argument, to the
    // two-argument shape RunCases calls.
    const auto withFile = [](recTagFile file) {
        // Captures the tag set by value, because the parameter is gone by the time RunCases calls
        // the returned lambda.
        return [file](const std::string& text, const markup::TConvertContext& ctx) {
            return markup::TagsToCustomExport(text, file, ctx);
        };
    };
    // Paragraph strings go round lines of prose, not round headings or the break: with
    // BreakBeforeScene, "<hr/>" stands bare on a line of its own while the scene line becomes
    // "<p><s>S</s></p>". Blank lines are dropped, so "  [B]x[/B]  \n\n" yields one paragraph
    // between header and footer.
    RunCases(
        {
            {"header and footer as stored; prose wrapped", "  [B]x[/B]  \n\n", "  head  \r\n<p><b>x</b></p>\r\n\tfoot\r\n"},
            {"heading lines are not wrapped", "[H2]T[/H2]", "  head  \r\n<h2>T</h2>\r\n\tfoot\r\n"},
            {"emphasis and author's notes vanish, their text stays", "[EM]e[/EM][AN]n[/AN]",
             "  head  \r\n<p>en</p>\r\n\tfoot\r\n"},
            {"break before a scene", "[SCENE]S[/SCENE]", "  head  \r\n<hr/>\r\n<p><s>S</s></p>\r\n\tfoot\r\n",
             [](Converter& c) { c.options.BreakBeforeScene = true; }},
            {"a footnote mark shows its number", "a[FN02]", "  head  \r\n<p>a[2]</p>\r\n\tfoot\r\n"},
            {"curly quotes leave as UTF-8 characters", "\"Hi\" caf\u00E9",
             "  head  \r\n<p>\u201CHi\u201D caf\u00E9</p>\r\n\tfoot\r\n",
             [](Converter& c) { c.options.ExportFancyCap = true; }},
        },
        withFile(SampleTagFile()));
    // Changes a separate copy, so the other strings stay as in the sample and only the wrapping
    // and the outer lines differ.
    recTagFile bare = SampleTagFile();
    bare.Paragraph = {};
    // With header and footer empty, the result must hold just the two text lines, with no blank
    // line where either would have stood.
    bare.Header.clear();
    bare.Footer.clear();
    RunCases({{"no paragraph strings: bare lines", "a\nb", "a\r\nb\r\n"}}, withFile(bare));
}
