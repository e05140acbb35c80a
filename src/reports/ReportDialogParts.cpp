/*
 * Builds the widgets that planning dialogs have in common and wires up the file-name part. The
 * makers return plain pointers; the widgets belong to their Qt parents, so a caller lays them out
 * but does not delete them. A file picked with the browse button is put into the edit, and that
 * text change is what lets EnableOkWithFileName switch OK on. Date fields come back without a
 * layout or a click handler, so the dialog has to place them and connect the button itself, for
 * which PickDateInCalendar does the asking.
 */
#include "reports/ReportDialogParts.h"

#include "core/FileFilters.h"
#include "platform/Modal.h"
#include "window/DateBox.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

QWidget* NewDialogHeader(QDialog& Dialog, const QString& Caption)
{
    auto* panel = new QWidget(&Dialog);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(32);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 0, 4, 0);
    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(Dialog.style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    auto* title = new QLabel(Caption, panel);
    title->setObjectName(QStringLiteral("Label1"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(17);
    title->setFont(bold);
    title->setStyleSheet(QStringLiteral("color: navy"));
    row->addWidget(icon);
    row->addWidget(title, 1);
    return panel;
}

void AddRowLabel(QGridLayout& Grid, int Row, const QString& Caption)
{
    // Created without a parent; the widget that owns the grid adopts it when it is added.
    auto* label = new QLabel(Caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background: silver; padding: 2px 4px;"));
    Grid.addWidget(label, Row, 0);
}

TFileNameField NewPlanFileNameField(QWidget* Parent, const QString& Name, std::function<QString()> StartFolder)
{
    TFileNameField f;
    f.Edit = new QLineEdit(Parent);
    f.Edit->setObjectName(Name);
    f.Edit->setPlaceholderText(QStringLiteral("Enter filename or use button to browse"));
    f.Button = new QToolButton(Parent);
    f.Button->setObjectName(Name + QStringLiteral("Button"));
    f.Button->setText(QStringLiteral("..."));
    f.Button->setToolTip(QStringLiteral("Click to browse"));
    // This layout has no parent yet, so the caller must add it to another layout, as
    // AddFileNameRow does.
    f.Row = new QHBoxLayout;
    f.Row->setSpacing(1);
    f.Row->addWidget(f.Edit, 1);
    f.Row->addWidget(f.Button);
    // The handler outlives the local struct, so it copies the edit's pointer and not a reference
    // to f. With Parent as context, the connection ends when Parent is destroyed.
    QLineEdit* edit = f.Edit;
    QObject::connect(f.Button, &QToolButton::clicked, Parent, [Parent, edit, StartFolder] {
        const QString folder =
            StartFolder ? StartFolder() : QFileInfo(edit->text().trimmed()).absolutePath();
        const QString start = edit->text().trimmed().isEmpty()
                                  ? folder
                                  : folder + QLatin1Char('/') + QFileInfo(edit->text().trimmed()).fileName();
        // The sheet asks before it replaces a file, so the browser does not ask as well.
        QString chosen = platform::chooseSaveFile(Parent, QStringLiteral("Select Plan Filename"), start,
                                                  ToQtFileFilter("HTML Files|*.html;*.htm"), false);
        // An empty answer means nothing was chosen, and the field keeps its text.
        if (chosen.isEmpty())
            return;
        // The name plan becomes plan.html, while plan.htm stays as it is.
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".html");
        edit->setText(chosen);
    });
    return f;
}

TFileNameField AddFileNameRow(QGridLayout& Grid, int Row, QWidget* Parent, std::function<QString()> StartFolder)
{
    AddRowLabel(Grid, Row, QStringLiteral("Filename : "));
    const TFileNameField file = NewPlanFileNameField(Parent, QStringLiteral("feFilename"), std::move(StartFolder));
    Grid.addLayout(file.Row, Row, 1);
    return file;
}

void EnableOkWithFileName(QPushButton& Ok, QLineEdit& FileName)
{
    QPushButton* ok = &Ok;
    QLineEdit* name = &FileName;
    const auto update = [ok, name] { ok->setEnabled(!name->text().trimmed().isEmpty()); };
    QObject::connect(name, &QLineEdit::textChanged, ok, update);
    // textChanged reports later edits only, so the state for the text already in the field has to
    // be set once here.
    update();
}

TDateField NewDateField(QWidget* Parent, const QString& Name, const QString& ButtonHint)
{
    TDateField f;
    f.Edit = new TDateBox(Parent);
    f.Edit->setObjectName(Name);
    f.Button = new QToolButton(Parent);
    f.Button->setObjectName(Name + QStringLiteral("Button"));
    f.Button->setText(QStringLiteral("..."));
    f.Button->setToolTip(ButtonHint);
    return f;
}

bool PickDateInCalendar(QWidget* Parent, TDateBox& Field)
{
    QDialog dlgDate(Parent);
    dlgDate.setObjectName(QStringLiteral("dlgDate"));
    dlgDate.setWindowTitle(QStringLiteral("Select Date"));
    auto* calendar = new QCalendarWidget(&dlgDate);
    calendar->setObjectName(QStringLiteral("calDate"));
    // The range goes in before the selection, so the calendar holds the starting date to the same
    // limits as the field.
    calendar->setDateRange(Field.minimumDate(), Field.maximumDate());
    calendar->setSelectedDate(Field.calendarStart());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlgDate);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlgDate, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlgDate, &QDialog::reject);
    auto* col = new QVBoxLayout(&dlgDate);
    col->addWidget(calendar);
    col->addWidget(buttons);
    if (platform::showModal(dlgDate) != QDialog::Accepted)
        return false;
    // The choice is read while dlgDate is still alive, and the field is touched only after OK;
    // cancelling leaves its date alone.
    Field.setDate(calendar->selectedDate());
    return true;
}
