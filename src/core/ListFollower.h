#pragma once
// Lists that copy their entries from another list (choices that name story elements) follow it:
// one call soon after its rows or the cells that name them change, however many changes came
// together (a list filled row by row at open is followed once, not once a row).
#include <functional>

class QAbstractItemModel;
class QObject;

// Calls `changed` once the events being handled are done (a queued call), after rows of `model` were added,
// removed or moved, the model was reset or re-sorted, or a cell of a column up to `lastColumn`
// changed. The following ends with `context`.
void FollowListChanges(QAbstractItemModel& model, QObject& context, int lastColumn, std::function<void()> changed);
