#pragma once
// Fixed date and time forms for the report tests, whatever the machine's locale.
#include "platform/ShortDate.h"

#include <gtest/gtest.h>

class FixedDateFormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setShortDateFormat(platform::TShortDateFormat(QStringLiteral("dd/MM/yyyy"), QLatin1Char('/')));
        platform::setLongTimeFormat(QStringLiteral("HH:mm:ss"));
    }
    void TearDown() override
    {
        platform::setShortDateFormat(platform::TShortDateFormat::fromSystemLocale());
        platform::setLongTimeFormat(QString());
    }
};
