// The "Tag Options" page: fifty drop-downs of export tag strings and the histories behind them.
#include "options/uDLGOptions.h"

#include "core/SettingsEdit.h"

#include "core/WordLists.h"
#include "core/CaseBlindLists.h"
#include "core/uBigIni.h"
#include "window/uDLGMRU.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Handles the export tag strings as a grid of parts by formats, where two small numbers identify
// each drop-down. Lookup functions turn such a pair into the control's name, its button's name and
// the settings section of its history. The page is built from kRows, reloadTagHistory fills
// drop-downs from histories_, and FormClose takes up newly typed strings and writes the lists back
// through the same object. Controls are found again by name, so building and lookup must both go
// through comboName.
constexpr int kParts = 10;
constexpr int kFormats = 5;
const char* const kFormatCaptions[kFormats] = {"Text", "HTML", "LaTeX", "Markdown", "BBCode"};

// Rows of the page: label, tab control, and the parts it shows (open, close or one).
struct TTagRow {
    const char* label;
    const char* tabs;
    // A part number, not a position on the page: the [THOUGHT] row shows parts 8 and 9 although it
    // stands before [SPEECH] with 6 and 7.
    int open;
    int close; // -1 for the one-string rows
};
// Parts are numbered as the export texts: chapter, [BREAK], scene, [AN], [SPEECH], [THOUGHT].
constexpr TTagRow kRows[] = {
    {"Chapter Break : ", "pcChapterTag", 0, -1},   {"[BREAK] Tag : ", "pcBreakTag", 1, -1},
    {"[SCENE] Tag : ", "pcSceneTag", 2, 3},        {"[AN] Tag : ", "pcANTag", 4, 5},
    {"[THOUGHT] Tag : ", "pcThoughtTag", 8, 9},    {"[SPEECH] Tag : ", "pcSpeechTag", 6, 7},
};

// Joins the part's prefix and the format's caption: part 2 with format 1 gives
// "cboScene_Open_HTML". Neither number is checked, so both must lie within the tables.
QString comboName(int part, int format)
{
    static const char* const prefix[kParts] = {"cboChapter_", "cboBreak_", "cboScene_Open_", "cboScene_Close_",
                                               "cboAN_Open_", "cboAN_Close_", "cboSpeech_Open_", "cboSpeech_Close_",
                                               "cboThought_Open_", "cboThought_Close_"};
    // This one name has a capital D, while part 2 with format 3 gives "cboScene_Open_Markdown".
    // Object names are matched by exact case, so the exception has to stay in this one place.
    if (part == 3 && format == 3)
        return QStringLiteral("cboScene_Close_MarkDown");
    return QLatin1String(prefix[part]) + QLatin1String(kFormatCaptions[format]);
}

// The form's own names of the history buttons; the [BREAK] row's are the chapter's plus "1".
const char* buttonName(int part, int format)
{
    // Indexed by part, then format. The names follow no single pattern, so go by position and not
    // by wording: part 6, format 0 is "btnThought_Open_Text1", though it belongs to the speech
    // row.
    static const char* const names[kParts][kFormats] = {
        {"btnChapter_Text_MRU", "btnChapter_HTML_MRU", "btnMRU_Chapter_LaTeX", "btnMRU_Chapter_Markdown", "btnMRU_Chapter_BBCode"},
        {"btnChapter_Text_MRU1", "btnChapter_HTML_MRU1", "btnMRU_Chapter_LaTeX1", "btnMRU_Chapter_Markdown1", "btnMRU_Chapter_BBCode1"},
        {"btnScene_Open_Text", "btnScene_Open_HTML", "btnScene_Open_Latex", "btnScene_Open_Markdown", "btnScene_Open_BBCode"},
        {"btnScene_Close_Text", "btnScene_Close_HTML", "btnScene_Close_Latex", "btnScene_Close_Markdown", "btnScene_Close_BBCode"},
        {"btnAN_Open_Text", "btnAN_Open_HTML", "btnAN_Open_LaTeX", "btnAN_Open_MarkDown", "btnAN_Open_BBCode"},
        {"btnAN_Close_Text", "btnAN_Close_HTML", "btnAN_Close_LaTeX", "btnAN_Close_MarkDown", "bttnAN_Close_BBCode"},
        {"btnThought_Open_Text1", "btnAN_Open_HTML2", "btnAN_Open_LaTeX2", "btnAN_Open_MarkDown2", "btnAN_Open_BBCode2"},
        {"btnAN_Close_Text2", "btnAN_Close_HTML2", "btnAN_Close_LaTeX2", "btnAN_Close_MarkDown2", "bttnAN_Close_BBCode2"},
        {"btnThought_Open_Text", "btnAN_Open_HTML1", "btnAN_Open_LaTeX1", "btnAN_Open_MarkDown1", "btnAN_Open_BBCode1"},
        {"btnAN_Close_Text1", "btnAN_Close_HTML1", "btnAN_Close_LaTeX1", "btnAN_Close_MarkDown1", "bttnAN_Close_BBCode1"},
    };
    return names[part][format];
}

// Spaces, tabs, line breaks and other characters up to code 32 count as blank, and so does an
// empty string. A no-break space, code 160, counts as text.
bool blankText(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 32)
            return false;
    return true;
}

} // namespace

