// The copies of the tool documents on a full disk: every one keeps the older file and says why.
#include "tools/IdeasDocument.h"
#include "tools/SubmissionsDocument.h"
#include "tools/ToolDocumentCopies.h"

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
