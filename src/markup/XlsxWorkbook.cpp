#include "markup/XlsxWorkbook.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// "12", "-3", "0.25": digits with at most one point, no leading zero before other digits (a
// code such as "007" keeps its zeros as text) and few enough digits to survive as a double.
bool isPlainNumber(const std::string& s)
{
    std::size_t i = s.size() > 1 && s[0] == '-' ? 1 : 0;
    const std::size_t start = i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            ++digits;
        } else if (s[i] == '.' && !point && digits > 0) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > 15 || s.back() == '.')
        return false;
    return !(s[start] == '0' && s.size() > start + 1 && s[start + 1] != '.');
}

} // namespace

bool WriteXlsxWorkbook(const std::string& fileName, const std::vector<std::vector<std::string>>& rows,
                       std::string& error)
{
    error.clear();
    if (rows.size() > LXW_ROW_MAX) {
        error = lxw_strerror(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        return false;
    }
    // Written beside the target under a name of its own, then moved over it.
    const QFileInfo target(QString::fromStdString(fileName));
    const std::string partName =
        QDir(target.absolutePath())
            .filePath(QStringLiteral(".%1.%2.part").arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)))
            .toStdString();
    lxw_workbook* workbook = workbook_new(partName.c_str());
    if (!workbook) {
        error = lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return false;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_error cellError = LXW_NO_ERROR;
    for (std::size_t r = 0; sheet && r < rows.size() && cellError == LXW_NO_ERROR; ++r) {
        const std::vector<std::string>& row = rows[r];
        for (std::size_t c = 0; c < row.size() && cellError == LXW_NO_ERROR; ++c) {
            const std::string& cell = row[c];
            if (cell.empty())
                continue;
            const auto rr = static_cast<lxw_row_t>(r);
            const auto cc = static_cast<lxw_col_t>(c);
            double number = 0;
            // from_chars reads "." whatever the locale says the decimal point is.
            if (isPlainNumber(cell) &&
                std::from_chars(cell.data(), cell.data() + cell.size(), number).ec == std::errc())
                cellError = worksheet_write_number(sheet, rr, cc, number, nullptr);
            else
                cellError = worksheet_write_string(sheet, rr, cc, cell.c_str(), nullptr);
        }
    }
    // The writer reports a failed file operation by its own code only; the system's reason is
    // what the operation left in errno.
    errno = 0;
    const lxw_error closeError = workbook_close(workbook);
    const int systemError = errno;
    const lxw_error first = cellError != LXW_NO_ERROR ? cellError : closeError;
    if (first != LXW_NO_ERROR || !sheet) {
        error = sheet ? lxw_strerror(first) : lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED);
        if (closeError != LXW_NO_ERROR && systemError != 0)
            error += std::string("\n") + std::strerror(systemError);
        QFile::remove(QString::fromStdString(partName));
        return false;
    }
    if (std::rename(partName.c_str(), target.absoluteFilePath().toStdString().c_str()) != 0) {
        const int systemError = errno;
        QFile::remove(QString::fromStdString(partName));
        error = std::string(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE)) + "\n" + std::strerror(systemError);
        return false;
    }
    return true;
}
