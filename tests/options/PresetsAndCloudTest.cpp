// Editor themes, global macros and the global tag cloud kept in the settings file.
#include "OptionsTestSupport.h"

#include "window/uMainForm.h"
#include "chapters/ChaptersFront.h"
#include "options/GlobalTagCloud.h"
#include "options/MacroSets.h"
#include "options/OptionsPresets.h"
#include "options/OptionsWidgets.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// Written through the session's settings, as the program's other commands write them.
void writeSettings(TBigIniFile& ini, const std::function<void(TBigIniFile&)>& fill)
{
    fill(ini);
    // A failed ASSERT leaves this helper alone: the calling test is marked as failed but runs on.
    ASSERT_TRUE(ini.UpdateFile());
}

// Types `text` into the input box and confirms it.
ScriptedAnswerer::Step typed(const QString& text)
{
    return [text](platform::ModalRequest& req) {
        auto* edit = req.dialog ? req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput")) : nullptr;
        EXPECT_NE(edit, nullptr);
        if (edit)
            edit->setText(text);
        return platform::ModalAnswer{1, {}};
    };
}

} // namespace

TEST(GlobalTagCloud, GathersUpperCasedTagsOnceInOrderOfFirstUse)
{
    struct Case {
        const char* what;
        TStrings cloud;
        std::vector<std::string> chapters;
        std::string project;
        TStrings expected;
    };
    // In the second case "a,,b" gives A, an empty piece and B. "c,," gives C and an empty piece
    // that is already there, and its last comma starts no further piece. An empty entry stays
    // between others, as here, but is taken off the ends, as in the last case.
    const Case cases[] = {
        {"chapter and project share a tag", {}, {"horror, Night"}, "night", {"HORROR", "NIGHT"}},
        {"empty piece between commas counts once", {}, {"a,,b", "c,,"}, "", {"A", "", "B", "C"}},
        {"trailing comma adds nothing", {}, {"a,b,"}, "", {"A", "B"}},
        {"stored entries stay first and are upper-cased", {"zeta", "Alpha"}, {"alpha, beta"}, "Gamma",
         {"ZETA", "ALPHA", "BETA", "GAMMA"}},
        {"blank ends removed", {""}, {""}, " ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GatherTagCloud(c.cloud, c.chapters, c.project), c.expected) << c.what;
}

// The cloud grows in a fixed order: the stored entry, the chapters in their order, then the work's
// own tags. "Night, mystery" belongs to the work and adds nothing, because {G1} and {G2} have
// brought both tags by then.
TEST(GlobalTagCloud, BuiltFromTheOpenWorkIntoSettingsAndTextCopy)
{
    OptionsStudio s;
    s.w.prefs().Settings.GatherTags = true;
    s.w.work().ProjectIni = std::make_unique<TBigIniFile>(tp(QStringLiteral("Works/tags.qpf")));
    s.w.work().ProjectIni->WriteString("Properties", "Tags", "Night, mystery");
    s.w.work().ProjectIni->WriteString("{G1}", "Tags", "horror, Night");
    s.w.work().ProjectIni->WriteString("{G2}", "Tags", "mystery,ghost");
    // The list is emptied first so that the two rows inserted below are the whole of it. The
    // expected cloud relies on {G1} standing before {G2}.
    s.w.work().SetList(TRecordList::Chapters, {});
    for (const char* guid : {"{G1}", "{G2}"}) {
        TChapterLine line;
        line.Title = "Chapter";
        s.w.chapters().InsertChapter(-1, guid, line);
    }
    writeSettings(s.settings(), [](TBigIniFile& ini) { ini.WriteNumberedList("GlobalTagCloud", {"old"}); });

    BuildGlobalTagCloud(s.w.prefs(), s.w.work(), s.w.chapters().chapterRows());

    TStrings cloud;
    // Read through a new object on the path, so the cloud must have reached the file without a
    // separate save by the test.
    TBigIniFile(s.settingsFile()).ReadNumberedList("GlobalTagCloud", cloud);
    const TStrings expected{"OLD", "HORROR", "NIGHT", "MYSTERY", "GHOST"};
    EXPECT_EQ(cloud, expected);
    // The text copy lies beside the settings file under the same base name. The complete base name
    // drops the last ending alone: "a.b.cfg" would give "a.b.tagCloud".
    const QFileInfo info(Q(s.settingsFile()));
    EXPECT_EQ(testenv::readFile(info.path() + "/" + info.completeBaseName() + ".tagCloud"),
              QStringLiteral("OLD\nHORROR\nNIGHT\nMYSTERY\nGHOST\n"));

    // Switched off, a gathering leaves the cloud alone.
    s.w.prefs().Settings.GatherTags = false;
    // With gathering on, this would put "NEW" into the cloud, so an unchanged list shows that the
    // switch was obeyed.
    s.w.work().ProjectIni->WriteString("Properties", "Tags", "new");
    BuildGlobalTagCloud(s.w.prefs(), s.w.work(), s.w.chapters().chapterRows());
    // Emptied so that the second comparison cannot be met by the entries of the first reading.
    cloud.clear();
    TBigIniFile(s.settingsFile()).ReadNumberedList("GlobalTagCloud", cloud);
    EXPECT_EQ(cloud, expected);
}

TEST(GlobalTagCloud, TheCloudPageSwitchesGatheringUnderItsOwnCaption)
{
    OptionsStudio s;
    s.w.prefs().Settings.GatherTags = true;
    s.runSettings([](TfrmDLGOptions& d) {
        auto* gather = control<QCheckBox>(d, "chkGatherTags");
        // The blank after the question mark is part of the caption.
        EXPECT_EQ(S(gather->text()), "Gather Tags On Load/Save for global tag cloud ? ");
        EXPECT_TRUE(d.nbOptions->widget(pgGlobalTagCloud)->isAncestorOf(gather)) << "on the Global Tag Cloud page";
        EXPECT_TRUE(gather->isChecked());
        gather->setChecked(false);
        return 1;
    });
    EXPECT_FALSE(s.w.prefs().Settings.GatherTags);
}

// The same edits are made twice, first cancelled and then confirmed. The second run finds three
// rows again because the first one wrote nothing.
TEST(MacroSets, EditedGlobalMacrosWrittenBackOnOkOnly)
{
    OptionsStudio s;
    writeSettings(s.settings(), [](TBigIniFile& ini) {
        WriteMacroSet(ini, {{"hero", "Anna"}, {"#X#", "ex"}, {"gone", "old"}});
    });
    const auto edit = [](TfrmDLGOptions& d) {
        auto* rows = control<QTreeWidget>(d, "lvTags");
        EXPECT_EQ(rows->topLevelItemCount(), 3);
        // Searches the name column for the full text and takes the first hit, so the name must be
        // in the list.
        const auto named = [rows](const char* name) { return rows->findItems(QLatin1String(name), Qt::MatchExactly)[0]; };
        // Deleting a tree item also takes it out of its tree.
        delete named("gone");
        named("hero")->setText(1, "Ann\r\na Lee"); // a value is stored as one line
        // Giving the tree as parent adds the row at once. The name is left empty on purpose, and
        // the macro must still be stored.
        new QTreeWidgetItem(rows, QStringList{QString(), QStringLiteral("empty name")});
    };
    s.runSettings([&](TfrmDLGOptions& d) { edit(d); return 0; });
    EXPECT_EQ(ReadMacroSet(TBigIniFile(s.settingsFile())).size(), 3u) << "Cancel writes nothing";

    s.runSettings([&](TfrmDLGOptions& d) { edit(d); return 1; });
    const TBigIniFile ini = s.onDisk();
    const std::vector<TMacro> set = ReadMacroSet(ini);
    // The entries are indexed below, so a wrong size has to stop the test. Three rows less "gone"
    // plus the new one make three; sorted, the empty name comes before "#X#", and that before
    // "hero".
    ASSERT_EQ(set.size(), 3u);
    // Written in the list's order, sorted by name.
    EXPECT_EQ(set[0].Name, "");
    EXPECT_EQ(set[1].Name, "#X#");
    EXPECT_EQ(set[2].Name, "hero");
    // The line break inside the value is removed and nothing put in its place: "Ann", break, "a
    // Lee" becomes "Anna Lee".
    EXPECT_EQ(set[2].Value, "Anna Lee");
    // The section is the prefix plus the name, so an empty name leaves the bare prefix.
    EXPECT_EQ(ini.ReadString("var_", "Value", ""), "empty name");
    // A removed macro's section stays, unlisted.
    EXPECT_EQ(ini.ReadString("var_gone", "Value", ""), "old");
}

// Choosing a theme does two things in order: the controls are stored into the theme being left,
// then filled from the new one. The page remembers which theme the controls belong to, so the
// handler has to run after each change of the combo box.
TEST(EditorThemes, LeavingAThemeStoresItsControlsAndLoadsTheOther)
{
    OptionsStudio s;
    writeSettings(s.settings(), [](TBigIniFile& ini) {
        ini.WriteNumberedList("EditorThemes", {"Day", "Night"});
        ini.WriteString("EditorTheme_Night", "FontName", "Courier");
        ini.WriteString("EditorTheme_Night", "BackColor", "clBlack");
        ini.WriteString("EditorTheme_Night", "ForeColor", "clWhite");
        ini.WriteInteger("EditorTheme_Night", "ZoomLevel", 7);
        ini.WriteBool("EditorTheme_Night", "WordWrap", false);
    });
    s.runSettings([&](TfrmDLGOptions& d) {
        auto* page = d.findChild<TThemePage*>();
        // The lambda has to return an int, and an ASSERT would need a void function, so the null
        // case is checked by hand.
        EXPECT_NE(page, nullptr);
        if (!page)
            return 0;
        auto* combo = control<QComboBox>(d, "cboEditorTheme");
        // Changing the index in code does not count as a click, so the handler is called after it
        // by hand.
        combo->setCurrentIndex(0);
        page->cboEditorThemeClick(); // "Day": nothing stored, the defaults
        EXPECT_EQ(control<QSpinBox>(d, "seEditor_FontSize")->value(), 12);
        EXPECT_EQ(control<QComboBox>(d, "cboEditor_Font")->currentText(), QStringLiteral("Times New Roman"));
        // This value belongs to "Day" and is not saved explicitly; it must turn up in that theme's
        // section.
        control<QSpinBox>(d, "seEditor_FontSize")->setValue(17);

        combo->setCurrentIndex(1);
        page->cboEditorThemeClick(); // "Day" saved without a save button, "Night" loaded
        EXPECT_EQ(control<QComboBox>(d, "cboEditor_Font")->currentText(), QStringLiteral("Courier"));
        EXPECT_EQ(optionsui::buttonColor(control<QPushButton>(d, "btnEditor_ColorBG")), QColor(Qt::black));
        EXPECT_FALSE(control<QCheckBox>(d, "chkEditor_WordWrap")->isChecked());
        EXPECT_EQ(control<QComboBox>(d, "cboDefaultZoom")->currentIndex(), 1) << "unknown zoom shows 100%";
        control<QSpinBox>(d, "seEditor_FontSize")->setValue(9);
        return 1; // OK saves the selected theme too
    });
    const TBigIniFile ini = s.onDisk();
    EXPECT_EQ(ini.ReadInteger("EditorTheme_Day", "FontSize", 0), 17);
    // "Day" had no section before. Leaving it wrote the defaults its controls were showing, not
    // just the edited size.
    EXPECT_EQ(ini.ReadString("EditorTheme_Day", "BackColor", ""), "clWhite");
    EXPECT_EQ(ini.ReadInteger("EditorTheme_Night", "FontSize", 0), 9);
    // Loaded from the file and written back by OK unedited; only the size was changed to 9.
    EXPECT_EQ(ini.ReadString("EditorTheme_Night", "FontName", ""), "Courier");
    EXPECT_EQ(ini.ReadString("EditorTheme_Night", "ForeColor", ""), "clWhite");
    EXPECT_FALSE(ini.ReadBool("EditorTheme_Night", "WordWrap", true));
    TStrings names;
    ini.ReadNumberedList("EditorThemes", names);
    EXPECT_EQ(names, (TStrings{"Day", "Night"}));
}

// Without a selected theme the editor controls belong to none. OK must then not store the 8 into
// "Day", although it is the single theme in the list.
TEST(EditorThemes, OkWithoutChoosingAThemeLeavesEveryThemeAsStored)
{
    OptionsStudio s;
    writeSettings(s.settings(), [](TBigIniFile& ini) {
        ini.WriteNumberedList("EditorThemes", {"Day"});
        ini.WriteInteger("EditorTheme_Day", "FontSize", 31);
    });
    s.runSettings([](TfrmDLGOptions& d) {
        EXPECT_EQ(control<QComboBox>(d, "cboEditorTheme")->currentIndex(), -1);
        control<QSpinBox>(d, "seEditor_FontSize")->setValue(8);
        return 1;
    });
    EXPECT_EQ(TBigIniFile(s.settingsFile()).ReadInteger("EditorTheme_Day", "FontSize", 0), 31);
}

TEST(EditorThemes, AddExistingNameInOtherCaseSelectsItAndSaveNeedsASelection)
{
    OptionsStudio s;
    writeSettings(s.settings(), [](TBigIniFile& ini) {
        ini.WriteNumberedList("EditorThemes", {"Night"});
        ini.WriteInteger("EditorTheme_Night", "FontSize", 20);
    });
    s.runSettings([&](TfrmDLGOptions& d) {
        auto* page = d.findChild<TThemePage*>();
        EXPECT_NE(page, nullptr);
        if (!page)
            return 0;
        ScriptedAnswerer answers;
        answers.then(typed(QStringLiteral("NIGHT")));
        // An unsaved value. Adding a name that exists selects that theme and loads its stored 20
        // over this 30.
        control<QSpinBox>(d, "seEditor_FontSize")->setValue(30);
        page->addTheme();
        EXPECT_EQ(control<QComboBox>(d, "cboEditorTheme")->count(), 1);
        EXPECT_EQ(page->CurrentThemeIndex, 0);
        EXPECT_EQ(control<QSpinBox>(d, "seEditor_FontSize")->value(), 20);

        answers.then(typed(QStringLiteral("Paper")));
        // "Paper" is new, so it takes over the controls as they stand, which is the 20 just loaded
        // from "Night".
        page->addTheme();
        EXPECT_EQ(control<QComboBox>(d, "cboEditorTheme")->currentText(), QStringLiteral("Paper"));

        // With nothing selected there is no theme to save into, so saving shows a message; the 1
        // queued below closes it.
        control<QComboBox>(d, "cboEditorTheme")->setCurrentIndex(-1);
        answers.then(1);
        page->saveTheme();
        EXPECT_TRUE(answers.allAnswered());
        EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("Nothing Selected")));
        return 0;
    });
    const TBigIniFile ini = s.onDisk();
    EXPECT_EQ(ini.ReadInteger("EditorTheme_Night", "FontSize", 0), 20);
    // The theme's section is written as soon as it is added, but the list of names waits for OK.
    // After Cancel the section is therefore in the file without an entry in the list.
    EXPECT_EQ(ini.ReadInteger("EditorTheme_Paper", "FontSize", 0), 20) << "a new theme takes the controls' values";
    TStrings names;
    ini.ReadNumberedList("EditorThemes", names);
    EXPECT_EQ(names, (TStrings{"Night"})) << "after Cancel the list is not written";
}

