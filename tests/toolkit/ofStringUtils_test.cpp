/*
 * Checks text-to-number, text-to-flag and value-to-text conversions against tables of inputs. It
 * also checks the timestamp formatter by reading the clock just before and just after it, under a
 * time zone set by the test.
 */
#include "ofStringUtils.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <regex>

TEST(Conversions, NumbersAndFlagsFromText)
{
    struct IntCase { const char* text; int value; };
    // Leading blanks and a sign are accepted, and reading stops at the first non-digit. Text with
    // no digits gives 0, and values out of range saturate at INT_MAX or INT_MIN.
    for (const IntCase& c : {IntCase{"1920", 1920}, {"  -12px", -12}, {"+8", 8}, {"7a", 7},
                             {"", 0}, {"abc", 0}, {"3.9", 3}, {"99999999999", INT_MAX},
                             {"-99999999999", INT_MIN}})
        EXPECT_EQ(ofToInt(c.text), c.value) << c.text;

    struct DoubleCase { const char* text; double value; };
    // A comma is not a decimal point, so "2,5" stops at 2.
    for (const DoubleCase& c : {DoubleCase{"0.47", 0.47}, {"3.14159", 3.14159}, {" -1.5e2", -150.0},
                                {"1e-3", 0.001}, {"2,5", 2.0}, {"", 0.0}, {"x1", 0.0}})
        EXPECT_DOUBLE_EQ(ofToDouble(c.text), c.value) << c.text;

    struct BoolCase { const char* text; bool value; };
    // "true" is matched in any case, and any non-zero integer counts as true. Other words, or a
    // leading blank, give false.
    for (const BoolCase& c : {BoolCase{"true", true}, {"TRUE", true}, {"False", false},
                              {"1", true}, {"-3", true}, {"0", false}, {"", false},
                              {"yes", false}, {" true", false}})
        EXPECT_EQ(ofToBool(c.text), c.value) << c.text;
}

TEST(Conversions, ValuesToTextInTheDefaultStreamForm)
{
    // Doubles use the default stream precision of six significant digits, with no trailing zeros.
    EXPECT_EQ(ofToString(3.14159265358979), "3.14159");
    EXPECT_EQ(ofToString(1.0), "1");
    EXPECT_EQ(ofToString(0.47), "0.47");
    EXPECT_EQ(ofToString(1e-7), "1e-07");
    EXPECT_EQ(ofToString(-2400), "-2400");
    EXPECT_EQ(ofToString(std::string("text")), "text");
}

TEST(Timestamp, WritesTheLocalTimeWithStrftimeCodes)
{
    // Five and a half hours east of UTC, so local time and UTC differ in hour and minute.
    setenv("TZ", "XST-05:30", 1);
    // tzset makes the new TZ take effect in this process. In POSIX form, "-05:30" means local time
    // is UTC plus 5:30.
    tzset();

    // The stamp is taken between these two clock readings, so it must match one of them even if a
    // second ticks over in between.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(5 * 3600 + 1800);
    const std::string stamp = ofGetTimestampString("%Y%m%d-%H%M%S");
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(5 * 3600 + 1800);

    EXPECT_TRUE(std::regex_match(stamp, std::regex("\\d{8}-\\d{6}"))) << stamp;
    const QString format = "yyyyMMdd-HHmmss";
    const QString text = QString::fromStdString(stamp);
    EXPECT_TRUE(text == before.toString(format) || text == after.toString(format)) << stamp;

    // %% gives a single percent sign, and an empty format gives empty text.
    EXPECT_EQ(ofGetTimestampString("100%%"), "100%");
    EXPECT_EQ(ofGetTimestampString(""), "");

    // A text far longer than its format comes out whole.
    std::string longFormat;
    for (int i = 0; i < 60; ++i)
        longFormat += "%c|";
    const std::string longText = ofGetTimestampString(longFormat);
    // Each %c date ends up between separators and is longer than 20 characters, so none of the 60
    // is cut short.
    EXPECT_EQ(std::count(longText.begin(), longText.end(), '|'), 60);
    EXPECT_GT(longText.size(), 60u * 20);
}
