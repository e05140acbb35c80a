// The batch exporter: each listed work is loaded and exported with the same settings.
#include "markup/MarkupFront.h"

#include "ExportWorkSupport.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "markup/uDLGCustomExport.h"

#include <QLabel>
#include <QTimer>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// Types a name into the one-line input box.
ScriptedAnswerer::Step typed(const char* name)
{
    return [name](platform::ModalRequest& r) {
        if (auto* edit = r.dialog ? r.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput")) : nullptr)
            edit->setText(QLatin1String(name));
        return platform::ModalAnswer{1, QString()};
    };
}

struct Batch : ExportWork {
    std::string first, second;
    Batch()
    {
        projects().actFileSaveExecute();
        first = w.work().ProjectFileName;
        answers.then(6).then(1, testenv::path(QStringLiteral("Works/Second.quil")));
        w.projects().actFileNewExecute();
        second = w.work().ProjectFileName;
        projects().actFileSaveExecute();
    }
    // Opens the batch exporter; `step` works in it before it closes.
    void run(const std::function<void(TfrmDLGCustomExport&)>& step)
    {
        answers.then([step](platform::ModalRequest& r) {
            auto* dlg = qobject_cast<TfrmDLGCustomExport*>(r.dialog);
            EXPECT_NE(dlg, nullptr);
            if (dlg)
                step(*dlg);
            return platform::ModalAnswer{0, QString()};
        });
        trigger("actExportCustomTool");
    }
};

TEST(BatchExport, ExportsEveryListedWorkAndLeavesAnUnnamedWork)
{
    Batch s;
    const QString out = testenv::path(QStringLiteral("Batch"));
    QDir().mkpath(out);
    s.run([&](TfrmDLGCustomExport& d) {
        d.cboType->setCurrentIndex(4);
        d.deOutput->setText(out);
        d.lbProjects->addItem(Q(s.first));
        d.lbProjects->addItem(Q(s.second));
        s.answers.then(6);
        d.btnGoClick();
    });
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/Novel.ctd")));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/Second.ctd")));
    EXPECT_TRUE(s.w.work().ProjectFileName.empty()) << "a later Save asks for a new name";
    EXPECT_FALSE(s.w.work().IsModified());
    EXPECT_FALSE(s.w.QuietLoad);
    EXPECT_TRUE(s.w.tmrAutoSave->isActive());
    EXPECT_TRUE(s.answers.allAnswered());
}

// The batch exporter empties the main window: its title bar and the caption of the chapter list
// name what the window shows, not the work it held, while the exporter is open and after it.
TEST(BatchExport, TheTitleAndCaptionNameWhatTheWindowShows)
{
    Batch s;
    s.w.tmrUpdateTitleTimer();
    ASSERT_TRUE(s.w.windowTitle().contains(QStringLiteral("Second.quil"))) << S(s.w.windowTitle());
    ASSERT_TRUE(s.w.ui.stProject->text().contains(QStringLiteral("Second.quil")));
    const auto namesNoWork = [&s](const char* when) {
        EXPECT_EQ(s.w.windowTitle(), QStringLiteral("Quillaro :: Click New/Open for file")) << when;
        EXPECT_EQ(s.w.ui.stProject->text(), QStringLiteral("Project Contents")) << when;
        EXPECT_EQ(s.w.mainStatus().panelText(TMainStatus::PanelFile),
                  QStringLiteral("No current file, please create or open one!"))
            << when;
    };
    s.run([&](TfrmDLGCustomExport&) {
        EXPECT_EQ(s.w.work().ProjectIni, nullptr) << "the window is empty";
        namesNoWork("while the exporter is open");
    });
    namesNoWork("after an exporter that exported nothing");

    // After a run, the last work loaded stays shown without its file: no file is named.
    const QString out = testenv::path(QStringLiteral("Batch"));
    QDir().mkpath(out);
    s.run([&](TfrmDLGCustomExport& d) {
        d.cboType->setCurrentIndex(4);
        d.deOutput->setText(out);
        d.lbProjects->addItem(Q(s.first));
        s.answers.then(6);
        d.btnGoClick();
    });
    EXPECT_NE(s.w.work().ProjectIni, nullptr);
    EXPECT_EQ(s.w.windowTitle(), QStringLiteral("Quillaro :: "));
    EXPECT_EQ(s.w.ui.stProject->text(), QStringLiteral("Project: No File"));
    EXPECT_TRUE(s.answers.allAnswered());
}

