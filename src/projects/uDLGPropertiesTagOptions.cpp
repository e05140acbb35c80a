// The Tag Options page and its history lists, shared by every work through the settings file.
#include "projects/uDLGProperties.h"

#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "window/uDLGMRU.h"
#include "platform/Str.h"
#include "projects/PropertiesHistory.h"
#include "projects/PropertiesLayout.h"

#include <QLabel>
#include <QTabWidget>

using namespace propslayout;

namespace {

// Formats as the controls spell them and as the stored keys and sections spell them.
const char* const kControlFormats[] = {"Text", "HTML", "LaTeX", "Markdown", "BBCode"};
// Runs parallel to kControlFormats: the same index means the same format in both. The two differ
// only at index 3, "Markdown" on the controls and "MarkDown" in stored names, so neither may stand
// in for the other.
const char* const kStoredFormats[] = {"Text", "HTML", "LaTeX", "MarkDown", "BBCode"};

// History buttons by group row (Scene open .. Speech close) and format.
const char* const kButtons[8][5] = {
    {"btnScene_Open_Text", "btnScene_Open_HTML", "btnScene_Open_Latex", "btnScene_Open_Markdown", "btnScene_Open_BBCode"},
    {"btnScene_Close_Text", "btnScene_Close_HTML", "btnScene_Close_Latex", "btnScene_Close_Markdown",
     "btnScene_Close_BBCode"},
    {"btnAN_Open_Text", "btnAN_Open_HTML", "btnAN_Open_LaTeX", "btnAN_Open_MarkDown", "btnAN_Open_BBCode"},
    {"btnAN_Close_Text", "btnAN_Close_HTML", "btnAN_Close_LaTeX", "btnAN_Close_MarkDown", "bttnAN_Close_BBCode"},
    {"btnThought_Open_Text", "btnAN_Open_HTML1", "btnAN_Open_LaTeX1", "btnAN_Open_MarkDown1", "btnAN_Open_BBCode1"},
    {"btnAN_Close_Text1", "btnAN_Close_HTML1", "btnAN_Close_LaTeX1", "btnAN_Close_MarkDown1", "bttnAN_Close_BBCode1"},
    {"btnThought_Open_Text1", "btnAN_Open_HTML2", "btnAN_Open_LaTeX2", "btnAN_Open_MarkDown2", "btnAN_Open_BBCode2"},
    {"btnAN_Close_Text2", "btnAN_Close_HTML2", "btnAN_Close_LaTeX2", "btnAN_Close_MarkDown2", "bttnAN_Close_BBCode2"},
};
// One name per format for the chapter row. The break row uses the same names with "1" added, such
// as "btnChapter_Text_MRU1".
const char* const kChapterButtons[5] = {"btnChapter_Text_MRU", "btnChapter_HTML_MRU", "btnMRU_Chapter_LaTeX",
                                        "btnMRU_Chapter_Markdown", "btnMRU_Chapter_BBCode"};

// The order is shared with the tab names and captions in buildTagOptions and with kButtons, where
// each kind takes two rows, open and then close. Reordering one means reordering them all.
const char* const kKinds[] = {"Scene", "AN", "Thought", "Speech"};

// Builds the name under which a drop-down is registered and later found, such as
// "cboAN_Open_Markdown". One control is spelled differently: Scene, Close, format 3 gives
// "cboScene_Close_MarkDown". All look-ups go through here so that this exception lives in one
// place.
QString comboName(const char* kind, const char* side, int format)
{
    QString f = QLatin1String(kControlFormats[format]);
    if (QLatin1String(kind) == QLatin1String("Scene") && QLatin1String(side) == QLatin1String("Close") && format == 3)
        f = QStringLiteral("MarkDown");
    return QStringLiteral("cbo%1_%2_%3").arg(QLatin1String(kind), QLatin1String(side), f);
}

// Gives the settings section of a history. A null side leaves that part out:
// "TagOptions_Chapter_HTML" against "TagOptions_Scene_Open_MarkDown". The stored spelling of the
// format is used, as these names must match what is already in the settings.
std::string sectionFor(const char* kind, const char* side, int format)
{
    std::string s = std::string("TagOptions_") + kind + "_";
    if (side)
        s += std::string(side) + "_";
    return s + kStoredFormats[format];
}

// Every history list of the page: its section and the drop-downs that show it.
struct THistory {
    std::string section;
    QString combo;        // the drop-down whose text is written back
    QString alsoFilled;   // a second drop-down showing the same list (the break field)
};

// Lists 45 histories: 5 for chapters, one per format, and 4 kinds times 2 sides times 5 formats.
// Loading and saving both walk this list, so they cover the same sections. The break fields have
// no section of their own and share the chapter's.
std::vector<THistory> histories()
{
    std::vector<THistory> out;
    for (int f = 0; f < 5; ++f)
        out.push_back({sectionFor("Chapter", nullptr, f), QStringLiteral("cboChapter_") + QLatin1String(kControlFormats[f]),
                       QStringLiteral("cboBreak_") + QLatin1String(kControlFormats[f])});
    for (const char* kind : kKinds)
        for (const char* side : {"Open", "Close"})
            for (int f = 0; f < 5; ++f)
                out.push_back({sectionFor(kind, side, f), comboName(kind, side, f), QString()});
    return out;
}

// Replaces the drop-down's entries but keeps the text in its field. The text is saved first
// because clearing and adding items changes it, and put back last because setting the index to -1
// empties it.
void fill(QComboBox* combo, const TStrings& items)
{
    const QString text = combo->currentText();
    combo->clear();
    for (const std::string& i : items)
        combo->addItem(Q(i));
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

} // namespace

// Maps a stored option key to the control that shows it, or to an empty name if the key fits no
// control. Here the format is the second part, whereas in section names it comes last:
// "Scene_MarkDown_Close" gives "cboScene_Close_MarkDown", and "Tag_HTML" gives "cboBreak_HTML".
QString TagOptionControlName(const std::string& key)
{
    const QString k = Q(key);
    const QStringList parts = k.split(QLatin1Char('_'));
    // The match is exact and case sensitive against the stored spelling, so "MarkDown" gives 3 and
    // "Markdown" gives -1.
    auto formatIndex = [](const QString& stored) {
        for (int f = 0; f < 5; ++f)
            if (stored == QLatin1String(kStoredFormats[f]))
                return f;
        return -1;
    };
    if (parts.size() == 2) {
        const int f = formatIndex(parts[1]);
        if (f < 0)
            return QString();
        if (parts[0] == QLatin1String("Chapter"))
            return QStringLiteral("cboChapter_") + QLatin1String(kControlFormats[f]);
        if (parts[0] == QLatin1String("Tag"))
            return QStringLiteral("cboBreak_") + QLatin1String(kControlFormats[f]);
        return QString();
    }
    if (parts.size() == 3) {
        const int f = formatIndex(parts[1]);
        // Any third part other than "Open" is taken as the closing side.
        for (const char* kind : kKinds)
            if (f >= 0 && parts[0] == QLatin1String(kind))
                return comboName(kind, parts[2] == QLatin1String("Open") ? "Open" : "Close", f);
    }
    return QString();
}

// Finds a drop-down by the name it was registered under in buildTagOptions, or returns null if
// there is none.
QComboBox* TfrmDLGProps::tagOption(const QString& name) const
{
    const auto it = tagOptions.find(name);
    return it == tagOptions.end() ? nullptr : it->second;
}

// Builds six groups of tabs, each with one tab per format, and registers every drop-down in
// tagOptions. Loading and saving use those entries without testing for null, so this must run
// before either of them.
QWidget* TfrmDLGProps::buildTagOptions()
{
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgTagOptions"), QStringLiteral("Tag Options"));
    const QString placeholder = QStringLiteral("Enter Tag contents here, or use drop down list for previous entries");
    // Registering under the name happens here, so a drop-down made any other way would be missed
    // by tagOption.
    auto makeCombo = [&](const QString& name) {
        QComboBox* c = combo(name, true, placeholder);
        tagOptions[name] = c;
        return c;
    };
    auto group = [&](const QString& captionText, const QString& tabName) {
        v->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(captionText.toHtmlEscaped())));
        auto* tabs = new QTabWidget;
        tabs->setObjectName(tabName);
        tagTabs.push_back(tabs);
        v->addWidget(tabs);
        return tabs;
    };
    // A chapter history button refills the chapter field and the break field of its format.
    auto chapterButton = [&](const QString& name, int f) {
        auto* b = button(name, QStringLiteral("..."));
        const std::string section = sectionFor("Chapter", nullptr, f);
        const QString chapter = QStringLiteral("cboChapter_") + QLatin1String(kControlFormats[f]);
        const QString brk = QStringLiteral("cboBreak_") + QLatin1String(kControlFormats[f]);
        // The names are captured by value because the click comes long after this method has
        // returned, and the controls are looked up at that time. This also lets a button be made
        // before its partner field exists.
        connect(b, &QToolButton::clicked, this,
                [this, section, chapter, brk] { historyButtonClick(section, {tagOption(chapter), tagOption(brk)}); });
        return b;
    };

    QTabWidget* chapters = group(QStringLiteral("Chapter Break : "), QStringLiteral("pcChapterTag"));
    QTabWidget* breaks = group(QStringLiteral("[BREAK] Tag : "), QStringLiteral("pcBreakTag"));
    for (int f = 0; f < 5; ++f) {
        const QString fmt = QLatin1String(kControlFormats[f]);
        auto* cw = new QWidget;
        auto* ch = new QHBoxLayout(cw);
        ch->addWidget(makeCombo(QStringLiteral("cboChapter_") + fmt), 1);
        ch->addWidget(chapterButton(QLatin1String(kChapterButtons[f]), f));
        chapters->addTab(cw, fmt);
        auto* bw = new QWidget;
        auto* bh = new QHBoxLayout(bw);
        bh->addWidget(makeCombo(QStringLiteral("cboBreak_") + fmt), 1);
        bh->addWidget(chapterButton(QLatin1String(kChapterButtons[f]) + QStringLiteral("1"), f));
        breaks->addTab(bw, fmt);
    }
    const char* const tabNames[] = {"pcSceneTag", "pcANTag", "pcThoughtTag", "pcSpeechTag"};
    const char* const captions[] = {"[SCENE] Tag : ", "[AN] Tag : ", "[THOUGHT] Tag : ", "[SPEECH] Tag : "};
    for (int k = 0; k < 4; ++k) {
        QTabWidget* tabs = group(QLatin1String(captions[k]), QLatin1String(tabNames[k]));
        for (int f = 0; f < 5; ++f) {
            auto* w = new QWidget;
            auto* form = new QFormLayout(w);
            int sideIndex = 0;
            for (const char* side : {"Open", "Close"}) {
                const QString name = comboName(kKinds[k], side, f);
                QComboBox* c = makeCombo(name);
                // Each kind takes two rows of the table: for Thought, k is 2, so its opening
                // button is in row 4 and its closing one in row 5.
                auto* b = button(QLatin1String(kButtons[k * 2 + sideIndex][f]), QStringLiteral("..."));
                const std::string section = sectionFor(kKinds[k], side, f);
                connect(b, &QToolButton::clicked, this,
                        [this, section, name] { historyButtonClick(section, {tagOption(name)}); });
                row(form, QStringLiteral("%1 : ").arg(QLatin1String(side)), {c, b});
                ++sideIndex;
            }
            tabs->addTab(w, QLatin1String(kControlFormats[f]));
        }
    }
    v->addStretch(1);
    return pg;
}

