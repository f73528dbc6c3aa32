/*
 * Checks the fixed identity that ApplicationInfo reports: names, version text and number, manual
 * file name, platform codes, build date parsing, the default canvas size, and the folders the
 * Application class derives from the organisation and product names set by the test entry.
 */
#include "application.h"
#include "applicationinfo.h"

#include <gtest/gtest.h>

using detail::ApplicationInfo;

TEST(ProductIdentity, NamesAndVersion)
{
    const ApplicationInfo& info = ApplicationInfo::Instance();
    EXPECT_EQ(info.GetApplicationName(), "Mirovane");
    EXPECT_EQ(info.GetProductKey(), "mirovane");
    EXPECT_EQ(info.GetVersionString(), "1.1.5");
    // The number is the version text's digits read as one integer: "1.1.5" gives 115.
    EXPECT_EQ(info.GetVersionNumber(), 115);
    EXPECT_EQ(info.GetManualFileName(), "Mirovane_Manual_v.1.0.5.pdf");
}

TEST(ProductIdentity, PlatformCodes)
{
    // Codes 0 to 2 map to platforms; any value outside that range, below or above, gives an empty
    // string.
    EXPECT_EQ(ApplicationInfo::GetPlatformCode(0), "win");
    EXPECT_EQ(ApplicationInfo::GetPlatformCode(1), "mac");
    EXPECT_EQ(ApplicationInfo::GetPlatformCode(2), "lin");
    EXPECT_EQ(ApplicationInfo::GetPlatformCode(3), "");
    EXPECT_EQ(ApplicationInfo::GetPlatformCode(-1), "");
}

TEST(ProductIdentity, BuildDateParsesCompilerDates)
{
    // The compiler's date macro pads a one-digit day with a space, so "May  7" must parse the same
    // way as a two-digit day.
    EXPECT_EQ(ApplicationInfo::ParseBuildDate("May  7 2020"), QDate(2020, 5, 7));
    EXPECT_EQ(ApplicationInfo::ParseBuildDate("Dec 13 2026"), QDate(2026, 12, 13));
    EXPECT_TRUE(ApplicationInfo::Instance().GetBuildDate().isValid());
}

TEST(ProductIdentity, DefaultCanvasSizes)
{
    const CanvasSize size = ApplicationInfo::Instance().GetDefaultCanvasSize();
    EXPECT_EQ(size.width, 2000.0);
    EXPECT_EQ(size.height, 1500.0);
    EXPECT_EQ(size.unit, CanvasSize::Pixels);
    EXPECT_EQ(size.resolution, 72);
}

TEST(FolderLocations, DataLocationIsNamedAfterOrganisationAndProduct)
{
    // The test entry sets the organisation to "Tallowgate" and the application to "Mirovane", and
    // the data folder ends with both names in that order.
    EXPECT_TRUE(Application::GetDataLocation().endsWith("/Tallowgate/Mirovane"))
        << Application::GetDataLocation().toStdString();
    EXPECT_EQ(Application::GetExecutableDirPath(), Application::GetApplicationDirPath());
    EXPECT_FALSE(Application::GetPicturesLocation().isEmpty());
}