TEST(BatchExport, FolderChooserAndTagEditorFillTheirFields)
{
    Batch s;
    const QString out = testenv::path(QStringLiteral("Chosen"));
    s.run([&](TfrmDLGCustomExport& d) {
        d.deOutput->setText(QStringLiteral("/start/here"));
        s.answers.then(0, QString()).then(1, out);
        d.deOutputButton->click();
        EXPECT_EQ(d.deOutput->text(), QStringLiteral("/start/here")) << "cancelled";
        d.deOutputButton->click();
        EXPECT_EQ(d.deOutput->text(), out);

        d.txtTags->setText(QStringLiteral("NIGHT"));
        QStringList shown;
        s.answers.then(tagEditor(shown, {QStringLiteral("NIGHT"), QStringLiteral("Dawn")}, 1));
        d.btnTagEditor->click();
        EXPECT_EQ(shown, QStringList{QStringLiteral("NIGHT")});
        EXPECT_EQ(d.txtTags->text(), QStringLiteral("NIGHT,DAWN"));
    });
    const auto& asked = s.answers.asked();
    const auto folder = std::find_if(asked.begin(), asked.end(), [](const ScriptedAnswerer::Asked& a) {
        return a.kind == platform::ModalKind::SelectFolder;
    });
    ASSERT_NE(folder, asked.end());
    EXPECT_EQ(folder->caption, QStringLiteral("Select Destination Directory"));
    EXPECT_EQ(folder->value, QStringLiteral("/start/here")) << "it opens on the folder in the field";
    EXPECT_TRUE(s.answers.allAnswered());
}

TEST(BatchExport, CustomTypeWithMissingTagFileIsRefusedBeforeAnyWorkIsLoaded)
{
    Batch s;
    const QString out = testenv::path(QStringLiteral("Batch"));
    const QString missing = testenv::path(QStringLiteral("none.qlctf"));
    s.run([&](TfrmDLGCustomExport& d) {
        d.cboType->setCurrentIndex(9);
        d.deOutput->setText(out);
        d.lbProjects->addItem(Q(s.first));
        s.answers.then(1); // the required-fields warning
        d.btnGoClick();
        d.feCTFFile->setText(missing);
        s.answers.then(1); // the missing tag file
        d.btnGoClick();
        EXPECT_TRUE(s.w.work().ProjectFileName.empty()) << "no work was loaded";
    });
    EXPECT_TRUE(s.answers.allAnswered());
    const QStringList asked = s.answers.texts();
    EXPECT_TRUE(asked.join(QLatin1Char('|')).contains(QStringLiteral("Some required fields are missing")));
    EXPECT_EQ(asked.back(), QStringLiteral("The custom tag file cannot be found:\n") + missing) << "named, and asked no further";
    EXPECT_FALSE(asked.join(QLatin1Char('|')).contains(QStringLiteral("Okay to go")));
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}

TEST(BatchExport, SavedExportsSwitchStoreDeleteAndRemember)
{
    Batch s;
    s.run([&](TfrmDLGCustomExport& d) {
        s.answers.then(typed("Weekly"));
        d.ToolButton1Click();
        d.deOutput->setText(QStringLiteral("/out/weekly"));
        d.lbProjects->addItem(QStringLiteral("/a.quil"));
        s.answers.then(typed("Weekly"));
        d.ToolButton1Click(); // already listed: refused
        EXPECT_EQ(d.cboExports->count(), 1);
        s.answers.then(typed("Archive"));
        d.ToolButton1Click(); // switches without storing the first
        EXPECT_EQ(d.deOutput->text(), QString());
        d.cboExports->setCurrentIndex(d.cboExports->findText(QStringLiteral("Weekly")));
        d.cboExportsClick();
        EXPECT_EQ(d.deOutput->text(), QString()) << "changes before a switch away were dropped";
        d.deOutput->setText(QStringLiteral("/out/weekly"));
        d.ToolButton5Click();
        d.cboExports->setCurrentIndex(d.cboExports->findText(QStringLiteral("Archive")));
        d.ToolButton8Click();
        d.cboExports->setCurrentIndex(d.cboExports->findText(QStringLiteral("Weekly")));
    });
    TBigIniFile settings(s.w.prefs().Paths.SettingsFileName);
    TStrings names;
    settings.ReadNumberedList("CustomExports", names);
    EXPECT_EQ(names, TStrings{"Weekly"});
    EXPECT_EQ(settings.ReadString("Export_Weekly", "OutputDir", ""), "/out/weekly");
    EXPECT_EQ(settings.ReadString("Export_Archive", "OutputDir", "<gone>"), "<gone>");

    s.run([](TfrmDLGCustomExport& d) {
        EXPECT_EQ(d.cboExports->currentText(), QStringLiteral("Weekly"));
        EXPECT_EQ(d.deOutput->text(), QStringLiteral("/out/weekly"));
    });
}

} // namespace
