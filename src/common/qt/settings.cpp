/*
 * Application settings kept in an ini file under the data location, with a built-in table of
 * defaults that value() consults before the caller's own default. The logical group "general" is
 * stored at the file's root, so beginGroup and value translate between logical and file group
 * names. The defaults table is built once, at the first lookup. At that moment Defaults() reads
 * the available memory, the standard paths and the default canvas size. settingsMemoryFigure turns
 * a byte count into the memory default that two keys share.
 */
#include "settings.h"

#include "application.h"
#include "applicationinfo.h"
#include "canvassize.h"
#include "memoryinfo.h"

#include <QColor>
#include <QStandardPaths>

#include <cmath>
#include <utility>

namespace {

// Matched without regard to letter case in ToFileGroup.
const QString kGeneralGroup = QStringLiteral("general");

// The pressure-controlled parameters of the brush engines with their default strength.
const std::pair<const char*, int> kPressureParameters[] = {
    {"size", 100},     {"opacity", 80},    {"flow", 60},      {"hardness", 30},
    {"spacing", 0},    {"angle", 0},       {"roundness", 20}, {"scatter", 10},
    {"jitter", 10},    {"hue", 0},         {"saturation", 0}, {"lightness", 0},
    {"wetness", 50},   {"dilution", 40},   {"bristles", 50},  {"grain", 30},
    {"smudge", 50},    {"blend", 50},      {"texture", 40},   {"tilt", 20},
};

// Decodes the literal as UTF-8.
QString text(const char* value) { return QString::fromUtf8(value); }

} // namespace

namespace detail {

// Linear in gigabytes: ((GB - 4) * 0.76666665 + 3.2) * 1e9. So 8e9 bytes give about 6.27e9, 4e9
// give 3.2e9, and 0 gives about 1.33e8; the result grows with the input and stays positive for any
// unsigned count.
std::uint64_t settingsMemoryFigure(std::uint64_t availableBytes)
{
    const float gigabytes = float(double(availableBytes) * 1e-9);
    // Every intermediate is rounded to float, so the figure carries about seven significant digits
    // and is not exact to the byte.
    const float bytes = float(((double(gigabytes) - double(4.0f)) * double(0.76666665f) + double(3.2f)) *
                              double(1e9f));
    return std::uint64_t(std::llround(double(bytes)));
}

} // namespace detail

// The file path is fixed at construction, and IniFormat keeps each group as a section.
Settings::Settings() : QSettings(FilePath(), QSettings::IniFormat) {}

Settings::~Settings() = default;

QString Settings::FilePath()
{
    return FilePathIn(Application::GetDataLocation());
}

QString Settings::FilePathIn(const QString& dataLocation)
{
    // An unknown data location must not put the file at the root of the file system.
    if (dataLocation.isEmpty())
        return QString();
    // "/x" becomes "/x/Data/settings.ini".
    return dataLocation + "/Data/settings.ini";
}

void Settings::beginGroup(const QString& group)
{
    // "general" in any letter case opens the root, where the ini format keeps ungrouped keys.
    QSettings::beginGroup(ToFileGroup(group));
}

QVariant Settings::value(const QString& key, const QVariant& defaultValue) const
{
    // group() gives the current file group, mapped back so that a key read at the root is looked
    // up as "general/<key>".
    const QVariant tableDefault = LookupDefault(DefaultsInstance(), FromFileGroup(group()), key);
    // A table default overrides the caller's defaultValue whenever one exists, so the caller's
    // value only applies to keys the table lacks.
    return QSettings::value(key, tableDefault.isValid() ? tableDefault : defaultValue);
}

// The ini format keeps keys without a group in its general section, so the logical
// group "general" is stored there.
QString Settings::ToFileGroup(const QString& group)
{
    // "General" and "GENERAL" both map to the root as well.
    return group.compare(kGeneralGroup, Qt::CaseInsensitive) == 0 ? QString() : group;
}