// These strings are keys in the settings, so a changed spelling would leave the saved histories
// unread. Parts 0 and 1 have the same stem and thus give the same section.
std::string TagHistorySection(int part, int format)
{
    static const char* const stem[kParts] = {"Chapter_", "Chapter_", "Scene_Open_", "Scene_Close_", "AN_Open_",
                                             "AN_Close_", "Speech_Open_", "Speech_Close_", "Thought_Open_", "Thought_Close_"};
    // Chapter and scene sections spell the format "MarkDown", the others "Markdown".
    static const char* const fmtA[kFormats] = {"Text", "HTML", "LaTeX", "MarkDown", "BBCode"};
    // Part 3 with format 3 gives "TagOptions_Scene_Close_MarkDown", part 4 with format 3
    // "TagOptions_AN_Open_Markdown".
    const char* f = part <= 3 ? fmtA[format] : kFormatCaptions[format];
    return std::string("TagOptions_") + stem[part] + f;
}

QComboBox* TfrmDLGOptions::tagCombo(int part, int format) const
{
    return findChild<QComboBox*>(comboName(part, format));
}

void TfrmDLGOptions::buildTagOptions()
{
    QVBoxLayout* l = pageLayouts_[pgTagOptions];
    QWidget* p = nbOptions->widget(pgTagOptions);
    for (const TTagRow& row : kRows) {
        auto* h = new QHBoxLayout;
        auto* label = new QLabel(QLatin1String(row.label), p);
        label->setMinimumWidth(140);
        h->addWidget(label);
        auto* tabs = new QTabWidget(p);
        tabs->setObjectName(QLatin1String(row.tabs));
        h->addWidget(tabs, 1);
        l->addLayout(h);
        for (int format = 0; format < kFormats; ++format) {
            auto* tab = new QWidget;
            auto* grid = new QGridLayout(tab);
            int line = 0;
            for (int part : {row.open, row.close}) {
                if (part < 0)
                    continue;
                if (row.close >= 0)
                    grid->addWidget(new QLabel(part == row.open ? QStringLiteral("Open : ") : QStringLiteral("Close : "), tab), line, 0);
                auto* c = new QComboBox(tab);
                c->setObjectName(comboName(part, format));
                c->setEditable(true);
                // Pressing Enter in the field does not add its text to the list. FormClose takes
                // up the typed text instead.
                c->setInsertPolicy(QComboBox::NoInsert);
                c->lineEdit()->setPlaceholderText(
                    QStringLiteral("Enter Tag contents here, or use drop down list for previous entries"));
                grid->addWidget(c, line, 1);
                auto* b = new QToolButton(tab);
                b->setObjectName(QLatin1String(buttonName(part, format)));
                b->setText(QStringLiteral("..."));
                // The [BREAK] row edits the chapter break's history.
                const int historyPart = part == 1 ? 0 : part;
                connect(b, &QToolButton::clicked, this, [this, historyPart, format] { tagHistoryButtonClick(historyPart, format); });
                grid->addWidget(b, line, 2);
                ++line;
            }
            tabs->addTab(tab, QLatin1String(kFormatCaptions[format]));
        }
    }
}

void TfrmDLGOptions::reloadTagHistory(int part, int format)
{
    TStrings items;
    histories_->ReadNumberedList(TagHistorySection(part == 1 ? 0 : part, format), items);
    // Part 0 refills drop-downs 0 and 1. Any other part refills only its own, as the second target
    // is -1 and is skipped.
    for (int target : {part, part == 0 ? 1 : -1}) {
        if (target < 0)
            continue;
        QComboBox* c = tagCombo(target, format);
        // Clearing an editable drop-down empties its field as well, so the text is kept here and
        // put back after the fill, even if the new list does not hold it.
        const QString text = c->currentText();
        c->clear();
        for (const std::string& i : items)
            c->addItem(QString::fromStdString(i));
        c->setEditText(text);
    }
}

// The [BREAK] row's button arrives here as part 0, so the reload refills the drop-downs of both
// rows.
void TfrmDLGOptions::tagHistoryButtonClick(int part, int format)
{
    EditMRUList(settings_, "Tag Options Text", TagHistorySection(part, format));
    reloadTagHistory(part, format);
}

void TfrmDLGOptions::FormClose()
{
    // Part 1 is left out because its section is that of part 0; writing it too would put a second
    // list over the first.
    for (int part : {0, 2, 3, 4, 5, 8, 9, 6, 7}) {
        for (int format = 0; format < kFormats; ++format) {
            const QComboBox* c = tagCombo(part, format);
            QStringList list;
            for (int i = 0; i < c->count(); ++i)
                list << c->itemText(i);
            const QString text = c->currentText();
            // A typed string joins the list only if it is not blank and not there in another case:
            // with "<hr>" in the list, "<HR>" is not added.
            if (!blankText(text) && !HoldsIgnoringCase(list, text))
                list << text;
            TStrings items;
            for (const QString& s : list)
                items.push_back(s.toStdString());
            // The numbered entries are therefore in alphabetical order, not in order of use.
            wordlists::SortCaseInsensitive(items);
            histories_->WriteNumberedList(TagHistorySection(part, format), items);
        }
    }
    // What another copy added to a history meanwhile stays; a write that could not be made is said
    // where every write of the settings is.
    histories_->Write();
}
