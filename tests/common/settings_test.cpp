#include "application.h"
#include "canvassize.h"
#include "settings.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QStandardPaths>

#include <sstream>

namespace {

QByteArray settingsFileText()
{
    return testenv::readFile(Settings::FilePath());
}

} // namespace

TEST(SettingsIni, LivesInTheDataFolderAndNeverAtTheRoot)
{
    EXPECT_EQ(Settings().fileName(), Application::GetDataLocation() + "/Data/settings.ini");
    EXPECT_EQ(Settings::FilePathIn("/data/app"), "/data/app/Data/settings.ini");
    EXPECT_EQ(Settings::FilePathIn(QString()), QString());
}

TEST(SettingsIni, GeneralGroupInAnyCaseIsStoredAtTheTopLevel)
{
    {
        Settings settings;
        settings.beginGroup("GENERAL");
        settings.setValue("dpi_multiplier", "2");
        settings.endGroup();
        settings.beginGroup("new");
        settings.setValue("dpi", "300");
    }
    const QByteArray text = settingsFileText();
    EXPECT_TRUE(text.contains("[General]\ndpi_multiplier=2\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[new]\ndpi=300\n")) << text.toStdString();

    Settings settings;
    settings.beginGroup("general");
    EXPECT_EQ(settings.value("dpi_multiplier").toString(), "2");

    EXPECT_EQ(Settings::ToFileGroup("General"), "");
    EXPECT_EQ(Settings::ToFileGroup("tools"), "tools");
    EXPECT_EQ(Settings::FromFileGroup(""), "general");
    EXPECT_EQ(Settings::FromFileGroup("tools"), "tools");
}

TEST(SettingsIni, DefaultsComeFromTheTableBeforeTheCaller)
{
    Settings settings;
    struct Case
    {
        QString group;  // empty: the top level
        QString key;
        QVariant callerDefault;
        QVariant expected;
    };
    const Case cases[] = {
        {"general", "spinbox_mouse_sensitivity", 50, QString("80")},
        {"", "dpi_multiplier", 2, QString("1")},
        {"", "new/dpi", QVariant(), QVariant()},  // looked up as general/new/dpi
        {"new", "dpi", 1, QString("72")},
        {"general", "tooltips_show", true, true},  // not in the table
        {"general", "language", QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        if (!c.group.isEmpty())
            settings.beginGroup(c.group);
        const QVariant value = settings.value(c.key, c.callerDefault);
        EXPECT_EQ(value, c.expected) << c.group.toStdString() << "/" << c.key.toStdString();
        EXPECT_EQ(value.type(), c.expected.type()) << c.key.toStdString();
        if (!c.group.isEmpty())
            settings.endGroup();
    }

    settings.beginGroup("new");
    settings.setValue("dpi", "150");
    EXPECT_EQ(settings.value("dpi", 1).toString(), "150");  // a stored value wins
}

TEST(SettingsIni, DefaultsTableHoldsTheLibrarysDefaults)
{
    const Settings::DefaultsTable& table = Settings::DefaultsInstance();
    EXPECT_EQ(table.size(), 147);

    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const std::pair<const char*, QVariant> entries[] = {
        {"general/theme", QString("0")},
        {"general/dpi_multiplier", QString("1")},
        {"general/jpeg_quality", QString("100")},
        {"general/spinbox_tablet_sensitivity", QString("80")},
        {"general/psd_compression_enabled", QString("1")},
        {"new/canvas_width", QString("2000")},
        {"new/canvas_height", QString("1500")},
        {"new/dpi", QString("72")},
        {"new/units", QString("0")},
        {"new/bg_paper_filename", QString(":images/varnelo/Aquarelle.png")},
        {"new/createDrops", QString("true")},
        {"new/textureVisibility", QString("5")},
        {"tools/resize_color", QColor(200, 0, 0, 255)},
        {"tools/particle_system", QString("QUENMAR")},
        {"tools/steady_stroke", QString("false")},
        {"palette/picture_file_path", pictures},
        {"palette/text_file_path", documents},
        {"palette/textures_color", QString("")},
        {"safe_boundary/color", QString("#666666")},
        {"leap/mouse_press", QString("0")},
        {"wacom/use_pressure", QString("1")},
        {"dialog_info/show_dialog_id_3", QString("1")},
        {"shortcut/filename", QString("shortcuts")},
        {"fluid/flow_color", QString("#00e6ff")},
        {"guidelines/vertical", QString("3")},
        {"final_render/path", pictures + "/anim"},
        {"final_render/tmp_dir", QString("temp-tessivar-c86f16ad3")},
        {"stencils/color", QColor(245, 40, 0, 255)},
        {"stencils/import_path", pictures},
        {"selection/opacity", QString("0.545")},
        {"tablet/two_finger_rotation_enabled", QString("1")},
        {"reference_image/path", pictures},
        {"END", QString("")},
    };
    for (const auto& [key, expected] : entries) {
        ASSERT_TRUE(table.contains(key)) << key;
        EXPECT_EQ(table.value(key), expected) << key;
        EXPECT_EQ(table.value(key).type(), expected.type()) << key;
    }

    // Both memory keys hold the same unsigned 64-bit figure.
    EXPECT_EQ(table.value("general/memory").type(), QVariant::ULongLong);
    EXPECT_EQ(table.value("general/memory"), table.value("animation/memory"));

    // 20 pressure-controlled parameters, each with a checked flag and a strength.
    int checked = 0;
    int strengths = 0;
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it.key().startsWith("wacom/checked_")) {
            ++checked;
            EXPECT_EQ(it.value(), QString("1"));
        } else if (it.key().startsWith("wacom/val_")) {
            ++strengths;
            const int strength = it.value().toInt();
            EXPECT_TRUE(strength >= 0 && strength <= 100) << it.key().constData();
        }
    }
    EXPECT_EQ(checked, 20);
    EXPECT_EQ(strengths, 20);
    EXPECT_EQ(Settings::LookupDefault(table, "general", "theme"), QString("0"));
    EXPECT_FALSE(Settings::LookupDefault(table, "general", "missing").isValid());
}