QString Settings::FromFileGroup(const QString& group)
{
    return group.isEmpty() ? kGeneralGroup : group;
}

const Settings::DefaultsTable& Settings::DefaultsInstance()
{
    // Built on the first call and kept for the process; C++ runs this initialisation once even
    // with concurrent first calls, so values read in Defaults, such as free memory, stay as they
    // were then.
    static const DefaultsTable table = [] {
        DefaultsTable built;
        Defaults(built);
        return built;
    }();
    return table;
}

QVariant Settings::LookupDefault(const DefaultsTable& table, const QString& group, const QString& key)
{
    // The key is "<group>/<key>" in UTF-8, such as "tools/lazy_mouse"; value() relies on a missing
    // key coming back as an invalid QVariant.
    return table.value((group + "/" + key).toUtf8());
}

void Settings::Defaults(DefaultsTable& table)
{
    const auto add = [&table](const QByteArray& key, const QVariant& value) {
        if (!table.contains(key))  // of two equal keys the first wins
            table.insert(key, value);
    };

    // One figure, taken from the memory free now, serves both general/memory and animation/memory
    // as an unsigned 64-bit value.
    const QVariant memory = qulonglong(detail::settingsMemoryFigure(availablePhysicalMemory()));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Width, height and resolution come from the size converted to pixels, while new/units takes
    // the unit of the unconverted size.
    const CanvasSize canvas =
        CanvasSize::ConvertTo(detail::ApplicationInfo::Instance().GetDefaultCanvasSize(), CanvasSize::Pixels);
    const QString paper = text(":images/varnelo/Aquarelle.png");

    // QString::number(0) is the same string "0" as the text() literals.
    add("general/theme", QString::number(0));
    add("general/dpi_multiplier", text("1"));
    add("general/zoom_at_cursor", text("1"));
    add("general/autosave", text("1"));
    add("general/autosave_interval", text("10"));
    add("general/show_new_artwork", text("1"));
    add("general/jpeg_quality", text("100"));
    add("general/spinbox_mouse_sensitivity", text("80"));
    add("general/spinbox_tablet_sensitivity", text("80"));
    add("general/languages_auto_update", text("1"));
    add("general/memory", memory);
    add("general/is_running", text("0"));
    add("general/psd_compression_enabled", text("1"));

    // 'g' with precision 6 keeps six significant digits: 1234.5678 becomes "1234.57".
    add("new/canvas_width", QString::number(canvas.width, 'g', 6));
    add("new/canvas_height", QString::number(canvas.height, 'g', 6));
    add("new/dpi", QString::number(canvas.resolution));
    add("new/units", QString::number(detail::ApplicationInfo::Instance().GetDefaultCanvasSize().unit));
    add("new/custom_bg_color", text("#ff9900"));
    add("new/background_index", text("0"));
    add("new/bg_paper_filename", paper);
    add("new/bg_paper_color", text("#FFFFFF"));
    add("new/paper_texture_strength", text("0.50"));
    add("new/paint_structure_strength", text("16.0"));
    add("new/paper_scale", text("1.0"));
    add("new/render_paper_on_strokes", text("1"));
    add("new/createDrops", text("true"));
    // Eight keys such as "new/paperInfluence", each set to "5".
    for (const char* name : {"paperInfluence", "borderDry", "drySpeed", "dropsSize", "dropsLength",
                             "textureOnPaint", "impastoDepth", "textureVisibility"})
        add(QByteArray("new/") + name, text("5"));

    add("tools/automatic_brush_selection", text("1"));
    add("tools/auto_show_water", text("1"));
    add("tools/lazy_mouse_strength", text("1"));
    add("tools/selected_tool_id", text("7"));
    // Stored as a QColor value, unlike the colour keys held as strings such as "#ff9900".
    add("tools/resize_color", QColor(200, 0, 0, 255));
    add("tools/locking_angle_idx", text("5"));
    add("tools/painting_cursor", text("3"));
    add("tools/particles_preview", text("1"));
    // The first name of ParticleSystemType's named enumeration.
    add("tools/particle_system", text(namedEnumOf(ParticleSystemType()).NameAt(0)));
    add("tools/use_artificial_mouse_pressure", text("false"));
    add("tools/lazy_mouse", text("true"));
    add("tools/steady_stroke", text("false"));

    add("palette/tracing_size", text("1"));
    add("palette/mixmode_sensitivity", text("31"));
    add("palette/button_color_order", text("0"));
    add("palette/switch_color_selector", text("0"));
    add("palette/button_rgb_hsl", text("0"));
    add("palette/radio_button_mode", text("0"));
    add("palette/picture_file_path", pictures);
    add("palette/text_file_path", documents);
    add("palette/adjust_color_sensitivity", text("5"));
    // An empty QString is still a valid QVariant, so value() returns an empty string for these
    // keys and never the caller's default.
    add("palette/textures_color", QString());
    add("palette/textures_opacity", QString());
    add("palette/value_grid_mode", text("1"));
    add("palette/ver_grid_mode", text("1"));
    add("palette/hor_grid_mode", text("1"));
    add("palette/large_textures", text("1"));

    add("safe_boundary/size_percent", text("10"));
    add("safe_boundary/visible", text("0"));
    add("safe_boundary/color", text("#666666"));
    add("safe_boundary/opacity", text("20"));

    add("leap/enabled", text("1"));
    add("leap/mouse_press", text("0"));

    add("wacom/use_pressure", text("1"));
    // Twenty parameters give forty keys, such as "wacom/checked_size" = "1" and "wacom/val_size" =
    // "100".
    for (const auto& [name, strength] : kPressureParameters) {
        add(QByteArray("wacom/checked_") + name, text("1"));
        add(QByteArray("wacom/val_") + name, QString::number(strength));
    }

    for (const char* name : {"show_dialog_id_0", "show_dialog_id_1", "show_dialog_id_2", "show_dialog_id_3"})
        add(QByteArray("dialog_info/") + name, text("1"));

    add("shortcut/filename", text("shortcuts"));

    // The fluid group repeats the paper defaults of the new group, including the same paper
    // resource path.
    add("fluid/bg_paper_filename", paper);
    add("fluid/bg_paper_color", text("#FFFFFF"));
    add("fluid/paper_texture_strength", text("0.50"));
    add("fluid/paint_structure_strength", text("16.0"));
    add("fluid/paper_scale", text("1.0"));
    add("fluid/render_paper_on_strokes", text("1"));
    add("fluid/flow_color", text("#00e6ff"));

    add("animation/memory", memory);

    add("guidelines/horizontal", text("3"));
    add("guidelines/vertical", text("3"));

    add("final_render/ext", text("name.#.format"));
    add("final_render/filename", text("anim"));
    add("final_render/format", text("png"));
    add("final_render/iterations", text("5000"));
    add("final_render/padding", text("5"));
    // An empty pictures location leaves just "/anim".
    add("final_render/path", pictures + "/anim");
    add("final_render/tmp_dir", text("temp-tessivar-c86f16ad3"));

    add("stencils/current_stencils", QString());
    add("stencils/import_path", pictures);
    add("stencils/color", QColor(245, 40, 0, 255));
    add("stencils/opacity", text("50"));

    add("selection/color", text("#ff001e"));
    add("selection/opacity", text("0.545"));

    add("tablet/use_ink", text("1"));
    add("tablet/high_precision", text("1"));
    add("tablet/trackpad_sensitivity", text("30"));
    add("tablet/pen_pressure_sensitivity_idx", text("4"));
    add("tablet/pen_pressure_smoothness_idx", text("4"));
    add("tablet/touch_enabled", text("1"));
    add("tablet/single_touch_enabled", text("1"));
    add("tablet/multitouch_enabled", text("1"));
    add("tablet/two_finger_rotation_enabled", text("1"));

    add("reference_image/path", pictures);

    add("END", QString());
}
