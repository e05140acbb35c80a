// The copies of the tool documents on a full disk: every one keeps the older file and says why.
#include "tools/IdeasDocument.h"
#include "tools/SubmissionsDocument.h"
#include "tools/ToolDocumentCopies.h"

#include "projects/SideDocumentCheck.h"

#include "harness/FileSizeLimit.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QDir>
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
// cut short (inside a line, before its list, or listing records it no longer holds) leaves the copy
// made when it was last whole.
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
        {"a whole registry", header + list + ideaA + ideaB, RegistryDocumentKind(), true},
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
