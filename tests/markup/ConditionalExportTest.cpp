// The conditional HTML export: what the dialog shows, what it keeps and what it asks the export for.
#include "markup/MarkupFront.h"

#include "ExportWorkSupport.h"
#include "window/uMain.h"
#include "markup/uDLGConditionalExport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// What one call of an export hook was given; the bool argument is not kept. The mode starts at -1
// so that it cannot be taken for 0 or 1, the values the tests expect.
struct Call {
    std::string target;
    std::string tags;
    int mode = -1;
};

// Replaces both export hooks with recorders, so a test sees what the command asks for without a
// conversion being run. The hooks capture this, so the object has to stay where it was built.
struct Conditional : ExportWork {
    std::vector<Call> single, multiple;
    Conditional()
    {
        w.work().SetModified(false);
        w.markup().ConditionalSingleExport = [this](const std::string& f, bool, const std::string& t, int mode) {
            single.push_back({f, t, mode});
            // Writes a real file at the target and reports success just when that worked. QFile
            // does not create folders, so the target's folder must exist.
            QFile file(Q(f));
            return file.open(QIODevice::WriteOnly) && file.write("<html/>") > 0;
        };
        w.markup().ConditionalMultipleExport = [this](const std::string& f, bool, const std::string& t, int mode) {
            // Nothing is written here, so a folder that exists after a multiple export was made by
            // the command itself.
            multiple.push_back({f, t, mode});
            return true;
        };
    }
    // Runs the command; `step` looks at and fills the dialog, which closes with `result`.
    void run(int result, const std::function<void(TfrmDLGConditionalExport&)>& step, bool messageFollows = false)
    {
        // The answer is queued before the command is triggered, because the dialog is modal and
        // step has to run while it is open.
        answers.then([step, result](platform::ModalRequest& r) {
            auto* dlg = qobject_cast<TfrmDLGConditionalExport*>(r.dialog);
            EXPECT_NE(dlg, nullptr);
            // EXPECT_NE does not stop the lambda, so a dialog of another type must be kept from
            // step here.
            if (dlg)
                step(*dlg);
            return platform::ModalAnswer{result, QString()};
        });
        // Answers the message that comes after the dialog closes, in the order in which the two
        // appear.
        if (messageFollows)
            answers.then(1);
        trigger("actExportConditional");
    }
    std::string key(const char* name) { return doc().ReadString("Dialogs", name, "<none>"); }
};

QStringList items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

TEST(ConditionalExport, NewWorkShowsExportFolderAndNoTags)
{
    Conditional s;
    // Result 0 cancels, so the run can look at the starting values and also show that they are not
    // stored.
    s.run(0, [&](TfrmDLGConditionalExport& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Conditional Export for [Novel.quil]"));
        EXPECT_EQ(S(d.deDirectory->text()), AddBackslash(s.w.work().ProjectExportDir));
        EXPECT_EQ(d.cboExportType->currentIndex(), 0);
        EXPECT_EQ(d.nbFilename->currentIndex(), 0);
        EXPECT_EQ(d.cboType->currentIndex(), 0);
        EXPECT_EQ(d.lbTags->count(), 0);
        EXPECT_FALSE(d.btnOK->isEnabled()) << "nothing to export to yet";
    });
    EXPECT_EQ(s.key("ConditionalExport_Tags"), "<none>") << "cancel stores nothing";
    EXPECT_TRUE(s.single.empty());
}

TEST(ConditionalExport, StoredTagsAreCleanedAndOkStoresThemJoined)
{
    Conditional s;
    const std::string target = p(QStringLiteral("Exports/picked.html"));
    // Split at the commas this gives " night ", " ", "Storm" and "". Trimming and dropping the
    // blanks leaves night and Storm.
    s.doc().WriteString("Dialogs", "ConditionalExport_Tags", " night , ,Storm,");
    s.doc().WriteString("Dialogs", "ConditionalExport_Filename", target);
    s.doc().WriteInteger("Dialogs", "ConditionalExport_TagType", 1);
    s.run(1, [](TfrmDLGConditionalExport& d) {
        EXPECT_EQ(items(d.lbTags), (QStringList{QStringLiteral("night"), QStringLiteral("Storm")}));
        // A stored file name and tags are enough to enable OK before anything is typed.
        EXPECT_TRUE(d.btnOK->isEnabled());
        d.txtTag->setText(QStringLiteral(" storm "));
        d.btnAddTagClick(); // already there, letter case aside
        d.txtTag->setText(QStringLiteral("calm"));
        d.btnAddTagClick();
        EXPECT_EQ(d.txtTag->text(), QString());
    }, true);
    // Stored tags keep their letter case, while a typed tag is put in capitals: calm becomes CALM,
    // and " storm " adds nothing beside Storm.
    EXPECT_EQ(s.key("ConditionalExport_Tags"), "night,Storm,CALM");
    ASSERT_EQ(s.single.size(), 1u);
    EXPECT_EQ(s.single[0].target, target);
    EXPECT_EQ(s.single[0].tags, "night,Storm,CALM");
    // The tag type stored as 1 reaches the hook as its mode.
    EXPECT_EQ(s.single[0].mode, 1) << "all of the tags";
    EXPECT_TRUE(s.answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("Conditional Export Complete")));
}

