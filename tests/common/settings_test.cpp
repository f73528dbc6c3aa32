/*
 * Tests where Settings keeps its INI file, how the general group maps onto the file's top level,
 * and the order in which a read falls back from a stored value to the defaults table and then to
 * the caller's default. Further tests pin the full defaults table entry by entry, the memory
 * figure derived from the available memory, and CanvasSize unit conversion and printing. The tests
 * read the raw file text, so a Settings object has to go out of scope, writing its changes, before
 * the text is checked.
 */
#include "application.h"
#include "canvassize.h"
#include "settings.h"
#include "testenv.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QStandardPaths>

#include <cstring>
#include <sstream>

namespace {

// Returns the raw bytes of the settings file, so the tests can check exactly how groups and keys
// were written.
QByteArray settingsFileText()
{
    return testenv::readFile(Settings::FilePath());
}

} // namespace

// The file sits in a Data subfolder of the data location, and an empty base folder gives an empty
// path rather than "/Data/settings.ini".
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
    // A group named "GENERAL" in any letter case is stored at the top level, which the INI format
    // writes as [General], while other groups keep their own names.
    EXPECT_TRUE(text.contains("[General]\ndpi_multiplier=2\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[new]\ndpi=300\n")) << text.toStdString();

    Settings settings;
    settings.beginGroup("general");
    EXPECT_EQ(settings.value("dpi_multiplier").toString(), "2");

    // The two mappings are inverses for the general group: "General" goes to the empty top-level
    // group, and the empty group comes back as lower-case "general".
    EXPECT_EQ(Settings::ToFileGroup("General"), "");
    EXPECT_EQ(Settings::ToFileGroup("tools"), "tools");
    EXPECT_EQ(Settings::FromFileGroup(""), "general");
    EXPECT_EQ(Settings::FromFileGroup("tools"), "tools");
}

