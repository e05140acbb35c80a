// The copies of the tool documents on a full disk: every one keeps the older file and says why.
#include "tools/IdeasDocument.h"
#include "tools/SubmissionsDocument.h"
#include "tools/ToolDocumentCopies.h"

#include "projects/SideDocumentCheck.h"

#include "harness/FileSizeLimit.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

TEST(ToolDocumentCopies, OnAFullDiskEveryCopyKeepsTheOlderFileAndSaysWhy)
{
    const QByteArray document(20000, 'd');
    const struct {
        const char* what;
        const char* older; // the file the copy would replace
        std::function<bool(const std::string& doc, std::string& why)> copy;
    } cases[] = {
        {"Save Copy As", "Copies/Spare.qliDOC",
         [](const std::string& doc, std::string& why) {
             return CopyToolDocument(doc, S(testenv::path(QStringLiteral("Copies/Spare.qliDOC"))), &why);
         }},
        {"the ideas backup copy", "Backups/Ideas.qliDOC",
         [](const std::string& doc, std::string& why) {
             return RefreshIdeasBackupCopy(doc, S(testenv::path(QStringLiteral("Backups"))), &why);
         }},
        {"the submissions side copy", "Docs/Ideas.last.qlsDOC",
         [](const std::string& doc, std::string& why) { return MakeSubmissionSideCopy(doc, why); }},
    };
    for (const auto& c : cases) {
        const std::string doc = S(testenv::writeFile(QStringLiteral("Docs/Ideas.qliDOC"), document));
        const QString older = testenv::writeFile(QLatin1String(c.older), "the older copy");
        std::string why;
        bool copied = true;
        {
            FileSizeLimit disk(4096);
            copied = c.copy(doc, why);
        }
        EXPECT_FALSE(copied) << c.what;
        EXPECT_EQ(testenv::readFile(older), QByteArray("the older copy")) << c.what;
        EXPECT_NE(why.find(S(FileSizeLimit::reason())), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(testenv::readFile(Q(doc)), document) << c.what;
    }
}

// The copy kept from start replaces the earlier one only when the document reads whole: a document
// cut short (inside a line, before its list, before the column widths its earlier copy holds, or
// listing records it no longer holds) leaves the copy made when it was last whole.
TEST(ToolDocumentCopies, TheStartCopyIsTakenOnlyFromADocumentThatReadsWhole)
{
    const QByteArray header = "[Header]\r\nCreatedOn=01/02/2025 10:00:00\r\n\r\n";
    const QByteArray ideaA = "[{A}]\r\nTitle=Lantern\r\n\r\n";
    const QByteArray ideaB = "[{B}]\r\nTitle=Tide\r\n\r\n";
    const QByteArray list = "[Contents]\r\nCount=2\r\n1={A}\r\n2={B}\r\n\r\n";
    const QByteArray whole = header + ideaA + list + "[Options]\r\nCol0=90\r\n\r\n" + ideaB;
    const struct {
        const char* what;
        QByteArray document;
        const TSideDocumentKind& kind;
        bool copied;
    } cases[] = {
        {"a whole ideas document", whole, IdeasDocumentKind(), true},
        {"a whole registry", header + list + ideaA + ideaB + "[Options]\r\nCol0=90\r\n\r\n", RegistryDocumentKind(), true},
        {"a registry cut before its column widths", header + list + ideaA + ideaB, RegistryDocumentKind(), false},
        {"cut inside a line", whole.left(whole.size() - 5), IdeasDocumentKind(), false},
        {"cut after its header", header, IdeasDocumentKind(), false},
        {"cut before its list", header + ideaA, RegistryDocumentKind(), false},
        {"cut between records", whole.left(whole.size() - ideaB.size()), IdeasDocumentKind(), false},
    };
    for (const auto& c : cases) {
        const QByteArray earlier = whole + "[{E}]\r\nTitle=Earlier\r\n\r\n";
        const std::string doc = S(testenv::writeFile(QStringLiteral("Docs/Quillaro.qliDOC"), c.document));
        const QString last = testenv::writeFile(QStringLiteral("Docs/Quillaro.last.qliDOC"), earlier);
        EXPECT_EQ(TakeStartCopy(doc, c.kind), std::string()) << c.what;
        EXPECT_EQ(testenv::readFile(last), c.copied ? c.document : earlier) << c.what;
        EXPECT_EQ(testenv::readFile(Q(doc)), c.document) << c.what;
    }
}

// A document opened without some records keeps the earlier copies holding them under a name of its
// own: one copy per distinct content, never over another such copy, and the box says where, or
// that none holds them, or why a copy could not be kept.
TEST(ToolDocumentCopies, EarlierCopiesHoldingRecordsLeftOutAreKeptUnderANameOfTheirOwn)
{
    const std::string doc = S(testenv::writeFile(QStringLiteral("Docs/Quillaro.qliDOC"), "[Header]\r\nCreatedOn=x\r\n\r\n"));
    const QByteArray holding = "[{C}]\r\nTitle=Ember\r\n\r\n";
    const std::string last = S(testenv::writeFile(QStringLiteral("Docs/Quillaro.last.qliDOC"), holding));
    const std::string backup = S(testenv::writeFile(QStringLiteral("Backups/Quillaro.qliDOC"), holding));
    const QString kept = testenv::path(QStringLiteral("Docs/Quillaro - Records Left Out.qliDOC"));
    const QString second = testenv::path(QStringLiteral("Docs/Quillaro - Records Left Out 2.qliDOC"));

    // Two copies of the same bytes, kept once; and once only at the next open as short.
    for (int open = 0; open < 2; ++open) {
        const TLeftOutCopies copies = KeepCopiesHoldingLeftOut(doc, {"{C}"}, {last, backup});
        EXPECT_EQ(copies.Kept, std::vector<std::string>{S(kept)});
        EXPECT_TRUE(copies.NotKept.empty());
        EXPECT_NE(RecordsLeftOutText(doc, {"{C}"}, copies).find(S(kept)), std::string::npos);
    }
    EXPECT_EQ(testenv::readFile(kept), holding);

    // Other bytes never go over the copy kept before.
    const QByteArray other = "[{C}]\r\nTitle=Ember, later\r\n\r\n";
    testenv::writeFile(QStringLiteral("Docs/Quillaro.last.qliDOC"), other);
    EXPECT_EQ(KeepCopiesHoldingLeftOut(doc, {"{C}"}, {last}).Kept, std::vector<std::string>{S(second)});
    EXPECT_EQ(testenv::readFile(kept), holding);
    EXPECT_EQ(testenv::readFile(second), other);

    // A copy without the records is no copy of them.
    const TLeftOutCopies none = KeepCopiesHoldingLeftOut(doc, {"{D}"}, {last, backup});
    EXPECT_TRUE(none.Kept.empty() && none.NotKept.empty());
    EXPECT_NE(RecordsLeftOutText(doc, {"{D}"}, none).find("None of its earlier copies holds the records left out."),
              std::string::npos);

    // On a full disk the copy is named where it still is, with the reason.
    QFile::remove(kept);
    QFile::remove(second);
    testenv::writeFile(QStringLiteral("Docs/Quillaro.last.qliDOC"), holding + QByteArray(20000, ' '));
    TLeftOutCopies full;
    {
        FileSizeLimit disk(4096);
        full = KeepCopiesHoldingLeftOut(doc, {"{C}"}, {last});
    }
    EXPECT_TRUE(full.Kept.empty());
    EXPECT_EQ(full.NotKept, std::vector<std::string>{last});
    const std::string text = RecordsLeftOutText(doc, {"{C}"}, full);
    EXPECT_NE(text.find(S(FileSizeLimit::reason())), std::string::npos) << text;
    EXPECT_NE(text.find(last), std::string::npos) << text;
    EXPECT_FALSE(QFileInfo::exists(kept));
}
