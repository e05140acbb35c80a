#pragma once
// The template chooser of New from template: lists the templates folder's templates, adds
// existing template files to it and deletes templates.
#include <QDialog>
#include <string>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;
class QToolButton;

class TfrmDLGTemplate : public QDialog {
    Q_OBJECT
public:
    TfrmDLGTemplate(QWidget* owner, const std::string& templatesDir);

    QListWidget* lvTemplates = nullptr;
    QToolButton* btnAddToTemplates = nullptr;
    QToolButton* btnDeleteTemplate = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer* tmrUpdate = nullptr;

    // The templates of the folder (not its subfolders), one row each: the name without folder
    // and extension, the full path kept with the row.
    void fillTemplates();
    // The full path of the selected row; "" without one.
    std::string selectedTemplate() const;

    void btnAddToTemplatesClick();
    void btnDeleteTemplateClick();
    void lvTemplatesDblClick();
    void tmrUpdateTimer();

private:
    QListWidgetItem* addRow(const QString& caption, const QString& path);
    std::string templatesDir_;
};
