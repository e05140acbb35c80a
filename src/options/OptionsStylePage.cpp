/*
 * Edits the chapter styles, each a text colour, a background colour, a font name and a marker.
 * LoadChapterStyle puts a stored style on the controls, shownStyle reads the controls back, and
 * SaveChapterStyle writes the result under the style's name. CurrentStyleIndex remembers whose
 * values the controls hold, so that choosing another style saves the earlier one first. The
 * controls are found by object name in the dialog, so a name given in the constructor must match
 * the one the methods ask for.
 */
#include "options/OptionsPresets.h"

#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "window/uDLGInputTXT.h"
#include "window/uWarning.h"
#include "options/OptionsWidgets.h"
#include "options/uDLGOptions.h"
#include "platform/Str.h"
#include "platform/TColor.h"
#include "chapters/ChapterMarkers.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSize>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kNilMarker = 42;
// The position of a name is the marker's number: "Cog" at 21 is flag 21. The last entry, "Nil" at
// 42, stands for no marker and is stored as -1.
constexpr const char* kMarkers[] = {
    "Chapter", "Digit 0", "Digit 1", "Digit 2", "Digit 3", "Digit 4", "Digit 5", "Digit 6", "Digit 7", "Digit 8",
    "Digit 9", "Star - Blue", "Star - Green", "Star - Orange", "Star - Red", "Star - Yellow", "Cutout - Blue",
    "Cutout - Green", "Cutout - Orange", "Cutout - Red", "Cutout - Yellow", "Cog", "Heart", "Star - Favorite", "Key",
    "Book", "Pile of Books", "Brain", "Compass 01", "Compass 02", "Compass 03", "Lightning - Blue",
    "Lightning - Green", "Lightning - Orange", "Lightning - Red", "Lightning - Yellow", "Nano", "Pentagram - Blue",
    "Pentagram - Green", "Pentagram - Orange", "Pentagram - Red", "Pentagram - Yellow", "Nil"};
// Stops the build when a marker is added without moving kNilMarker, which would make the wrong row
// mean no marker.
static_assert(std::size(kMarkers) == kNilMarker + 1);

QColor toColor(const std::string& text, TColor def)
{
    // A text that does not parse gives the default; c is set again in case the failed parse
    // changed it.
    TColor c = def;
    if (!StringToColor(text, c))
        c = def;
    return ToQColor(c);
}

} // namespace

// Expects the dialog to have its style selector already, since the tool bar and the style controls
// are added to the page on which that selector sits.
TStylePage::TStylePage(TfrmDLGOptions& dlg, TBigIniFile& settings)
    : QObject(&dlg), dlg_(dlg), settings_(settings), edit_(std::make_unique<TSettingsEdit>(settings))
{
    auto* combo = dlg_.ctl<QComboBox>("cboChapterStyles");
    QWidget* page = combo->parentWidget();
    auto* l = qobject_cast<QVBoxLayout*>(page->layout());
    auto* bar = new QToolBar(page);
    bar->setObjectName(QStringLiteral("tbChapterStyles"));
    // Edit shares its handler with choosing a style in the selector, so pressing it saves the
    // shown style and loads it again.
    const std::pair<const char*, void (TStylePage::*)()> buttons[] = {
        {"btnStyleAdd", &TStylePage::btnStyleAddClick},
        {"btnStyleEdit", &TStylePage::cboChapterStylesClick},
        {"btnStyleSave", &TStylePage::btnStyleSaveClick},
        {"btnStyleDelete", &TStylePage::btnStyleDeleteClick}};
    // Matched to the buttons by position through i, so both lists must keep the same order and
    // length.
    const char* captions[] = {"Add", "Edit", "Save", "Delete"};
    int i = 0;
    for (auto [n, handler] : buttons) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(n));
        b->setText(QLatin1String(captions[i++]));
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, h = handler] { (this->*h)(); });
    }
    if (l) {
        l->insertWidget(1, bar); // under the page header
        optionsui::addColorButton(l, page, "btnStyle_FG", "Text Colour : ");
        optionsui::addColorButton(l, page, "btnStyle_BG", "Background Colour : ");
        auto* flags = new QListWidget(page);
        flags->setObjectName(QStringLiteral("lvStyleFlag"));
        flags->setViewMode(QListView::IconMode);
        flags->setResizeMode(QListView::Adjust);
        flags->setMovement(QListView::Static);
        flags->setGridSize(QSize(120, 48));
        flags->setIconSize(QSize(16, 16));
        // Each entry shows the marker the chapter list will draw for it ("Chapter" and "Nil" draw none).
        for (int m = 0; m <= kNilMarker; ++m)
            new QListWidgetItem(m == kNilMarker ? QIcon() : ChapterMarkerIcon(m), QLatin1String(kMarkers[m]), flags);
        l->addWidget(flags, 1);
    }
    // A style's font name is only what the file holds or the reset value.
    auto* font = dlg_.ctl<QWidget>("pnlStyleFont");
    // Though the panel is hidden, the font name still travels through cboStyleFont, from
    // LoadChapterStyle to shownStyle.
    font->setEnabled(false);
    font->setVisible(false);
    // Starts with no style chosen, so the reset values below belong to none.
    combo->setCurrentIndex(-1);
    connect(combo, &QComboBox::activated, this, [this] { cboChapterStylesClick(); });
    ResetStyleControls();
}

TStylePage::~TStylePage() = default;

std::string TStylePage::name(int index) const
{
    return S(dlg_.ctl<QComboBox>("cboChapterStyles")->itemText(index));
}