// Reads every history into its drop-downs, the chapter lists into the break fields as well. It
// starts a new settings edit and keeps it, so the later save works on the same edit that the lists
// were read through. Texts already in the fields survive, thanks to fill.
void TfrmDLGProps::LoadTagOptionHistories()
{
    tagHistories_ = std::make_unique<TSettingsEdit>(settings());
    for (const THistory& h : histories()) {
        TStrings items;
        tagHistories_->ReadNumberedList(h.section, items);
        fill(tagOption(h.combo), items);
        if (!h.alsoFilled.isEmpty())
            fill(tagOption(h.alsoFilled), items);
    }
}

void TfrmDLGProps::SaveTagOptionHistories()
{
    // Covers a save that was not preceded by a load or by a history button.
    if (!tagHistories_)
        tagHistories_ = std::make_unique<TSettingsEdit>(settings());
    for (const THistory& h : histories()) {
        const QComboBox* c = tagOption(h.combo);
        TStrings items;
        for (int i = 0; i < c->count(); ++i)
            items.push_back(S(c->itemText(i)));
        // The list written is made from the drop-down's entries together with the text now in its
        // field, so a newly typed tag can join its history. For the shared chapter lists that text
        // comes from the chapter field, not the break field.
        tagHistories_->WriteNumberedList(h.section, HistoryWithText(items, S(c->currentText()), false, true, false));
    }
    // What another copy added to a history meanwhile stays; a write that could not be made is said
    // where every write of the settings is.
    tagHistories_->Write();
}

// Lets the user edit one history and then refills the drop-downs that show it, leaving the text in
// their fields as it was. Entries of combos may be null and are skipped, since they come straight
// from tagOption.
void TfrmDLGProps::historyButtonClick(const std::string& section, const std::vector<QComboBox*>& combos)
{
    EditMRUList(settings(), "Tag Options Text", section);
    if (!tagHistories_)
        tagHistories_ = std::make_unique<TSettingsEdit>(settings());
    TStrings items;
    tagHistories_->ReadNumberedList(section, items);
    for (QComboBox* c : combos)
        if (c)
            fill(c, items);
}
