/*
 * Builds the widgets the element editors are put together from and converts between lists of
 * strings and the memos and drop-downs that show them. Widgets are owned by the parent given to
 * them or by the widget whose layout receives them. Behaviour hangs on signal connections with a
 * widget as context, so each ends when that widget goes. WithTyped, SortedNoCase and
 * DistinctNoCase keep no state and return a new list, so their calls can be nested before
 * SetComboEntries fills a drop-down.
 */
#include "elements/EditorParts.h"

#include "core/WordLists.h"
#include "core/CaseBlindLists.h"
#include "core/IncomingText.h"
#include "chapters/ChapterMarkers.h"
#include "core/FileFilters.h"
#include "core/TextRoutines.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "elements/ElementEditorContext.h"
#include "elements/ElementKinds.h"
#include "elements/PortraitBox.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"
#include "window/uAsk.h"
#include "window/uWarning.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

TElementColorButton::TElementColorButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &TElementColorButton::chooseColor);
    setColor(clBlack);
}

void TElementColorButton::setColor(TColor c)
{
    color_ = c;
    setText(Q(ColorToString(c)));
    const QColor q = ToQColor(c);
    // Lightness runs from 0 to 255, and below 128 the caption turns white to stay readable: navy
    // (0, 0, 128) has 64 and gets white, silver (192, 192, 192) has 192 and gets black.
    setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                      .arg(q.name(), q.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black")));
}

void TElementColorButton::chooseColor()
{
    const QString chosen = platform::chooseColor(this, QStringLiteral("Color"), ToQColor(color_).name());
    if (!chosen.isEmpty())
        setColor(FromQColor(QColor(chosen)));
}

namespace editorparts {

QWidget* headedPage(const QString& heading, const QString& explanation, QFormLayout*& form, QVBoxLayout*& box)
{
    // Made without a parent, so the caller must put the page into a stack or layout that takes it
    // over.
    auto* page = new QWidget;
    box = new QVBoxLayout(page);
    auto* title = new QLabel(heading, page);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    title->setStyleSheet(QStringLiteral("color: navy;"));
    box->addWidget(title);
    auto* help = new QLabel(explanation, page);
    help->setStyleSheet(QStringLiteral("color: green;"));
    help->setWordWrap(true);
    box->addWidget(help);
    form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    box->addLayout(form);
    return page;
}

QWidget* headedPage(const QString& heading, const QString& explanation, QFormLayout*& form)
{
    QVBoxLayout* box = nullptr;
    QWidget* page = headedPage(heading, explanation, form, box);
    // The stretch takes the spare height and keeps the rows at the top. A page with a growing
    // widget below the form needs the other overload, or the stretch would share the height.
    box->addStretch(1);
    return page;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& hint)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(hint);
    return e;
}

QComboBox* combo(QWidget* parent, const char* name, bool editable, const QString& hint)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    c->setToolTip(hint);
    if (editable) {
        // Typed text is completed from the list (window/CaseBlindCompletion.h), never added to it
        // by Enter.
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    return c;
}

QToolButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

QWidget* withButtons(QWidget* field, std::initializer_list<QWidget*> buttons)
{
    // Made in the field's window, so that moving the field into it keeps the tab order.
    auto* row = new QWidget(field->parentWidget());
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    // The layout moves field and buttons into the row as its children. The stretch of 1 gives
    // spare width to the field, and the buttons keep their natural size.
    h->addWidget(field, 1);
    for (QWidget* b : buttons)
        h->addWidget(b);
    return row;
}

QLabel* fieldLabel(const QString& text, bool required)
{
    auto* l = new QLabel(text);
    if (required) {
        QFont f = l->font();
        f.setBold(true);
        f.setUnderline(true);
        l->setFont(f);
    }
    return l;
}

QDialogButtonBox* okCancel(QDialog* dialog, QBoxLayout* column, QPushButton*& ok, const char* boxName)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    if (boxName)
        box->setObjectName(QLatin1String(boxName));
    ok = box->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("btnOK"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    column->addWidget(box);
    return box;
}

QLabel* welcomeLine(QWidget* editor, QVBoxLayout* outer, const QString& text)
{
    auto* welcome = new QLabel(text, editor);
    welcome->setObjectName(QStringLiteral("lblWelcome"));
    welcome->setWordWrap(true);
    outer->addWidget(welcome);
    return welcome;
}

// Tree and stack are only placed side by side. No signal joins them here, so showing the page for
// a chosen entry is left to the caller.
void selectorRow(QWidget* editor, QVBoxLayout* outer, int width, QTreeWidget*& selector, QStackedWidget*& pages)
{
    auto* body = new QHBoxLayout;
    selector = new QTreeWidget(editor);
    selector->setObjectName(QStringLiteral("tvSelector"));
    selector->setHeaderHidden(true);
    selector->setFixedWidth(width);
    selector->setStyleSheet(QStringLiteral("QTreeWidget { background: silver; }"));
    QFont large = selector->font();
    large.setPointSize(large.pointSize() + 2);
    selector->setFont(large);
    body->addWidget(selector);
    pages = new QStackedWidget(editor);
    pages->setObjectName(QStringLiteral("nbSelector"));
    body->addWidget(pages, 1);
    outer->addLayout(body, 1);
}

QLineEdit* tagRow(QWidget* editor, QVBoxLayout* outer, const char* editName, const char* buttonName,
                  QToolButton*& editButton)
{
    QLineEdit* tags = lineEdit(editor, editName, QStringLiteral("Comma Seperated Values, Use Button for Editor"));
    // Works on textChanged, so tags the caller sets from code later become capitals as well as
    // typed ones.
    forceUpperCase(tags);
    editButton = button(editor, buttonName, QStringLiteral("..."), QStringLiteral("Click for Editor"));
    auto* row = new QHBoxLayout;
    row->addWidget(fieldLabel(QStringLiteral("Tags : ")));
    row->addWidget(withButtons(tags, {editButton}), 1);
    outer->addLayout(row);
    return tags;
}

QTimer* updateTimer(QWidget* editor, int interval, std::function<void()> tick, const char* name)
{
    auto* timer = new QTimer(editor);
    if (name)
        timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    QObject::connect(timer, &QTimer::timeout, editor, [tick = std::move(tick)] { tick(); });
    // The first tick comes one interval (in milliseconds) from now, so a caller that needs the
    // right state at once has to run its update itself.
    timer->start();
    return timer;
}

QLineEdit* guidRow(QWidget* page, QFormLayout* form, const char* editName, const char* buttonName, QToolButton*& copy)
{
    QLineEdit* id = lineEdit(page, editName, QStringLiteral("The unique ID for the character (Required).  Should "
                                                            "already be filled in."));
    id->setReadOnly(true);
    copy = button(page, buttonName, QStringLiteral("Copy"), QStringLiteral("Click to copy"));
    form->addRow(fieldLabel(QStringLiteral("GUID : ")), withButtons(id, {copy}));
    return id;
}

TPortraitBox* portraitRow(QWidget* page, QFormLayout* form, const TElementEditorContext& context,
                          const std::string& warningTitle, int maxHeight)
{
    TPortraitSpec spec;
    spec.WarningTitle = warningTitle;
    // The functions keep a reference to context, not a copy, so context must outlive the portrait
    // box. In return, a later change of DefaultMediaDir is seen at the next call.
    spec.DefaultMediaDir = [&context] { return context.DefaultMediaDir; };
    // An empty std::function throws when called, so a context without SetProjectMediaDir just
    // ignores the chosen folder.
    spec.ChosenFolder = [&context](const std::string& folder) {
        if (context.SetProjectMediaDir)
            context.SetProjectMediaDir(folder);
    };
    auto* portrait = new TPortraitBox(spec, page);
    portrait->setObjectName(QStringLiteral("pnlPortrait"));
    portrait->setMaximumHeight(maxHeight);
    form->addRow(fieldLabel(QStringLiteral("Portrait : ")), portrait);
    return portrait;
}

void forceUpperCase(QLineEdit* edit)
{
    // setText fires textChanged again from inside this handler. The inner call finds the text
    // equal to its capitals and returns, which ends the recursion: typing c into ABD after B gives
    // ABcD, setText makes it ABCD, and the inner call stops at the test.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& t) {
        const QString up = t.toUpper();
        if (up == t)
            return;
        // setText puts the cursor at the end, so its place is read first and set again after: in
        // ABCD it stays at 3 instead of jumping to 4.
        const int at = edit->cursorPosition();
        edit->setText(up);
        edit->setCursorPosition(at);
    });
}

