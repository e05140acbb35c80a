#pragma once
// The pieces the planning dialogs share: the header, the labelled rows, the file-name field with
// its browse button and the date fields with their calendar.
#include <QString>

#include <functional>

class TDateBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// A 32-pixel white header with a picture and the caption as a bold navy title ("Label1").
QWidget* NewDialogHeader(QDialog& Dialog, const QString& Caption);

// A label on silver ground, right-aligned, in column 0 of the row.
void AddRowLabel(QGridLayout& Grid, int Row, const QString& Caption);

struct TFileNameField {
    QLineEdit* Edit = nullptr;
    QToolButton* Button = nullptr;
    QHBoxLayout* Row = nullptr; // the edit and its button side by side, for the dialog's grid
};
// An HTML file name with a browse button that asks for a file to write ("Select Plan Filename");
// the browser starts in the folder `StartFolder` gives, else in the field's own folder.
TFileNameField NewPlanFileNameField(QWidget* Parent, const QString& Name, std::function<QString()> StartFolder = {});

// The "Filename : " row that every planning dialog ends with: the label, the field `feFilename` and
// its browse button, placed in row `Row` of the dialog's grid.
TFileNameField AddFileNameRow(QGridLayout& Grid, int Row, QWidget* Parent, std::function<QString()> StartFolder = {});

// A sheet is written to the file the author names, so OK stays off while no name is given.
void EnableOkWithFileName(QPushButton& Ok, QLineEdit& FileName);

struct TDateField {
    TDateBox* Edit = nullptr;
    QToolButton* Button = nullptr;
};
// A date shown in the locale's order, as the report beside it gives dates, with a calendar
// button ("Click to Select").
TDateField NewDateField(QWidget* Parent, const QString& Name, const QString& ButtonHint);

// The calendar `dlgDate` on the field's date; when confirmed the field takes the chosen date and
// the result is true.
bool PickDateInCalendar(QWidget* Parent, TDateBox& Field);