TEST(ChapterStyles, RoundTripThroughTheSettingsFile)
{
    TBigIniFile file(tp(QStringLiteral("styles.ini")));
    // A style without a section is read as defaults; -1 stands for no marker.
    const TChapterStyle missing = ReadChapterStyle(file, "none");
    EXPECT_EQ(missing.BackColor, "clSilver");
    EXPECT_EQ(missing.Flag, -1);
    // The fields are given by position: text colour, background, font name, marker. Swapping the
    // first two would still compile.
    ASSERT_TRUE(WriteChapterStyle(file, "Draft", {"clRed", "clYellow", "Arial", 12}));
    const TChapterStyle back = ReadChapterStyle(TBigIniFile(file.FileName()), "DRAFT"); // section names ignore case
    EXPECT_EQ(back.ForeColor, "clRed");
    EXPECT_EQ(back.BackColor, "clYellow");
    EXPECT_EQ(back.FontName, "Arial");
    EXPECT_EQ(back.Flag, 12);
    ASSERT_TRUE(WriteChapterStyle(file, "Odd", {"clRed", "clYellow", "Arial", 99}));
    EXPECT_EQ(ReadChapterStyle(file, "Odd").Flag, -1) << "an out-of-range marker means none";
}

// Walks from "Draft" to "Done", deletes "Done" and goes on to "Keep". The danger is a late save:
// after the deletion the controls still hold the values of a style that is gone.
TEST(ChapterStyles, PageStoresTheLeftStyleAndDeletingSavesNothingIntoTheNext)
{
    OptionsStudio s;
    writeSettings(s.settings(), [](TBigIniFile& ini) {
        ini.WriteNumberedList("ChapterStyles", {"Draft", "Done", "Keep"});
        ini.WriteString("ChapterStyle_Draft", "ForeColor", "clRed");
        ini.WriteInteger("ChapterStyle_Draft", "Flag", 12);
        ini.WriteString("ChapterStyle_Done", "FontName", "Arial");
        ini.WriteString("ChapterStyle_Keep", "BackColor", "clYellow");
        ini.WriteInteger("ChapterStyle_Keep", "Flag", 3);
    });
    s.runSettings([&](TfrmDLGOptions& d) {
        auto* page = d.findChild<TStylePage*>();
        EXPECT_NE(page, nullptr);
        if (!page)
            return 0;
        auto* combo = control<QComboBox>(d, "cboChapterStyles");
        auto* flags = control<QListWidget>(d, "lvStyleFlag");
        combo->setCurrentIndex(0);
        page->cboChapterStylesClick();
        EXPECT_EQ(flags->currentRow(), 12);
        EXPECT_EQ(optionsui::buttonColor(control<QPushButton>(d, "btnStyle_FG")), QColor(Qt::red));
        flags->setCurrentRow(42); // "Nil"
        combo->setCurrentIndex(1);
        page->cboChapterStylesClick(); // "Draft" stored with no marker, "Done" shows the defaults
        // "Done" has no marker stored, is read as -1 and shown on row 42, the same row that was
        // just stored as -1 for "Draft".
        EXPECT_EQ(flags->currentRow(), 42);
        // Green is in none of the stored styles. If deleting did not forget the style being
        // edited, the next change of style would write this colour somewhere.
        optionsui::setButtonColor(control<QPushButton>(d, "btnStyle_BG"), Qt::green);

        ScriptedAnswerer answers;
        answers.then(6);
        page->btnStyleDeleteClick(); // "Done" erased; its controls' values go nowhere
        // -1 means that the controls belong to no style, so the step to "Keep" has nothing to
        // store first.
        EXPECT_EQ(page->CurrentStyleIndex, -1);
        // Looked up by name, because the deletion has moved the entries after "Done".
        combo->setCurrentIndex(combo->findText(QStringLiteral("Keep")));
        page->cboChapterStylesClick();
        EXPECT_EQ(flags->currentRow(), 3);
        return 0;
    });
    const TBigIniFile ini = s.onDisk();
    // Stored although the dialog was cancelled: a style is written when it is left and does not
    // wait for OK. The default 0 shows that the -1 was really read.
    EXPECT_EQ(ini.ReadInteger("ChapterStyle_Draft", "Flag", 0), -1);
    EXPECT_EQ(ini.ReadString("ChapterStyle_Draft", "ForeColor", ""), "clRed");
    // The default comes back, so the key is gone from the file.
    EXPECT_EQ(ini.ReadString("ChapterStyle_Done", "FontName", "erased"), "erased");
    EXPECT_EQ(ini.ReadString("ChapterStyle_Keep", "BackColor", ""), "clYellow");
    EXPECT_EQ(ini.ReadInteger("ChapterStyle_Keep", "Flag", 0), 3);
}