// The Open and Save As handlers have owner as context but use memo through a plain pointer, so
// memo must live as long as owner.
QToolBar* textToolBar(QWidget* owner, QPlainTextEdit* memo, const TTextBarSpec& spec)
{
    auto* bar = new QToolBar(owner);
    bar->setObjectName(QLatin1String(spec.toolBar));
    const auto add = [&](const char* suffix, const QString& text, const QString& hint) {
        QToolButton* b = button(bar, (std::string(spec.prefix) + suffix + spec.suffix).c_str(), text, hint);
        bar->addWidget(b);
        return b;
    };
    // Clicks come after this function has returned and spec may be gone, so the handlers hold
    // their own copies of its texts.
    const std::string question = spec.clearQuestion;
    const bool unlessNo = spec.clearUnlessNo;
    QObject::connect(add("New", QStringLiteral("New"), QStringLiteral("Clear the text")), &QToolButton::clicked, memo,
                     [memo, question, unlessNo] {
                         const int answer = Ask(question);
                         if (unlessNo ? answer != TfrmAsk::ResultNo : answer == TfrmAsk::ResultYes)
                             memo->clear();
                     });
    const QString openCaption = spec.openCaption;
    const std::string openFilter = spec.openFilter;
    QObject::connect(add("Open", QStringLiteral("Open"), QStringLiteral("Replace the text with a text file")),
                     &QToolButton::clicked, owner, [owner, memo, openCaption, openFilter] {
                         const QString f = platform::chooseOpenFile(owner, openCaption, QString(),
                                                                    ToQtFileFilter(openFilter));
                         if (f.isEmpty())
                             return;
                         const std::optional<std::string> text = ReadIncomingText(S(f));
                         if (!text) {
                             ShowWarning("Quillaro", "Cannot open file [" + S(f) + "]");
                             return;
                         }
                         memo->setPlainText(Q(*text));
                     });
    const QString saveCaption = spec.saveCaption;
    const std::string saveFilter = spec.saveFilter;
    QObject::connect(add("SaveAs", QStringLiteral("Save As"), QStringLiteral("Save the text to a file")),
                     &QToolButton::clicked, owner, [owner, memo, saveCaption, saveFilter] {
                         QString f = platform::chooseSaveFile(owner, saveCaption, QString(), ToQtFileFilter(saveFilter));
                         if (f.isEmpty())
                             return;
                         if (QFileInfo(f).suffix().isEmpty())
                             f += QStringLiteral(".txt");
                         // One newline is added to the UTF-8 text, so an empty memo gives a file
                         // of one byte, and a text that ends in a newline gets a second.
                         if (QString reason; !platform::writeFileWhole(f, memo->toPlainText().toUtf8() + '\n', reason))
                             ShowWarning("Quillaro", "Cannot write file [" + S(f) + "]\n" + S(reason));
                     });
    QObject::connect(add("Cut", QStringLiteral("Cut"), QStringLiteral("Cut")), &QToolButton::clicked, memo,
                     &QPlainTextEdit::cut);
    QObject::connect(add("Copy", QStringLiteral("Copy"), QStringLiteral("Copy")), &QToolButton::clicked, memo,
                     &QPlainTextEdit::copy);
    QObject::connect(add("Paste", QStringLiteral("Paste"), QStringLiteral("Paste")), &QToolButton::clicked, memo,
                     &QPlainTextEdit::paste);
    return bar;
}

