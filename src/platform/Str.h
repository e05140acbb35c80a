#pragma once
// Conversions at the boundary between the UTF-8 core (std::string) and Qt (QString).
#include <QString>
#include <string>

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }
