#pragma once
// Element rows drawn in the colours their records choose.
#include <QStyledItemDelegate>

class TOpenWork;

class TElementRowColours : public QStyledItemDelegate {
public:
    // `strict`: a colour text that does not convert gives the row a silver background. The
    // record's GUID is in `guidColumn`, its colours under `foreKey` and `backKey`.
    TElementRowColours(const TOpenWork& work, bool strict, QObject* parent, const char* foreKey = "ForeColor",
                       const char* backKey = "BackColor", int guidColumn = 0);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const TOpenWork& work_;
    bool strict_;
    const char* foreKey_;
    const char* backKey_;
    int guidColumn_;
};
