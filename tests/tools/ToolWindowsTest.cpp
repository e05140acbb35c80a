/*
 * Checks how the tool windows are reached and which document each one gets, either from a file on
 * the command line or from the Tools commands. The windows are modal, so a scripted step has to be
 * queued before the call that opens one; the step notes the window and its document and then
 * answers. The last test covers the name proposed for a copy of a tool document.
 */
#include "tools/ToolWindows.h"

#include "core/uBigIni.h"
#include "projects/ProjectsTestSupport.h"
#include "tools/uIdeasManager.h"
#include "tools/uRegTool.h"
#include "tools/ToolDocumentCopies.h"
#include <QFileInfo>

#include <QCoreApplication>

namespace {

// Records which window was shown on which document.
struct Shown {
    QString window;
    std::string document;
};

// The returned step keeps a reference to shown, which must therefore outlive the modal call. A
// dialog of neither type leaves the document empty, so the comparison in the test fails.
ScriptedAnswerer::Step record(Shown& shown)
{
    return [&shown](platform::ModalRequest& req) {
        shown.window = req.dialog->objectName();
        if (auto* ideas = qobject_cast<TfrmIdeasManager*>(req.dialog))
            shown.document = ideas->DocumentFileName;
        if (auto* reg = qobject_cast<TfrmRegistry*>(req.dialog))
            shown.document = reg->DocumentFileName;
        return platform::ModalAnswer{0, {}};
    };
}

TEST(ToolWindows, DocumentsOnTheCommandLineOpenTheirWindowAndEndTheProgram)
{
    struct Case { const char* file; const char* window; };
    // The upper-case extension checks that letter case does not matter when the window is chosen.
    for (const Case& c : {Case{"Mine.QLIDOC", "frmIdeasManager"}, Case{"Works.qlrDOC", "frmRegistry"}}) {
        Studio s;
        const std::string file = p(QLatin1String(c.file));
        // Must be set before show(), which is where the file is opened.
        s.w.CommandLineOverride = file;
        Shown shown;
        ScriptedAnswerer answers;
        answers.then(record(shown));
        s.w.show(); // the first showing opens the file
        EXPECT_EQ(shown.window, QLatin1String(c.window));
        EXPECT_EQ(shown.document, file);
        EXPECT_TRUE(QFileInfo::exists(Q(file))) << "a missing document is created";
        // Pending events are run first, so a close that was queued has taken effect before
        // visibility is checked.
        QCoreApplication::processEvents();
        EXPECT_FALSE(s.w.isVisible()) << "the main window closes with the tool window";
    }
}

TEST(ToolWindows, ToolsCommandsOpenTheDocumentsInUse)
{
    Studio s;
    s.w.prefs().Settings.IdeasFile = p(QStringLiteral("Chosen.qliDOC"));
    s.w.prefs().Settings.RegistryFile = p(QStringLiteral("Chosen.qlrDOC"));
    Shown ideas, registry;
    ScriptedAnswerer answers;
    // Steps are used up in the order they were queued, so the ideas command has to be triggered
    // before the registry one.
    answers.then(record(ideas)).then(record(registry));
    s.w.action(QStringLiteral("actToolsIdeaManager"))->trigger();
    s.w.action(QStringLiteral("actToolsWorkRegistry"))->trigger();
    EXPECT_EQ(ideas.document, s.w.prefs().Settings.IdeasFile);
    EXPECT_EQ(registry.document, s.w.prefs().Settings.RegistryFile);
}

} // namespace

TEST(ToolDocumentCopies, ACopyIsProposedUnderANameNothingElseUses)
{
    const QString docs = testenv::path(QStringLiteral("Docs/"));
    const std::string ideas = S(testenv::path(QStringLiteral("Settings/Quillaro.qliDOC")));
    // Folder and name come from different places: the copy goes into Docs, while its base name and
    // extension are those of the document in Settings.
    EXPECT_EQ(ProposedCopyPath(S(docs), ideas), S(docs + QStringLiteral("Quillaro - Copy.qliDOC")));
    EXPECT_TRUE(QFileInfo(docs).isDir()) << "the documents folder is made";
    testenv::writeFile(QStringLiteral("Docs/Quillaro - Copy.qliDOC"), "earlier copy");
    testenv::writeFile(QStringLiteral("Docs/Quillaro - Copy 2.qliDOC"), "another");
    // Numbering starts at 2 after the plain name, so with Copy and Copy 2 both taken the next free
    // name is Copy 3.
    EXPECT_EQ(ProposedCopyPath(S(docs), ideas), S(docs + QStringLiteral("Quillaro - Copy 3.qliDOC")));
}
