/*
 * Converts RTF to HTML with TLeanHTML and compares the result, mostly character by character, with
 * what is expected. The html helper makes a new converter for each call and hands it a folder that
 * must exist, where the pictures are written. One group of cases covers paragraphs, looks, lists
 * and tables. The other tests look at the picture files as well: their numbers, their format and
 * the files that were in the folder before.
 */
#include "markup/LeanHTML.h"
#include "markup/MarkupToTags.h"

#include "harness/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string fixtureText(const char* name)
{
    return testenv::readFile(testenv::fixture(QStringLiteral("markup/") + QLatin1String(name))).toStdString();
}

// Made on each call, which does no harm when it exists, because the converter gives an empty
// result for a missing folder.
std::string pictureFolder()
{
    QDir().mkpath(testenv::path(QStringLiteral("pics")));
    return testenv::path(QStringLiteral("pics")).toStdString();
}

// The default folder is worked out anew at each call that leaves it out, so it is created just
// before the conversion. A new converter keeps looks and picture numbers of one call out of the
// next.
std::string html(const std::string& rtf, const std::string& folder = pictureFolder())
{
    TLeanHTML converter;
    converter.ParagraphClass = "Para";
    return converter.ConvertRTFToHTML(rtf, folder);
}

// Left open on purpose: a case adds the alignment, the closing quote and bracket, and then the
// paragraph's content.
const std::string P = "<P class=\"Para\" style=\"text-align:";
const std::string S = "<SPAN style=\"\">";

TEST(LeanHTML, StoryToGoldenHtmlAndTags)
{
    const std::string rtf = fixtureText("story.rtf");
    const std::string folder = pictureFolder();
    EXPECT_EQ(html(rtf, folder), fixtureText("story.html"));
    // A folder apart from the first, so that pictures written by this second import don't show up
    // in the listing below.
    const QString tagsFolder = testenv::path(QStringLiteral("tags"));
    QDir().mkpath(tagsFolder);
    EXPECT_EQ(RTFImportToTags(rtf, tagsFolder.toStdString()), fixtureText("story.tags"));
    // Both pictures are PNG files now; no raw picture is left behind.
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files),
              (QStringList{QStringLiteral("img0.png"), QStringLiteral("img1.png")}));
    const QImage second(QString::fromStdString(folder + "/img1.png"));
    // Stops before the size and pixel checks, which mean nothing for an image that didn't load.
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second.size(), QSize(2, 2));
    EXPECT_EQ(second.pixelColor(0, 0), QColor(Qt::green));
}

struct Case {
    const char* name;
    std::string rtf;
    std::string html;
};

class Paragraphs : public ::testing::TestWithParam<Case> {};
TEST_P(Paragraphs, Convert) { EXPECT_EQ(html(GetParam().rtf), GetParam().html); }

