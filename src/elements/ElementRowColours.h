#pragma once
// Element rows drawn in the colours their records choose.
#include <QStyledItemDelegate>

class TfrmMain;

class TElementRowColours : public QStyledItemDelegate {
public:
    // `strict`: a colour text that does not convert gives the row a silver background.
    TElementRowColours(TfrmMain& main, bool strict, QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TfrmMain& main_;
    bool strict_;
};