QListWidget* flagList(QWidget* parent, const char* name)
{
    // The order is fixed: an index here is the flag number, the list row and the input of marker()
    // below. Moving a name would pair it with another picture.
    static const char* const names[32] = {
        "Digit 0",          "Digit 1",         "Digit 2",          "Digit 3",         "Digit 4",
        "Digit 5",          "Digit 6",         "Digit 7",          "Digit 8",         "Digit 9",
        "Callout Blue",     "Callout Green",   "Callout Orange",   "Callout Red",     "Callout Yellow",
        "Heart",            "Cog",             "Star Blue",        "Star Green",      "Star Orange",
        "Star Red",         "Star Yellow",     "Lightning Blue",   "Lightning Green", "Lightning Orange",
        "Lightning Red",    "Lightning Yellow", "Pentagram Blue",  "Pentagram Green", "Pentagram Orange",
        "Pentagram Red",    "Pentagram Yellow"};
    // The chapter markers draw the same pictures in another order.
    const auto marker = [](int flag) {
        // The tests go upwards, so each needs only its upper bound. Markers for the digits count
        // from 1: flag 0 gives 1 and flag 9 gives 10.
        if (flag <= 9)
            return flag + 1;
        // Flags 10 to 14 give 16 to 20, because the stars hold markers 11 to 15.
        if (flag <= 14)
            return flag + 6; // callouts
        // Heart and cog stand the other way round among the markers.
        if (flag == 15)
            return 22; // heart
        if (flag == 16)
            return 21; // cog
        // Flags 17 to 21 give 11 to 15.
        if (flag <= 21)
            return flag - 6; // stars
        // Flags 22 to 26 give 31 to 35; markers 23 to 30 have no flag.
        if (flag <= 26)
            return flag + 9; // lightning
        // Flags 27 to 31 give 37 to 41, which leaves marker 36 without a flag too.
        return flag + 10;    // pentagrams
    };
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    // Each cell is as wide as the longest name, so no name is cut short.
    int widest = 0;
    for (const char* n : names)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(QLatin1String(n)));
    list->setGridSize(QSize(widest + 16, 44));
    for (int i = 0; i < 32; ++i)
        new QListWidgetItem(ChapterMarkerIcon(marker(i)), QLatin1String(names[i]), list);
    return list;
}

