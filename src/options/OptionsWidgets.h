#pragma once
// Small builders for the labelled rows of the option pages.
#include <QLineEdit>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;
class QColor;

namespace optionsui {

QCheckBox* addCheck(QVBoxLayout* l, QWidget* page, const char* name, const char* caption);
QComboBox* addCombo(QVBoxLayout* l, QWidget* page, const char* name, const char* label,
                    std::initializer_list<const char*> items, bool editable = false);
QSpinBox* addSpin(QVBoxLayout* l, QWidget* page, const char* name, const char* label, int min, int max);
QLineEdit* addLine(QVBoxLayout* l, QWidget* page, const char* name, const char* label);
// A file-name field with a browse button.
QLineEdit* addFile(QVBoxLayout* l, QWidget* page, const char* name, const char* label, const char* filter);
// A folder field with a browse button.
QLineEdit* addFolder(QVBoxLayout* l, QWidget* page, const char* name, const char* label);
// A button that shows and chooses a colour, kept in its "color" property.
QPushButton* addColorButton(QVBoxLayout* l, QWidget* page, const char* name, const char* label);
void setButtonColor(QPushButton* b, const QColor& c);
QColor buttonColor(const QPushButton* b);

} // namespace optionsui
