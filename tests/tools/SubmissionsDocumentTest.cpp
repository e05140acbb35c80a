/*
 * Checks the text layout and reading rules of submission and publisher records against literal
 * file contents. The fixture fixes the date and time formats first, since the expected texts
 * contain formatted dates. The two record layout tests write through TBigIniFile, compare the
 * bytes on disk, then open the file again and read the values back. Others cover file creation,
 * the side copy's name and content, and the form in which amounts are written and accepted. A
 * change of key order, key name or line ending fails here even when reading back would still work.
 */
#include "tools/PublisherRecords.h"
#include "tools/SubmissionsDocument.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The formats it sets are process-wide, so each test puts the short date format back on its way
// out.
class SubmissionsDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setShortDateFormat(platform::TShortDateFormat(QStringLiteral("dd/MM/yyyy"), QLatin1Char('/')));
        platform::setLongTimeFormat(QStringLiteral("HH:mm:ss"));
    }
    void TearDown() override
    {
        platform::setShortDateFormat(savedFormat_);
        platform::setLongTimeFormat(QString());
    }
    std::string doc = S(testenv::path(QStringLiteral("Quillaro.qlsDOC")));

private:
    // Initialised while the fixture is constructed, which GoogleTest does before SetUp, so it
    // holds the format from before the change. Reading it inside SetUp after the setter would save
    // the test's own format.
    platform::TShortDateFormat savedFormat_ = platform::shortDateFormat();
};

// Sold and Published are both true so that the row has to pick one of them, and Likes has five
// digits so that grouping shows. DaysOut is left unset and is expected as 0. The texts are
// compared exactly, so the spelling of Status must match the expected file and row.
TSubmissionRecord sample()
{
    TSubmissionRecord r;
    r.GUID = "{11111111-2222-3333-4444-555555555555}";
    r.PublisherName = "Harbour Press";
    r.PublisherGUID = "{AAAAAAAA-0000-0000-0000-000000000001}";
    r.Date = "03/02/2025";
    r.Status = "Reponded";
    r.ResponseDate = "10/03/2025";
    r.Sold = true;
    r.Published = true;
    r.Comments = 2;
    r.Likes = 12345;
    r.Hits = 7;
    r.Paid = "20";
    r.WorkName = "The Lighthouse";
    r.WorkGUID = "{BBBBBBBB-0000-0000-0000-000000000002}";
    r.ResponseGained = true;
    r.PostingURL = "https://example.org/post";
    return r;
}

TEST_F(SubmissionsDocumentTest, RecordIsWrittenKeyByKeyInItsStoredOrderAndReadBackAsAListRow)
{
    {
        TBigIniFile ini(doc);
        WriteSubmission(ini, sample());
        ASSERT_TRUE(ini.UpdateFile());
    }
    // The whole file is compared: CRLF endings, flags as 0 or 1, the GUID both as section name and
    // as first key, and a blank line closing the section. Likes stands here without grouping.
    EXPECT_EQ(testenv::readFile(Q(doc)).toStdString(),
              "[{11111111-2222-3333-4444-555555555555}]\r\n"
              "GUID={11111111-2222-3333-4444-555555555555}\r\n"
              "PublisherName=Harbour Press\r\n"
              "PublisherGUID={AAAAAAAA-0000-0000-0000-000000000001}\r\n"
              "Date=03/02/2025\r\n"
              "DaysOut=0\r\n"
              "Status=Reponded\r\n"
              "ResponseDate=10/03/2025\r\n"
              "ResponseType_Rejected=0\r\n"
              "ResponseType_Sold=1\r\n"
              "ResponseType_Published=1\r\n"
              "Comments=2\r\n"
              "Likes=12345\r\n"
              "Hits=7\r\n"
              "Paid=20\r\n"
              "WorkName=The Lighthouse\r\n"
              "WorkGUID={BBBBBBBB-0000-0000-0000-000000000002}\r\n"
              "ResponseGained=1\r\n"
              "PostingURL=https://example.org/post\r\n\r\n");

    const TBigIniFile ini(doc);
    const TStrings row = SubmissionRow(ini, sample().GUID);
    // The row has its own order and form: Likes comes before Comments although the file stores
    // them the other way round, 12345 becomes 12,345, and the three response flags shrink to one
    // text, Sold.
    const TStrings expected = {sample().GUID, "Harbour Press", "03/02/2025", "0", "Reponded", "10/03/2025", "Sold", "20",
                               "The Lighthouse", "12,345", "2", "7", "https://example.org/post"};
    EXPECT_EQ(row, expected);
    // The row the editor builds is the row the document gives back.
    EXPECT_EQ(SubmissionRow(sample()), expected);
}

TEST_F(SubmissionsDocumentTest, ListedGuidWithoutSectionIsARowOfEmptyTextsWithZeroCounts)
{
    const TBigIniFile ini(doc);
    // The GUID comes back although nothing is stored under it. Days out is empty here, while
    // likes, comments and hits fall back to 0.
    const TStrings row = SubmissionRow(ini, "{GONE}");
    EXPECT_EQ(row, (TStrings{"{GONE}", "", "", "", "", "", "", "", "", "0", "0", "0", ""}));
}

