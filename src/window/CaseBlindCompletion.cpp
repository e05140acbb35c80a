/*
 * Attaches to a drop-down a child object that listens to typing, finds the rows whose case-blind
 * keys begin with the typed text, and either appends the rest of the first match as a selection or
 * opens a popup of the matches. The keys are built on first use and rebuilt after the model
 * reports a change. An application-wide event filter gives inline completion to editable boxes
 * without a completer, and a property on each box records the one it has.
 */
#include "window/CaseBlindCompletion.h"

#include "core/CaseBlindLists.h"
#include "core/TextSearch.h"
#include "platform/Str.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QStringListModel>

#include <string>
#include <vector>

namespace {

const char* const kCompleter = "quillaroCaseBlindCompleter";

class TCaseBlindCompleter final : public QObject {
public:
    TCaseBlindCompleter(QComboBox& box, TCompletion how) : QObject(&box), box_(box), how_(how)
    {
        const QAbstractItemModel* model = box.model();
        // Signals only mark the keys as out of date; the next lookup rebuilds them once, however
        // many rows were added in between.
        const auto stale = [this] { keyed_ = false; };
        connect(model, &QAbstractItemModel::rowsInserted, this, stale);
        connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
        connect(model, &QAbstractItemModel::rowsMoved, this, stale);
        connect(model, &QAbstractItemModel::dataChanged, this, stale);
        connect(model, &QAbstractItemModel::modelReset, this, stale);
        connect(model, &QAbstractItemModel::layoutChanged, this, stale);
        // textEdited comes from the user's typing and not from setText, so the completion that
        // edited writes does not call it again.
        connect(box.lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { edited(text); });
        if (how_ == TCompletion::List) {
            list_ = new QCompleter(this);
            shown_ = new QStringListModel(list_);
            list_->setModel(shown_);
            list_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
            list_->setWidget(box.lineEdit());
            connect(list_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
                    [this](const QModelIndex& index) { picked(index.row()); });
        }
    }

private:
    void edited(const QString& text)
    {
        if (how_ == TCompletion::List) {
            offer(text);
            return;
        }
        // Only what the writer adds at the end is completed: a key that takes the completion away
        // (Backspace, Delete) leaves the text as the writer left it.
        QLineEdit* edit = box_.lineEdit();
        // With "Str" completed to "Straße", Backspace removes the selected "aße" and leaves "Str":
        // no longer than typed_, so nothing is completed again.
        const bool added = text.size() > typed_.size() && text.startsWith(typed_) && edit->cursorPosition() == text.size();
        typed_ = text;
        if (!added)
            return;
        qsizetype end = 0;
        const std::vector<int> rows = beginning(text, true, &end);
        if (rows.empty())
            return;
        // The rest is cut where the match ended in the entry, not at the typed length, as the two
        // can differ when case folding changes the number of letters.
        const QString rest = box_.itemText(rows.front()).mid(end);
        if (rest.isEmpty())
            return;
        edit->setText(text + rest);
        // The negative length selects backwards and leaves the cursor after the typed text: for
        // "Str" and "aße" the call is (6, -3), with the cursor at 3. The next key then passes the
        // cursor test above.
        edit->setSelection(static_cast<int>(text.size() + rest.size()), -static_cast<int>(rest.size()));
    }

    void offer(const QString& text)
    {
        // An empty key would pass the key comparison for every row, so an empty text offers
        // nothing.
        rows_ = text.isEmpty() ? std::vector<int>() : beginning(text, false, nullptr);
        if (rows_.empty()) {
            list_->popup()->hide();
            return;
        }
        QStringList entries;
        for (const int row : rows_)
            entries << box_.itemText(row);
        shown_->setStringList(entries);
        list_->complete();
    }

    void picked(int shownRow)
    {
        if (shownRow < 0 || shownRow >= static_cast<int>(rows_.size()))
            return;
        // rows_ turns a popup row into a row of the box: with matches in rows 2 and 5, popup row 1
        // is row 5.
        const int row = rows_[static_cast<std::size_t>(shownRow)];
        box_.setCurrentIndex(row);
        box_.setEditText(box_.itemText(row));
        typed_ = box_.currentText();
    }

    // The rows whose entries begin with `typed` in their order: the first only with `first`, its
    // end (where the typed text stops in it) in `end`.
    std::vector<int> beginning(const QString& typed, bool first, qsizetype* end)
    {
        // The loop below uses key positions as box rows, so there must be one key for each row.
        if (!keyed_ || static_cast<int>(keys_.size()) != box_.count()) {
            keys_.clear();
            for (int row = 0; row < box_.count(); ++row)
                keys_.push_back(IgnoringCaseKey(S(box_.itemText(row))));
            keyed_ = true;
        }
        // Keys a typed text's key does not begin are passed over at once; the others are read as
        // the reader reads them (a text that ends inside an entry's character does not begin it).
        const std::u32string key = IgnoringCaseKey(S(typed));
        std::vector<int> rows;
        for (int row = 0; row < static_cast<int>(keys_.size()); ++row) {
            if (keys_[static_cast<std::size_t>(row)].compare(0, key.size(), key) != 0)
                continue;
            const qsizetype at = BeginsIgnoringCase(box_.itemText(row), typed);
            if (at < 0)
                continue;
            rows.push_back(row);
            if (first) {
                if (end)
                    *end = at;
                break;
            }
        }
        return rows;
    }

    QComboBox& box_;
    TCompletion how_;
    QString typed_;
    std::vector<std::u32string> keys_;
    bool keyed_ = false;
    QCompleter* list_ = nullptr;
    QStringListModel* shown_ = nullptr;
    std::vector<int> rows_;
};

class TCaseBlindCompletionInstaller final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Polish arrives before a widget is first shown, so a box that was given its own way while
        // being built already has the property and keeps it.
        if (event->type() == QEvent::Polish)
            if (auto* box = qobject_cast<QComboBox*>(watched); box && box->isEditable() && !box->property(kCompleter).isValid())
                CompleteIgnoringCase(*box, TCompletion::Inline);
        return false;
    }
};

} // namespace

void CompleteIgnoringCase(QComboBox& box, TCompletion how)
{
    if (!box.lineEdit())
        return;
    // Deleting the earlier completer also ends its connections; otherwise both would answer each
    // key. A box without one yields a null pointer, which delete accepts.
    delete qvariant_cast<QObject*>(box.property(kCompleter));
    // An editable QComboBox comes with a completer of Qt's own, which would otherwise complete
    // alongside this one.
    box.setCompleter(nullptr);
    QObject* completer = new TCaseBlindCompleter(box, how);
    box.setProperty(kCompleter, QVariant::fromValue(completer));
}

void InstallCaseBlindCompletion()
{
    static TCaseBlindCompletionInstaller* installer = nullptr;
    // A call made before the application object exists does nothing and can be repeated later;
    // after a successful one, further calls have no effect.
    if (installer || !qApp)
        return;
    installer = new TCaseBlindCompletionInstaller(qApp);
    qApp->installEventFilter(installer);
}
