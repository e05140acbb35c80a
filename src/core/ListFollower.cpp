#include "core/ListFollower.h"

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QObject>

namespace {

// Gathers the changes of one pass of events into one call, queued behind the events being
// handled (a posted call, not a timer: it is no later than the next pass).
class TListFollower : public QObject {
public:
    TListFollower(QObject& context, std::function<void()> changed) : QObject(&context), changed_(std::move(changed)) {}

    void due()
    {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                pending_ = false;
                changed_();
            },
            Qt::QueuedConnection);
    }

private:
    std::function<void()> changed_;
    bool pending_ = false;
};

} // namespace

void FollowListChanges(QAbstractItemModel& model, QObject& context, int lastColumn, std::function<void()> changed)
{
    auto* follower = new TListFollower(context, std::move(changed));
    const auto due = [follower] { follower->due(); };
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, follower, due);
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, follower, due);
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, follower, due);
    QObject::connect(&model, &QAbstractItemModel::modelReset, follower, due);
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, follower, due);
    QObject::connect(&model, &QAbstractItemModel::dataChanged, follower,
                     [follower, lastColumn](const QModelIndex& from, const QModelIndex&) {
                         if (from.column() <= lastColumn)
                             follower->due();
                     });
}
