#pragma once
// The program's locale for as long as the object lives: case changes and case-blind matching
// follow the writer's language.
#include <QLocale>

namespace testenv {

class LocaleInUse {
public:
    explicit LocaleInUse(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~LocaleInUse() { QLocale::setDefault(before_); }
    LocaleInUse(const LocaleInUse&) = delete;
    LocaleInUse& operator=(const LocaleInUse&) = delete;

private:
    QLocale before_;
};

} // namespace testenv