TStrings MemoLines(const QPlainTextEdit* memo)
{
    TStrings lines;
    const QString text = memo->toPlainText();
    // split() on an empty text would give one empty line, but an empty memo has to give none.
    if (text.isEmpty())
        return lines;
    for (const QString& l : text.split(QLatin1Char('\n')))
        lines.push_back(S(l));
    return lines;
}

void SetMemoLines(QPlainTextEdit* memo, const TStrings& lines)
{
    QStringList out;
    for (const std::string& l : lines)
        out << Q(l);
    // No newline follows the last line, so MemoLines gives the same list back as long as no line
    // holds a newline itself. The exception is a list of one empty line, which comes back empty.
    memo->setPlainText(out.join(QLatin1Char('\n')));
}

} // namespace editorparts

TStrings WithTyped(TStrings entries, const std::string& typed)
{
    // Trimming only decides whether typed counts as blank; the text is added as typed, outer
    // spaces included.
    if (!TrimText(typed).empty() && !HoldsIgnoringCase(entries, typed))
        entries.push_back(typed);
    return entries;
}

TStrings SortedNoCase(TStrings entries)
{
    wordlists::SortCaseInsensitive(entries);
    return entries;
}

TStrings DistinctNoCase(const TStrings& entries)
{
    TStrings filled;
    // Blank entries go first, then repeats: Red, a blank and red become Red and red here, and Red
    // alone after the call below.
    for (const std::string& e : entries)
        if (!TrimText(e).empty())
            filled.push_back(e);
    return DistinctIgnoringCase(filled);
}

TStrings ComboEntries(const QComboBox* combo)
{
    TStrings out;
    for (int i = 0; i < combo->count(); ++i)
        out.push_back(S(combo->itemText(i)));
    return out;
}

void SetComboEntries(QComboBox* combo, const TStrings& entries)
{
    // clear() also empties the edit field, so the text is read first.
    const QString text = combo->currentText();
    combo->clear();
    for (const std::string& e : entries)
        combo->addItem(Q(e));
    // Adding the first item to an empty box selects it, so the old text has to be set again. A
    // fixed list can show only its own entries: when the old text is gone, findText gives -1 and
    // nothing is selected.
    if (combo->isEditable())
        combo->setCurrentText(text);
    else
        combo->setCurrentIndex(combo->findText(text));
}

TStrings ReadRemembered(TSettingsEdit& settings, const std::string& section)
{
    TStrings list;
    settings.ReadNumberedList(section, list);
    return list;
}