// Black on silver with no marker. LoadChapterStyle falls back on the same two colours when a
// stored colour cannot be read.
void TStylePage::ResetStyleControls()
{
    optionsui::setButtonColor(dlg_.ctl<QPushButton>("btnStyle_FG"), Qt::black);
    optionsui::setButtonColor(dlg_.ctl<QPushButton>("btnStyle_BG"), ToQColor(clSilver));
    dlg_.ctl<QListWidget>("lvStyleFlag")->setCurrentRow(kNilMarker);
    dlg_.ctl<QComboBox>("cboStyleFont")->setEditText(QStringLiteral("Times New Roman"));
}

void TStylePage::LoadChapterStyle(int index)
{
    if (index < 0) {
        ResetStyleControls();
        return;
    }
    settings_.TakeInOtherWrites();
    const TChapterStyle st = ReadChapterStyle(settings_, name(index));
    optionsui::setButtonColor(dlg_.ctl<QPushButton>("btnStyle_FG"), toColor(st.ForeColor, clBlack));
    optionsui::setButtonColor(dlg_.ctl<QPushButton>("btnStyle_BG"), toColor(st.BackColor, clSilver));
    dlg_.ctl<QComboBox>("cboStyleFont")->setEditText(Q(st.FontName));
    // A negative flag means no marker and selects "Nil", the reverse of what shownStyle does.
    dlg_.ctl<QListWidget>("lvStyleFlag")->setCurrentRow(st.Flag < 0 ? kNilMarker : st.Flag);
    // The style is written from the controls into a scratch settings object, and that is noted as
    // the starting point. A stored colour that could not be read shows as the default, and this
    // way the replacement does not pass for a change made by the user.
    TBigIniFile rendered{std::string()};
    WriteChapterStyle(rendered, name(index), shownStyle());
    edit_->NoteShown(rendered);
}

TChapterStyle TStylePage::shownStyle() const
{
    TChapterStyle st;
    st.ForeColor = ColorToString(FromQColor(optionsui::buttonColor(dlg_.ctl<QPushButton>("btnStyle_FG"))));
    st.BackColor = ColorToString(FromQColor(optionsui::buttonColor(dlg_.ctl<QPushButton>("btnStyle_BG"))));
    st.FontName = S(dlg_.ctl<QComboBox>("cboStyleFont")->currentText());
    const QListWidgetItem* marker = dlg_.ctl<QListWidget>("lvStyleFlag")->currentItem();
    // Both no selection and "Nil" give -1; otherwise the row is the flag, so "Heart" gives 22.
    st.Flag = !marker || marker->text().compare(QStringLiteral("NIL"), Qt::CaseInsensitive) == 0
                  ? -1
                  : dlg_.ctl<QListWidget>("lvStyleFlag")->row(marker);
    return st;
}

void TStylePage::SaveChapterStyle(int index)
{
    if (index < 0) {
        ResetStyleControls();
        return;
    }
    // Only what the writer changed of the style shown; a write that could not be made is said where
    // every write of the settings is.
    WriteChapterStyle(edit_->Edited(), name(index), shownStyle());
    edit_->Write();
}

void TStylePage::cboChapterStylesClick()
{
    const int selected = dlg_.ctl<QComboBox>("cboChapterStyles")->currentIndex();
    if (selected < 0)
        return;
    // The old style must be saved before the controls are reset and loaded, as its edits exist
    // nowhere else.
    if (CurrentStyleIndex != -1)
        SaveChapterStyle(CurrentStyleIndex);
    CurrentStyleIndex = selected;
    ResetStyleControls();
    LoadChapterStyle(CurrentStyleIndex);
}

void TStylePage::btnStyleAddClick()
{
    const std::string typed = InputText("Quillaro", "Enter Style Name : ", "");
    if (typed.empty())
        return;
    auto* combo = dlg_.ctl<QComboBox>("cboChapterStyles");
    const int existing = IndexIgnoringCase(*combo, Q(typed));
    // A known name, letter case aside, is shown instead of being added twice. Setting the index
    // does not fire activated, so the style is loaded by hand.
    if (existing >= 0) {
        ResetStyleControls();
        combo->setCurrentIndex(existing);
        CurrentStyleIndex = existing;
        LoadChapterStyle(existing);
        return;
    }
    combo->addItem(Q(typed));
    CurrentStyleIndex = combo->count() - 1;
    // The controls still hold what was shown before, so a new style starts with those values.
    SaveChapterStyle(CurrentStyleIndex);
    combo->setCurrentIndex(CurrentStyleIndex);
    // Loads the new style back from the settings, which also notes its values as the starting
    // point for later edits.
    cboChapterStylesClick();
}

void TStylePage::btnStyleSaveClick()
{
    const int i = dlg_.ctl<QComboBox>("cboChapterStyles")->currentIndex();
    if (i < 0) {
        ShowWarning("Quillaro", "Unable to save style (Nothing Selected)!");
        return;
    }
    SaveChapterStyle(i);
}

void TStylePage::btnStyleDeleteClick()
{
    auto* combo = dlg_.ctl<QComboBox>("cboChapterStyles");
    const int i = combo->currentIndex();
    if (i < 0 || Ask("Are you sure?") == 7)
        return;
    TBigIniFile& ini = settings_;
    // The section name is built from the selector's text, so this has to come before the item is
    // removed.
    ini.EraseSection("ChapterStyle_" + name(i));
    ini.UpdateFile();
    combo->removeItem(i);
    combo->setCurrentIndex(-1);
    // Without this the next choice would save the controls under an index that is gone or now
    // names another style.
    CurrentStyleIndex = -1;
}