// A value the file lacks is looked up in the defaults table under its group, and only when the
// table has no entry does the caller's default come back. Table defaults are mostly strings, so a
// caller's int 50 is answered with the string "80". The type is compared too, because a QVariant
// comparison alone can treat a string and a number as equal.
TEST(SettingsIni, DefaultsComeFromTheTableBeforeTheCaller)
{
    Settings settings;
    struct Case
    {
        // An empty group means the key is read at the top level, which the table treats as the
        // general group.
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
        // Groups are opened only for non-empty names and closed again after each case, so every
        // case starts at the top level.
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
    // A value stored in the file wins over both the table's "72" and the caller's 1.
    EXPECT_EQ(settings.value("dpi", 1).toString(), "150");  // a stored value wins
}

TEST(SettingsIni, DefaultsTableHoldsTheLibrarysDefaults)
{
    const Settings::DefaultsTable& table = Settings::DefaultsInstance();
    // 147 entries in all: the 105 listed below, the two memory figures and forty
    // pressure-parameter keys.
    EXPECT_EQ(table.size(), 147);

    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Every entry but the two memory figures and the forty pressure-parameter keys, whose
    // names are the brush engines' own: 105 of the 147.
    const std::pair<const char*, QVariant> entries[] = {
        {"general/theme", QString("0")},
        {"general/dpi_multiplier", QString("1")},
        {"general/zoom_at_cursor", QString("1")},
        {"general/autosave", QString("1")},
        {"general/autosave_interval", QString("10")},
        {"general/show_new_artwork", QString("1")},
        {"general/jpeg_quality", QString("100")},
        {"general/spinbox_mouse_sensitivity", QString("80")},
        {"general/spinbox_tablet_sensitivity", QString("80")},
        {"general/languages_auto_update", QString("1")},
        {"general/is_running", QString("0")},
        {"general/psd_compression_enabled", QString("1")},
        {"new/canvas_width", QString("2000")},
        {"new/canvas_height", QString("1500")},
        {"new/dpi", QString("72")},
        {"new/units", QString("0")},
        {"new/custom_bg_color", QString("#ff9900")},
        {"new/background_index", QString("0")},
        {"new/bg_paper_filename", QString(":images/varnelo/Aquarelle.png")},
        {"new/bg_paper_color", QString("#FFFFFF")},
        {"new/paper_texture_strength", QString("0.50")},
        {"new/paint_structure_strength", QString("16.0")},
        {"new/paper_scale", QString("1.0")},
        {"new/render_paper_on_strokes", QString("1")},
        {"new/createDrops", QString("true")},
        {"new/paperInfluence", QString("5")},
        {"new/borderDry", QString("5")},
        {"new/drySpeed", QString("5")},
        {"new/dropsSize", QString("5")},
        {"new/dropsLength", QString("5")},
        {"new/textureOnPaint", QString("5")},
        {"new/impastoDepth", QString("5")},
        {"new/textureVisibility", QString("5")},
        {"tools/automatic_brush_selection", QString("1")},
        {"tools/auto_show_water", QString("1")},
        {"tools/lazy_mouse_strength", QString("1")},
        {"tools/selected_tool_id", QString("7")},
        {"tools/resize_color", QColor(200, 0, 0, 255)},
        {"tools/locking_angle_idx", QString("5")},
        {"tools/painting_cursor", QString("3")},
        {"tools/particles_preview", QString("1")},
        {"tools/particle_system", QString("QUENMAR")},
        {"tools/use_artificial_mouse_pressure", QString("false")},
        {"tools/lazy_mouse", QString("true")},
        {"tools/steady_stroke", QString("false")},
        {"palette/tracing_size", QString("1")},
        {"palette/mixmode_sensitivity", QString("31")},
        {"palette/button_color_order", QString("0")},
        {"palette/switch_color_selector", QString("0")},
        {"palette/button_rgb_hsl", QString("0")},
        {"palette/radio_button_mode", QString("0")},
        {"palette/picture_file_path", pictures},
        {"palette/text_file_path", documents},
        {"palette/adjust_color_sensitivity", QString("5")},
        {"palette/textures_color", QString("")},
        {"palette/textures_opacity", QString("")},
        {"palette/value_grid_mode", QString("1")},
        {"palette/ver_grid_mode", QString("1")},
        {"palette/hor_grid_mode", QString("1")},
        {"palette/large_textures", QString("1")},
        {"safe_boundary/size_percent", QString("10")},
        {"safe_boundary/visible", QString("0")},
        {"safe_boundary/color", QString("#666666")},
        {"safe_boundary/opacity", QString("20")},
        {"leap/enabled", QString("1")},
        {"leap/mouse_press", QString("0")},
        {"wacom/use_pressure", QString("1")},
        {"dialog_info/show_dialog_id_0", QString("1")},
        {"dialog_info/show_dialog_id_1", QString("1")},
        {"dialog_info/show_dialog_id_2", QString("1")},
        {"dialog_info/show_dialog_id_3", QString("1")},
        {"shortcut/filename", QString("shortcuts")},
        {"fluid/bg_paper_filename", QString(":images/varnelo/Aquarelle.png")},
        {"fluid/bg_paper_color", QString("#FFFFFF")},
        {"fluid/paper_texture_strength", QString("0.50")},
        {"fluid/paint_structure_strength", QString("16.0")},
        {"fluid/paper_scale", QString("1.0")},
        {"fluid/render_paper_on_strokes", QString("1")},
        {"fluid/flow_color", QString("#00e6ff")},
        {"guidelines/horizontal", QString("3")},
        {"guidelines/vertical", QString("3")},
        {"final_render/ext", QString("name.#.format")},
        {"final_render/filename", QString("anim")},
        {"final_render/format", QString("png")},
        {"final_render/iterations", QString("5000")},
        {"final_render/padding", QString("5")},
        {"final_render/path", pictures + "/anim"},
        {"final_render/tmp_dir", QString("temp-tessivar-c86f16ad3")},
        {"stencils/current_stencils", QString("")},
        {"stencils/import_path", pictures},
        {"stencils/color", QColor(245, 40, 0, 255)},
        {"stencils/opacity", QString("50")},
        {"selection/color", QString("#ff001e")},
        {"selection/opacity", QString("0.545")},
        {"tablet/use_ink", QString("1")},
        {"tablet/high_precision", QString("1")},
        {"tablet/trackpad_sensitivity", QString("30")},
        {"tablet/pen_pressure_sensitivity_idx", QString("4")},
        {"tablet/pen_pressure_smoothness_idx", QString("4")},
        {"tablet/touch_enabled", QString("1")},
        {"tablet/single_touch_enabled", QString("1")},
        {"tablet/multitouch_enabled", QString("1")},
        {"tablet/two_finger_rotation_enabled", QString("1")},
        {"reference_image/path", pictures},
        {"END", QString("")},
    };
    // Guards the list length, so an entry dropped or added here changes the count and fails.
    ASSERT_EQ(std::size(entries), 105u);
    for (const auto& [key, expected] : entries) {
        ASSERT_TRUE(table.contains(key)) << key;
        EXPECT_EQ(table.value(key), expected) << key;
        // Checked separately from the value, so a default of the right value but a different
        // QVariant type still fails.
        EXPECT_EQ(table.value(key).type(), expected.type()) << key;
    }

    // Both memory keys hold the same unsigned 64-bit figure.
    EXPECT_EQ(table.value("general/memory").type(), QVariant::ULongLong);
    // Both keys hold one shared memory figure, whose size depends on the machine, so only type and
    // equality are checked.
    EXPECT_EQ(table.value("general/memory"), table.value("animation/memory"));

    // 20 pressure-controlled parameters, each with a checked flag and a strength.
    int checked = 0;
    int strengths = 0;
    // Walks the whole table counting the two pressure-parameter key families, and each must reach
    // 20.
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it.key().startsWith("wacom/checked_")) {
            ++checked;
            EXPECT_EQ(it.value(), QString("1"));
        } else if (it.key().startsWith("wacom/val_")) {
            ++strengths;
            const int strength = it.value().toInt();
            // Each strength has to parse as an integer from 0 to 100 inclusive.
            EXPECT_TRUE(strength >= 0 && strength <= 100) << it.key().constData();
        }
    }
    EXPECT_EQ(checked, 20);
    EXPECT_EQ(strengths, 20);
    // Each strength belongs to a checked flag of the same parameter.
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it.key().startsWith("wacom/val_")) {
            // Replaces the "wacom/val_" prefix with "wacom/checked_" to get the flag key of the
            // same parameter.
            const QByteArray flag = "wacom/checked_" + it.key().mid(int(std::strlen("wacom/val_")));
            EXPECT_TRUE(table.contains(flag)) << it.key().constData();
        }
    }
    // LookupDefault joins group and key into one table key, and a key the table lacks gives an
    // invalid QVariant.
    EXPECT_EQ(Settings::LookupDefault(table, "general", "theme"), QString("0"));
    EXPECT_FALSE(Settings::LookupDefault(table, "general", "missing").isValid());
}

