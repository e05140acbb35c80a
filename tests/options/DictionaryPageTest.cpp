// The dictionary page: the user's words added, edited, deleted, imported, exported, sorted and
// drawn in alternating rows.
#include "OptionsTestSupport.h"

#include "options/OptionsDictionaryPage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QStackedWidget>
#include <QListWidget>
#include <QToolButton>

namespace {

// The order of the members matters: settings is built first because the dialog's constructor takes
// it, and it is destroyed last. dict refers to the page owned by dlg and is valid only as long as
// dlg is.
struct Page {
    TBigIniFile settings{tp(QStringLiteral("Quillaro.cfg"))};
    std::unique_ptr<TfrmDLGOptions> dlg{new TfrmDLGOptions(settings, tp(QStringLiteral("BlackBox/")))};
    TDictionaryPage& dict = *dlg->dictionary;
    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < dict.lbDict->count(); ++i)
            out << dict.lbDict->item(i)->text();
        return out;
    }
};

// Makes a step that fills the input window's edit field and accepts it with 1. The text is
// captured by value because the step runs later, when the caller's string may be gone.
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

TEST(DictionaryPage, AddLowerCasesAndRefusesKnownWordsEditDoesNot)
{
    Page p;
    p.dict.setWords({"Paris", "word"});
    ScriptedAnswerer answers;
    // The answers are used up in order across the whole test: three for Add, two for Edit, two for
    // Delete. A refused word must not open a further window, or every later answer would go to the
    // wrong question.
    answers.then(typed(QStringLiteral("Word")))   // listed in another case: nothing
        .then(typed(QStringLiteral("PARIS")))     // the dictionary's own capital counts too
        .then(typed(QStringLiteral("Zebra")))     // new: stored lower-case
        .then(typed(QStringLiteral("WORD")))      // edit into a listed word: two equal items
        .then(typed(QString()))                   // empty edit: unchanged
        .then(7)                                  // delete: No
        .then(2);                                 // delete: question closed, counts as consent
    for (int i = 0; i < 3; ++i)
        p.dict.ToolButton1->click();
    EXPECT_EQ(p.items(), QStringList({"Paris", "word", "zebra"}));
    // Row 2 is "zebra". Typing "WORD" stores "word" beside the one already listed, so Edit
    // lower-cases like Add but does not look for duplicates.
    p.dict.lbDict->setCurrentRow(2);
    p.dict.ToolButton4->click();
    // Row 0 is "Paris", which an empty input leaves alone, capital included.
    p.dict.lbDict->setCurrentRow(0);
    p.dict.ToolButton4->click();
    EXPECT_EQ(p.items(), QStringList({"Paris", "word", "word"}));
    EXPECT_EQ(answers.asked().at(0).text.trimmed(), QStringLiteral("Add new spelling:"));
    EXPECT_EQ(answers.asked().at(3).text.trimmed(), QStringLiteral("Edit spelling:"));
    // setCurrentRow has left a row selected, so the selection is cleared before the two rows to
    // delete are picked.
    p.dict.lbDict->clearSelection();
    p.dict.lbDict->item(0)->setSelected(true);
    p.dict.lbDict->item(2)->setSelected(true);
    p.dict.ToolButton6->click();
    EXPECT_EQ(p.items().size(), 3);
    p.dict.ToolButton6->click();
    // Rows 0 and 2 went together, which leaves the "word" from the middle row.
    EXPECT_EQ(p.items(), QStringList({"word"}));
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Are you sure?"));
}

