#pragma once
// The window of every element editor. With changes made since it came up, Escape, Cancel and the
// close box ask before the changes are thrown away; without changes they close at once.
#include <QDialog>
#include <QStringList>

class TElementDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    void reject() override;
    // A field differs from what it showed when the editor came up (false before it was shown).
    bool hasChanges() const;

protected:
    bool event(QEvent* event) override;
    // What the editor keeps beside its fields (a colour behind a plain button); counted as fields.
    virtual QStringList keptValues() const { return {}; }

private:
    QStringList state() const;
    QStringList shown_;
    bool watching_ = false;
};