// Each case is compared whole, so a stray blank or break fails it. In TableRow the cells A, empty
// and C give "A\t\tC": a tab stands between cells and none follows the last. In
// TextThatLooksLikeMarkup \'3c is the character "<" and comes out as &lt;, while a typed &lt; has
// its "&" escaped and comes out as &amp;lt;. The case names become test names, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rtf, Paragraphs,
    ::testing::Values(
        Case{"Alignments", "{\\ql a\\par\\qc b\\par\\qr c\\par}",
             P + "left\">a</P>\n" + P + "center\">" + S + "b</P>\n" + P + "right\">" + S + "c</P>\n"},
        Case{"EmptyParagraphIsABreak", "{a\\par\\par b\\par}", P + "left\">a</P>\n<BR>\n" + P + "left\">" + S + "b</P>\n"},
        Case{"BoldOnAndOff", "{x\\b y\\b0 z\\par}", P + "left\">x<b>" + S + "y</b></SPAN>" + S + "z</P>\n"},
        // A repeated switch-off is no switch-on.
        Case{"BoldOffWhenOff", "{\\b0 a\\par}", P + "left\">" + S + "a</P>\n"},
        Case{"GroupEndRestoresLook", "{{\\i a}b\\par}", P + "left\"><i>" + S + "a</i></SPAN>" + S + "b</P>\n"},
        Case{"BoldAcrossParagraphMark", "{\\b a\\par b\\b0\\par}",
             P + "left\"><b>" + S + "a</b></P>\n" + P + "left\"><b>" + S + "b</b></P>\n"},
        Case{"OptionalGroupLeavesNothing", "{a{\\*\\comment hidden {\\b x}}\\par}", P + "left\">a</P>\n"},
        Case{"BulletParagraph", "{\\'b7\\tab item\\par}", P + "left\"><ul><li>" + S + "item</li></ul></P>\n"},
        Case{"BulletOfAListMarker", "{{\\pntext\\f1\\'b7\\tab}item\\par}", P + "left\"><ul><li>" + S + "item</li></ul></P>\n"},
        // A marker that is written stays apart from its item, also without a tab of its own.
        Case{"NumberOfAListMarker", "{{\\pntext 1.\\tab}first\\par{\\listtext a)}second\\par}",
             P + "left\">1.\tfirst</P>\n" + P + "left\">" + S + "a)\tsecond</P>\n"},
        Case{"MiddleDotInTheTextStays", "{a\\'b7b\\par}", P + "left\">a\u00B7b</P>\n"},
        Case{"TabAndLineBreak", "{Name:\\tab Value\\line next\\par}", P + "left\">Name:\tValue<BR>\nnext</P>\n"},
        // Cells apart by tabs, an empty one keeping its place; the row ends the line.
        Case{"TableRow", "{\\trowd\\intbl A\\cell\\cell C\\cell\\row Next\\par}",
             P + "left\">A\t\tC</P>\n" + P + "left\">" + S + "Next</P>\n"},
        Case{"NestedTableRowWithItsPlainCopyLeftOut", "{A\\nestcell{\\nonesttables\\par}B\\nestcell\\nestrow}",
             P + "left\">A\tB</P>\n"},
        Case{"TextThatLooksLikeMarkup", "{a \\'3c b & c > d &lt;\\par}", P + "left\">a &lt; b &amp; c &gt; d &amp;lt;</P>\n"},
        Case{"LastParagraphWithoutMarkKept", "{a\\par tail}", P + "left\">a</P>\n" + P + "left\">" + S + "tail</P>\n"}),
    [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

TEST(LeanHTML, MissingPictureFolderGivesNothing)
{
    // This path is never created, and the text "a" is lost too, not just the pictures.
    EXPECT_EQ(html("{a\\par}", testenv::path(QStringLiteral("nowhere")).toStdString()), "");
}

TEST(LeanHTML, PicturesNumberedInOrderAndSized)
{
    // Takes 140 hex digits, 70 bytes, from where the PNG signature starts. The fixture must hold
    // it in lower case: if find fails, substr throws.
    const std::string png = fixtureText("story.rtf").substr(fixtureText("story.rtf").find("89504e47"), 140);
    const std::string pict = "{\\pict\\pngblip\\picw2\\pich2 " + png + "}";
    const std::string folder = pictureFolder();
    // Goal sizes are in twips, 15 to a pixel at 96 dpi, so 60 by 45 gives 4px by 3px. The first
    // two pictures name no goal and get no style.
    const std::string out = html("{" + pict + pict + "{\\pict\\pngblip\\picw2\\pich2\\picwgoal60\\pichgoal45 " +
                                 png + "}\\par}", folder);
    // Searched as one string, which fixes the order and lets nothing stand between the pictures.
    EXPECT_NE(out.find("<img src=\"img0.png\"><img src=\"img1.png\">"
                       "<img src=\"img2.png\" style=\"width:4px; height:3px\">"),
              std::string::npos)
        << out;
    EXPECT_FALSE(QImage(QString::fromStdString(folder + "/img2.png")).isNull());
}

TEST(LeanHTML, UnreadablePictureKeepsItsDataAndNamesNoPng)
{
    const std::string folder = pictureFolder();
    const std::string out = html("{a{\\pict\\wmetafile8 0102zz0}\\par}", folder);
    EXPECT_EQ(out, P + "left\">a</P>\n");
    // The length is given because the last byte is zero and would otherwise be taken for the end
    // of the literal.
    EXPECT_EQ(testenv::readFile(QString::fromStdString(folder + "/img0.wmf")), QByteArray("\x01\x02\x00", 3));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder + "/img0.png")));
}

TEST(LeanHTML, PicturesTakeNumbersWhoseFilesAreFreeAndLeaveTheAuthorsFilesAlone)
{
    const std::string png = fixtureText("story.rtf").substr(fixtureText("story.rtf").find("89504e47"), 140);
    const std::string pngPicture = "{\\pict\\pngblip\\picw2\\pich2 " + png + "}";
    // A number is passed over when either a raw picture or a PNG has it. With img0.png and
    // img2.png there, two pictures become 1 and 3. With img0.wmf and img1.png there, the metafile
    // becomes 2, although img1.wmf itself is free.
    const struct {
        const char* name;
        QStringList mine;
        std::string rtf;
        std::string imgs; // as the HTML names them
        const char* written;
    } cases[] = {
        {"png", {QStringLiteral("img0.png"), QStringLiteral("img2.png")}, "{" + pngPicture + pngPicture + "\\par}",
         "<img src=\"img1.png\"><img src=\"img3.png\">", "img3.png"},
        {"unreadable wmf", {QStringLiteral("img0.wmf"), QStringLiteral("img1.png")},
         "{a{\\pict\\wmetafile8 0102zz0}\\par}", "", "img2.wmf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One folder for each case, as the files of one would shift the numbers of the next.
        const QString folder = testenv::path(QStringLiteral("pics-") + QLatin1String(c.name));
        QDir().mkpath(folder);
        for (const QString& f : c.mine)
            testenv::writeFile(QStringLiteral("pics-") + QLatin1String(c.name) + QLatin1Char('/') + f, "the author's");
        const std::string out = html(c.rtf, folder.toStdString());
        // An empty string is found in every text, so the search would prove nothing for the case
        // without an image.
        if (!c.imgs.empty()) {
            EXPECT_NE(out.find(c.imgs), std::string::npos) << out;
        }
        for (const QString& f : c.mine)
            EXPECT_EQ(testenv::readFile(folder + QLatin1Char('/') + f), QByteArray("the author's")) << f.toStdString();
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(c.written)));
        // Two new files for the PNG case and one for the metafile, so a raw copy left beside a PNG
        // would show up here.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), c.mine.size() + (c.imgs.empty() ? 1 : 2));
    }
}

TEST(LeanHTML, HexToBinaryFailsOnAnUnwritableFile)
{
    // A plain file stands where the path needs a folder, so opening fails whatever rights the user
    // running the test has.
    testenv::writeFile(QStringLiteral("plain"), "x");
    EXPECT_FALSE(TLeanHTML::HexToBinary("00", testenv::path(QStringLiteral("plain/sub.bin")).toStdString()));
}

} // namespace