TEST(DictionaryPage, ImportAddsNewWordsSortedAndExportWritesLowerCase)
{
    Page p;
    p.dlg->ExportDir = tp(QStringLiteral("Start/"));
    p.dict.setWords({"zebra", "Apple", "mango"});
    // Both words are listed in other letters, and the lines end in CR LF. They count as known only
    // if case is ignored and the CR is not taken as part of the word.
    const QString known = testenv::writeFile(QStringLiteral("In/known.quilDict"), "ZEBRA\r\napple\r\n");
    {
        ScriptedAnswerer answers; // only known words: no notice, order kept
        answers.then(1, known);
        p.dict.btnImportDict->click();
        EXPECT_EQ(answers.asked().size(), 1u);
        EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Import New Dictionary Entries"));
        EXPECT_EQ(answers.asked()[0].value, testenv::path(QStringLiteral("Start/")));
    }
    EXPECT_EQ(p.items(), QStringList({"zebra", "Apple", "mango"}));
    // The folder of the chosen file is remembered even though the import added nothing.
    EXPECT_EQ(p.dlg->ExportDir, tp(QStringLiteral("In/")));

    // Five lines give two new words: "Kiwi" and "Banana" are stored in lower case, the second
    // "kiwi" is a repeat, and the empty line and the line of spaces are skipped.
    const QString fresh = testenv::writeFile(QStringLiteral("In/fresh.quilDict"), "Kiwi\n\nkiwi\nBanana\n   \n");
    {
        ScriptedAnswerer answers;
        answers.then(1, fresh).then(1);
        p.dict.btnImportDict->click();
        EXPECT_EQ(answers.asked().at(1).text, QStringLiteral("[2] Entries Added!"));
    }
    // Adding something sorts the whole list without regard to case. "Apple" keeps its capital,
    // because only the imported words are lower-cased.
    EXPECT_EQ(p.items(), QStringList({"Apple", "banana", "kiwi", "mango", "zebra"}));

    {
        ScriptedAnswerer answers;
        // The name is given without an extension; the file read back below shows that .quilDict is
        // appended.
        answers.then(1, testenv::path(QStringLiteral("Out/words")));
        QDir().mkpath(testenv::path(QStringLiteral("Out")));
        p.dict.btnExportDict->click();
        EXPECT_EQ(answers.asked().at(0).caption, QStringLiteral("Export Dictionary List..."));
    }
    // "Apple" is written as "apple" in the file, with a bare LF after each word.
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Out/words.quilDict"))),
              QByteArray("apple\nbanana\nkiwi\nmango\nzebra\n"));
    EXPECT_EQ(p.dlg->LastExportFileName, tp(QStringLiteral("Out/words.quilDict")));
    EXPECT_EQ(p.dlg->ExportDir, tp(QStringLiteral("Out/")));
}

TEST(DictionaryPage, SortAndClearAskFirst)
{
    Page p;
    p.dict.setWords({"b", "C", "a"});
    ScriptedAnswerer answers;
    // No then Yes for sorting, and No then Yes for clearing.
    answers.then(7).then(6).then(7).then(6);
    p.dict.btnSortDict->click();
    EXPECT_EQ(p.items(), QStringList({"b", "C", "a"}));
    p.dict.btnSortDict->click();
    // Case is ignored: by character code "C" would come before "a" and "b".
    EXPECT_EQ(p.items(), QStringList({"a", "b", "C"}));
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("This will sort the Dictionary, are you sure?"));
    // "0" would move to the top if sorting stayed switched on in the widget, so finding it last
    // proves a one-time sort.
    p.dict.lbDict->addItem(QStringLiteral("0"));
    EXPECT_EQ(p.items().last(), QStringLiteral("0")) << "the list does not stay sorted";
    p.dict.btnClearDictionary->click();
    EXPECT_EQ(p.items().size(), 4);
    p.dict.btnClearDictionary->click();
    EXPECT_TRUE(p.items().isEmpty());
}

TEST(DictionaryPage, EvenRowsAreGreyWithWhiteText)
{
    Page p;
    p.dict.setWords({"first", "second", "third"});
    // The page has to be the current one, shown and painted before its viewport is grabbed, hence
    // show() and processEvents().
    p.dlg->nbOptions->setCurrentIndex(pgDict);
    p.dlg->show();
    QCoreApplication::processEvents();
    const QImage shot = p.dict.lbDict->viewport()->grab().toImage();
    const int x = 250; // right of the text, inside the row
    // The sample heights below rest on this: rows of 16 pixels put y = 8, 24 and 40 in the middle
    // of rows 0, 1 and 2, and y = 60 below the last row, which ends at 48.
    EXPECT_EQ(p.dict.lbDict->visualItemRect(p.dict.lbDict->item(0)).height(), 16);
    EXPECT_EQ(shot.pixelColor(x, 8), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(shot.pixelColor(x, 24), QApplication::palette().color(QPalette::Base)) << "odd rows in the window colour";
    EXPECT_EQ(shot.pixelColor(x, 60), QColor(0xC0, 0xC0, 0xC0)) << "silver below the rows";
    EXPECT_EQ(shot.pixelColor(x, 40), QColor(0x80, 0x80, 0x80));
    // The first row's text is white (anti-aliased edges aside).
    bool white = false;
    // Looks for one bright pixel in the text area of row 0. The background has a grey value of
    // 0x80, so only the text can exceed 0xE0.
    for (int px = 18; px < 80 && !white; ++px)
        for (int py = 0; py < 16 && !white; ++py)
            white = qGray(shot.pixel(px, py)) > 0xE0;
    EXPECT_TRUE(white);
}