TEST(SettingsIni, MemoryFigureFromTheAvailableMemory)
{
    // 8,000,000,000 bytes gives 6,266,666,496.
    EXPECT_EQ(detail::settingsMemoryFigure(8000000000ull), 6266666496ull);
    // A small figure makes the function fall back to a fixed value that is larger than the input
    // itself.
    EXPECT_EQ(detail::settingsMemoryFigure(200000000ull), 286666784ull);  // the fallback
}

TEST(CanvasSizeUnits, ConversionsAndPrintedForm)
{
    // 2000 × 1500 pixels at 72 dpi: 2000 / 72 = 27.7778 inches and 1500 / 72 = 20.8333 inches.
    const CanvasSize size{2000.0, 1500.0, CanvasSize::Pixels, 72};
    const CanvasSize inches = CanvasSize::ConvertTo(size, CanvasSize::Inches);
    EXPECT_NEAR(inches.width, 27.7778, 1e-4);
    EXPECT_NEAR(inches.height, 20.8333, 1e-4);
    EXPECT_EQ(inches.unit, CanvasSize::Inches);
    EXPECT_EQ(inches.resolution, 72);

    // Centimetres are inches × 2.54: 27.7778 × 2.54 = 70.5556.
    const CanvasSize centimeters = CanvasSize::ConvertTo(size, CanvasSize::Centimeters);
    EXPECT_NEAR(centimeters.width, 70.5556, 1e-4);
    EXPECT_NEAR(centimeters.height, 52.9167, 1e-4);

    // Converting back to pixels recovers 2000 and 1500 within 1e-9.
    const CanvasSize back = CanvasSize::ConvertTo(centimeters, CanvasSize::Pixels);
    EXPECT_NEAR(back.width, 2000.0, 1e-9);
    EXPECT_NEAR(back.height, 1500.0, 1e-9);

    // An unknown source unit (7) or target unit (3) gives −1 for both sides; an unknown target
    // still keeps its unit in the result.
    const CanvasSize unknownSource = CanvasSize::ConvertTo({10.0, 10.0, 7, 72}, CanvasSize::Pixels);
    EXPECT_EQ(unknownSource.width, -1.0);
    EXPECT_EQ(unknownSource.height, -1.0);
    const CanvasSize unknownTarget = CanvasSize::ConvertTo(size, 3);
    EXPECT_EQ(unknownTarget.width, -1.0);
    EXPECT_EQ(unknownTarget.unit, 3);

    EXPECT_EQ(CanvasSize::UnitName(0), "px");
    EXPECT_EQ(CanvasSize::UnitName(1), "cm");
    EXPECT_EQ(CanvasSize::UnitName(2), "inch");
    // Unit 5 has no name and yields the empty string.
    EXPECT_EQ(CanvasSize::UnitName(5), "");

    std::ostringstream text;
    text << size << " | " << inches;
    // The printed form is "size:WxH unit dpi:N", with the width and height at six significant
    // digits.
    EXPECT_EQ(text.str(), "size:2000x1500 px dpi:72 | size:27.7778x20.8333 inch dpi:72");
}