TEST(SettingsIni, MemoryFigureFromTheAvailableMemory)
{
    EXPECT_EQ(detail::settingsMemoryFigure(8000000000ull), 6266666496ull);
    EXPECT_EQ(detail::settingsMemoryFigure(200000000ull), 286666784ull);  // the fallback
}

TEST(CanvasSizeUnits, ConversionsAndPrintedForm)
{
    const CanvasSize size{2000.0, 1500.0, CanvasSize::Pixels, 72};
    const CanvasSize inches = CanvasSize::ConvertTo(size, CanvasSize::Inches);
    EXPECT_NEAR(inches.width, 27.7778, 1e-4);
    EXPECT_NEAR(inches.height, 20.8333, 1e-4);
    EXPECT_EQ(inches.unit, CanvasSize::Inches);
    EXPECT_EQ(inches.resolution, 72);

    const CanvasSize centimeters = CanvasSize::ConvertTo(size, CanvasSize::Centimeters);
    EXPECT_NEAR(centimeters.width, 70.5556, 1e-4);
    EXPECT_NEAR(centimeters.height, 52.9167, 1e-4);

    const CanvasSize back = CanvasSize::ConvertTo(centimeters, CanvasSize::Pixels);
    EXPECT_NEAR(back.width, 2000.0, 1e-9);
    EXPECT_NEAR(back.height, 1500.0, 1e-9);

    const CanvasSize unknownSource = CanvasSize::ConvertTo({10.0, 10.0, 7, 72}, CanvasSize::Pixels);
    EXPECT_EQ(unknownSource.width, -1.0);
    EXPECT_EQ(unknownSource.height, -1.0);
    const CanvasSize unknownTarget = CanvasSize::ConvertTo(size, 3);
    EXPECT_EQ(unknownTarget.width, -1.0);
    EXPECT_EQ(unknownTarget.unit, 3);

    EXPECT_EQ(CanvasSize::UnitName(0), "px");
    EXPECT_EQ(CanvasSize::UnitName(1), "cm");
    EXPECT_EQ(CanvasSize::UnitName(2), "inch");
    EXPECT_EQ(CanvasSize::UnitName(5), "");

    std::ostringstream text;
    text << size << " | " << inches;
    EXPECT_EQ(text.str(), "size:2000x1500 px dpi:72 | size:27.7778x20.8333 inch dpi:72");
}