TEST_F(SubmissionsDocumentTest, FirstTrueResponseTypeNamesTheRow)
{
    struct Case { bool rejected, sold, published; const char* text; };
    // The order of precedence is rejected, sold, published: all three true gives Rejected, sold
    // with published gives Sold, and none gives an empty text.
    const Case cases[] = {{false, false, false, ""},       {true, true, true, "Rejected"}, {false, true, true, "Sold"},
                          {false, false, true, "Published"}, {true, false, false, "Rejected"}};
    for (const Case& c : cases)
        EXPECT_EQ(ResponseTypeText(c.rejected, c.sold, c.published), c.text);
}

TEST_F(SubmissionsDocumentTest, MissingDocumentIsCreatedWithItsHeaderOnly)
{
    ASSERT_TRUE(CreateSubmissionsIfMissing(doc));
    // The date part follows dd/MM/yyyy and the time part HH:mm:ss, both set in SetUp, so this text
    // depends on the fixture as well as on the clock.
    EXPECT_EQ(testenv::readFile(Q(doc)).toStdString(), "[Header]\r\nCreatedDate=10/03/2025 09:30:00\r\n\r\n");
    // An existing document is left alone.
    testenv::writeFile(QStringLiteral("Quillaro.qlsDOC"), "[Contents]\r\nCount=0\r\n");
    // Finding the document already there counts as success too, so the result does not tell
    // whether a file was made.
    ASSERT_TRUE(CreateSubmissionsIfMissing(doc));
    EXPECT_EQ(testenv::readFile(Q(doc)), QByteArray("[Contents]\r\nCount=0\r\n"));
}

TEST_F(SubmissionsDocumentTest, SideCopyReplacesTheLastExtension)
{
    // The new ending is always .last.qlsDOC, whatever the letter case of the old one. Only the
    // last extension goes, so my.subs keeps its inner dot, and the dot in the folder a.b is not
    // taken for an extension.
    EXPECT_EQ(SubmissionSideCopyName("/home/a/Quillaro.qlsDOC"), "/home/a/Quillaro.last.qlsDOC");
    EXPECT_EQ(SubmissionSideCopyName("/home/a/my.subs.qlsdoc"), "/home/a/my.subs.last.qlsDOC");
    EXPECT_EQ(SubmissionSideCopyName("/home/a.b/Subs"), "/home/a.b/Subs.last.qlsDOC");

    testenv::writeFile(QStringLiteral("Quillaro.qlsDOC"), "[Header]\r\nCreatedDate=x\r\n");
    // A copy already stands there, so the call must replace its content and not merely create a
    // file.
    testenv::writeFile(QStringLiteral("Quillaro.last.qlsDOC"), "stale");
    std::string why;
    EXPECT_TRUE(MakeSubmissionSideCopy(doc, why)) << why;
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Quillaro.last.qlsDOC"))),
              QByteArray("[Header]\r\nCreatedDate=x\r\n"));
}

TEST_F(SubmissionsDocumentTest, NumbersUseOnlyTheDecimalsNeeded)
{
    // The expected texts are built with the separator of the running locale, so the test holds on
    // machines that write 12,5 as well as 12.5.
    const std::string sep = LocaleDecimalSeparator();
    EXPECT_EQ(FormatGeneralNumber(0), "0");
    EXPECT_EQ(FormatGeneralNumber(30), "30");
    EXPECT_EQ(FormatGeneralNumber(12.5), "12" + sep + "5");
    EXPECT_EQ(FormatGeneralNumber(0.1), "0" + sep + "1");
    // Negative zero must lose its sign.
    EXPECT_EQ(FormatGeneralNumber(-0.0), "0");

    double v = -1;
    EXPECT_TRUE(ReadStoredAmount("20", v));
    EXPECT_EQ(v, 20);
    EXPECT_TRUE(ReadStoredAmount("12" + sep + "75", v));
    EXPECT_EQ(v, 12.75);
    EXPECT_TRUE(ReadStoredAmount("-3", v));
    EXPECT_EQ(v, -3);
    // Refused are empty text, words, a repeated separator, two different separators and trailing
    // text. On refusal the output keeps its earlier value, which the reset to -1 before each read
    // makes visible.
    for (const char* bad : {"", "abc", "1,000,000", "1.000,5", "12 pounds"}) {
        v = -1;
        EXPECT_FALSE(ReadStoredAmount(bad, v)) << bad;
        EXPECT_EQ(v, -1) << bad;
    }
}

