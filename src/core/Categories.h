#pragma once
#include <QStringList>

// The built-in story categories every category drop-down offers when the settings have none.
const QStringList& DefaultProjectCategories();