TEST(ChapterStyles, MarkersShowAsPicturesAndTheHiddenFontHasNoLabel)
{
    TBigIniFile dSettings(tp(QStringLiteral("Quillaro.cfg")));
    TfrmDLGOptions d(dSettings, tp(QStringLiteral("BlackBox/")));
    TStylePage page(d, dSettings);
    auto* flags = d.ctl<QListWidget>("lvStyleFlag");
    // Rows 0 to 42 are indexed below, so a shorter list has to stop the test here.
    ASSERT_EQ(flags->count(), 43);
    for (int i = 1; i <= 41; ++i)
        EXPECT_FALSE(flags->item(i)->icon().isNull()) << flags->item(i)->text().toStdString();
    EXPECT_TRUE(flags->item(42)->icon().isNull()) << "Nil draws no marker";
    auto* font = d.ctl<QWidget>("pnlStyleFont");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->isHidden());
    EXPECT_FALSE(font->isEnabled());
    // The font box still exists inside the hidden panel, so code that looks it up by name goes on
    // working.
    EXPECT_TRUE(font->isAncestorOf(d.ctl<QComboBox>("cboStyleFont")));
}

// Draws one entry into a picture and measures how far its text reaches. The entry is the one whose
// width differs most between its own face and the list's, so that the two can be told apart by a
// few pixels.
TEST(EditorThemes, FontDropDownShowsEachFontInItsOwnFace)
{
    OptionsStudio s;
    s.runSettings([](TfrmDLGOptions& d) {
        auto* box = control<QComboBox>(d, "cboEditor_Font");
        QAbstractItemView* list = box->view();
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.font = list->font();
        option.fontMetrics = QFontMetrics(option.font);
        option.rect = QRect(0, 0, 400, 16);
        // The installed font whose name is widest apart in its own face and in the list's.
        const auto inFace = [&](int i) {
            QFont face = option.font;
            face.setFamily(box->itemText(i));
            return QFontMetrics(face).horizontalAdvance(box->itemText(i));
        };
        const auto inListFace = [&](int i) { return option.fontMetrics.horizontalAdvance(box->itemText(i)); };
        int entry = 0;
        for (int i = 1; i < box->count(); ++i)
            if (std::abs(inFace(i) - inListFace(i)) > std::abs(inFace(entry) - inListFace(entry)))
                entry = i;
        // The gap must be well above the 3 pixels allowed below. With widths of 120 in its own
        // face and 100 in the list's, ink ending at 119 passes and ink ending at 99 fails; with a
        // gap of 2 both would pass.
        if (std::abs(inFace(entry) - inListFace(entry)) <= 8) {
            ADD_FAILURE() << "no installed font differs enough from the list's to tell";
            return 0;
        }
        // An entry is drawn in the face it names, 16 pixels high.
        const QModelIndex index = box->model()->index(entry, 0);
        EXPECT_EQ(list->itemDelegate()->sizeHint(option, index).height(), 16);
        QImage image(option.rect.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The painter lives in a block of its own, so it has finished with the picture before
            // the pixels are read.
            QPainter p(&image);
            list->itemDelegate()->paint(&p, option, index);
        }
        // The text's ink ends where the entry's own face ends it, not where the list's face would.
        const QColor back = image.pixelColor(option.rect.width() - 1, 8);
        // The background colour was sampled at the right edge, beyond the text, and not assumed to
        // be white, since the delegate may fill the row. The columns are scanned from left to
        // right, so the last one that differs is the end of the ink.
        int inkEnd = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) != back)
                    inkEnd = x;
        EXPECT_LE(std::abs(inkEnd - inFace(entry)), 3)
            << S(box->itemText(entry)) << ": " << inkEnd << " against " << inFace(entry) << " (list face "
            << inListFace(entry) << ")";

        // The field takes the chosen face, and the inherited one for a name that is no entry.
        box->setCurrentIndex(entry);
        EXPECT_EQ(box->font().family(), box->itemText(entry));
        box->setEditText(QStringLiteral("No Such Font"));
        // A name that is no entry must not leave the face of the earlier choice in the field: it
        // goes back to the dialog's own font.
        EXPECT_EQ(box->font().family(), d.font().family());
        return 0;
    });
}