// An amount is read in the form the program writes under any locale, whichever locale reads it:
// the general form never groups thousands, so its one separator is the decimal one.
TEST_F(SubmissionsDocumentTest, AmountsReadInTheFormOfEveryLocale)
{
    // The last text is split into two literals because a hex escape takes every hex digit after
    // it, and the 5 would otherwise join it.
    const std::pair<const char*, double> stored[] = {
        {"12.5", 12.5}, {"12,5", 12.5}, {"1236.1", 1236.1}, {"0,05", 0.05}, {"-7,25", -7.25},
        {"1.5e+20", 1.5e20}, {"1,5e+20", 1.5e20}, {"12\xD9\xAB" "5", 12.5}, // the Arabic decimal separator
    };
    // Each of the eight texts is read under each of the three separators, so a point must be
    // understood where a comma separates and the reverse.
    for (const char* locale : {".", ",", "\xD9\xAB"})
        for (const auto& [text, amount] : stored) {
            double v = 0;
            EXPECT_TRUE(ReadStoredAmount(text, v, locale)) << text << " read where " << locale << " separates";
            EXPECT_DOUBLE_EQ(v, amount) << text;
        }
}

TEST_F(SubmissionsDocumentTest, PublisherRecordRoundTripsInItsStoredLayout)
{
    const std::string settings = S(testenv::path(QStringLiteral("Quillaro.cfg")));
    TPublisherRecord r;
    r.GUID = "{P1}";
    r.Title = "Harbour";
    r.Name = "Harbour Press Ltd";
    r.EMail = "ed@harbour.example";
    r.Guidelines = {"one", "two", "three", "four", "five"};
    r.Notes = {"n"};
    r.PrefFormat = 4;
    // Indexes follow the order of the Formats_ keys, counted from 0: 1 is written as Formats_RTF
    // and 6 as Formats_KINDLE.
    r.Formats[1] = true;
    r.Formats[6] = true;
    r.FormatCTF = "/x/format.ctf";
    {
        TBigIniFile ini(settings);
        // {P2} is listed but never written, which the last checks of this test rely on.
        WritePublisherList(ini, {"{P1}", "{P2}"});
        WritePublisher(ini, r);
        ASSERT_TRUE(ini.UpdateFile());
    }
    // List entries are numbered from 1 but guideline and note lines from 0. Empty fields are still
    // written as keys with no value.
    EXPECT_EQ(testenv::readFile(Q(settings)).toStdString(),
              "[Publishers]\r\nCount=2\r\n1={P1}\r\n2={P2}\r\n\r\n"
              "[Publisher_{P1}]\r\nTitle=Harbour\r\nName=Harbour Press Ltd\r\nContact=\r\nEMail=ed@harbour.example\r\n"
              "Website=\r\nPostingURL=\r\nTelephone=\r\nCell=\r\nFax=\r\nStreet01=\r\nStreet02=\r\nTown=\r\nCounty=\r\n"
              "Country=\r\nZIP=\r\nGuidelinesCount=5\r\nGuidelinesLine0=one\r\nGuidelinesLine1=two\r\n"
              "GuidelinesLine2=three\r\nGuidelinesLine3=four\r\nGuidelinesLine4=five\r\nNotesCount=1\r\nNotesLine0=n\r\n"
              "PrefFormat=4\r\nFormats_TXT=0\r\nFormats_RTF=1\r\nFormats_HTML=0\r\nFormats_LATEX=0\r\nFormats_EPUB=0\r\n"
              "Formats_DOCX=0\r\nFormats_KINDLE=1\r\nFormatCTF=/x/format.ctf\r\n\r\n");

    TBigIniFile ini(settings);
    EXPECT_EQ(ReadPublisherList(ini), (TStrings{"{P1}", "{P2}"}));
    TPublisherRecord back = ReadPublisher(ini, "{P1}");
    EXPECT_EQ(back.Title, "Harbour");
    EXPECT_EQ(back.Guidelines, r.Guidelines);
    EXPECT_EQ(back.PrefFormat, 4);
    EXPECT_EQ(back.Formats, r.Formats);
    EXPECT_EQ(back.FormatCTF, r.FormatCTF);

    // Three lines over five: the count says 3 and the old lines stay unread.
    back.Guidelines = {"a", "b", "c"};
    // No UpdateFile follows, so the checks below read what this ini object holds in memory.
    WritePublisher(ini, back);
    EXPECT_EQ(ini.ReadInteger("Publisher_{P1}", "GuidelinesCount", 0), 3);
    // The fifth line is still stored, so a reader has to stop at GuidelinesCount and not at the
    // first missing key.
    EXPECT_EQ(ini.ReadString("Publisher_{P1}", "GuidelinesLine4", ""), "five");
    EXPECT_EQ(ReadPublisher(ini, "{P1}").Guidelines, (TStrings{"a", "b", "c"}));

    // A listed GUID without a section is an empty record with no format chosen.
    const TPublisherRecord empty = ReadPublisher(ini, "{P2}");
    EXPECT_EQ(empty.Title, "");
    EXPECT_EQ(empty.PrefFormat, -1);
    EXPECT_TRUE(empty.Guidelines.empty());
}

} // namespace