TEST(ConditionalExport, TagRowsAreStripedWithTheTagPicture)
{
    Conditional s;
    s.doc().WriteString("Dialogs", "ConditionalExport_Tags", "NIGHT,STORM,CALM");
    s.run(0, [](TfrmDLGConditionalExport& d) {
        d.show();
        // Row 2 is even and would be grey, so selecting it shows that the highlight wins over the
        // stripe.
        d.lbTags->item(2)->setSelected(true);
        QCoreApplication::processEvents();
        // The viewport is grabbed, not the list, because visualItemRect gives viewport
        // coordinates.
        const QImage shot = d.lbTags->viewport()->grab().toImage();
        const auto middle = [&d](int row) { return d.lbTags->visualItemRect(d.lbTags->item(row)).center().y(); };
        const int x = d.lbTags->viewport()->width() - 4; // right of the text, inside the row
        EXPECT_EQ(shot.pixelColor(x, middle(0)), QColor(0x80, 0x80, 0x80)) << "even rows grey";
        EXPECT_EQ(shot.pixelColor(x, middle(1)), QApplication::palette().color(QPalette::Base)) << "odd rows in the window colour";
        EXPECT_EQ(shot.pixelColor(x, middle(2)), d.lbTags->palette().color(QPalette::Highlight));
        // The picture at the left edge: not the row's grey.
        const int top = d.lbTags->visualItemRect(d.lbTags->item(0)).top();
        // Searches a square of 16 by 16 pixels at the start of row 0, which is grey and not
        // selected. One pixel of another colour is enough and ends both loops.
        bool picture = false;
        for (int px = 0; px < 16 && !picture; ++px)
            for (int py = top; py < top + 16 && !picture; ++py)
                picture = shot.pixelColor(px, py) != QColor(0x80, 0x80, 0x80);
        EXPECT_TRUE(picture);
    });
}

TEST(ConditionalExport, FolderExportCreatesTheFolderAndKeepsTheEntries)
{
    Conditional s;
    // Neither the test nor the recording hook creates this nested folder.
    const QString folder = testenv::path(QStringLiteral("Exports/by/tag"));
    const QString single = testenv::writeFile(QStringLiteral("unused.html"), "an earlier single-file export");
    s.run(1, [&](TfrmDLGConditionalExport& d) {
        // The single-file name stays filled in while the type changes to folder, so the test can
        // show that this file is left alone.
        d.feFilename->setText(single);
        d.cboExportType->setCurrentIndex(1);
        EXPECT_EQ(d.lblFilename->text(), QStringLiteral("Directory : "));
        d.deDirectory->setText(folder);
        d.txtTag->setText(QStringLiteral("dawn"));
        d.btnAddTagClick();
    });
    ASSERT_EQ(s.multiple.size(), 1u);
    // The folder is typed without a closing slash; the hook and the stored entry both get it with
    // one.
    EXPECT_EQ(s.multiple[0].target, S(folder) + "/");
    EXPECT_EQ(s.multiple[0].mode, 0);
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(s.key("ConditionalExport_Directory"), S(folder) + "/");
    EXPECT_EQ(s.key("ConditionalExport_ExportType"), "1");
    EXPECT_EQ(testenv::readFile(single), QByteArray("an earlier single-file export")) << "not this export's file";

    // A second dialog reads back what the first one stored, the typed dawn in capitals included.
    s.run(0, [&](TfrmDLGConditionalExport& d) {
        EXPECT_EQ(d.deDirectory->text(), folder + QLatin1Char('/'));
        EXPECT_EQ(d.nbFilename->currentIndex(), 1);
        EXPECT_EQ(items(d.lbTags), QStringList{QStringLiteral("DAWN")});
    });
}

TEST(ConditionalExport, MissingSingleFileReportsFailure)
{
    Conditional s;
    // Takes the place of the recorder set by the constructor; it fails and leaves no file.
    s.w.markup().ConditionalSingleExport = [](const std::string&, bool, const std::string&, int) { return false; };
    s.run(
        1,
        [](TfrmDLGConditionalExport& d) {
            d.feFilename->setText(testenv::path(QStringLiteral("x.html")));
            // Goes straight into the list, past the text field and its capitals.
            d.lbTags->addItem(QStringLiteral("A"));
        },
        true);
    EXPECT_TRUE(s.answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("Conditional Export Failed!")));
}

TEST(ConditionalExport, CloudButtonAddsTheTickedTagsAsTheCloudWritesThem)
{
    Conditional s;
    {
        TBigIniFile& settings = s.w.prefs().SettingsIni();
        settings.WriteNumberedList("GlobalTagCloud", {"Storm", "night", "GHOST"});
        // The cloud's tags must be in the settings before the dialog asks for them, so a failed
        // write ends the test.
        ASSERT_TRUE(settings.UpdateFile());
    }
    s.doc().WriteString("Dialogs", "ConditionalExport_Tags", "NIGHT");
    s.run(0, [&s](TfrmDLGConditionalExport& d) {
        // The tag window opens from inside the first dialog's step, so its answer has to be queued
        // before the click.
        s.answers.then([](platform::ModalRequest& req) {
            EXPECT_EQ(req.caption, QStringLiteral("Quillaro :: Tags"));
            auto* list = req.dialog->findChild<QListWidget*>(QStringLiteral("lbTags"));
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(Qt::Checked);
            return platform::ModalAnswer{1, {}};
        });
        d.btnGlobalTags->click();
        // Comparing without letter case drops night beside NIGHT. Storm is not put in capitals,
        // unlike a tag typed into the field.
        EXPECT_EQ(items(d.lbTags), (QStringList{QStringLiteral("NIGHT"), QStringLiteral("Storm"), QStringLiteral("GHOST")}))
            << "night is listed already; the others keep the cloud's letter case";
    });
    EXPECT_TRUE(s.answers.allAnswered());
}

} // namespace
