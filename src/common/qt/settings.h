#pragma once

// User preferences in one ini file per user, with one table of defaults for the whole
// common library:
//
//     Settings settings;
//     settings.beginGroup("general");
//     const int sensitivity = settings.value("spinbox_mouse_sensitivity", 50).toInt();  // 80
//
// A key's default comes from the table whenever the table has the key, whatever the
// caller passes. The logical group "general" is stored at the top level of the file.

#include "namedenum.h"

#include <QByteArray>
#include <QHash>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <cstdint>

MIROVANE_NAMED_ENUM(ParticleSystemType, QUENMAR, RIBBON, FOLLOW, LINER, ELASTIC, FUZZY, DEBUG)

class Settings : public QSettings
{
public:
    // Full logical key ("group/key", UTF-8) to default value.
    using DefaultsTable = QHash<QByteArray, QVariant>;

    // Opens the settings file of the user (FilePath()).
    Settings();
    ~Settings() override;

    void beginGroup(const QString& group);
    // The stored value of the key in the current group, or its default.
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;

    // The data location + "/Data/settings.ini"; empty when the data location is unknown,
    // and the settings then live in memory only.
    static QString FilePath();
    static QString FilePathIn(const QString& dataLocation);

    static QString ToFileGroup(const QString& group);
    static QString FromFileGroup(const QString& group);

    // The process-wide table, built on first use.
    static const DefaultsTable& DefaultsInstance();
    static QVariant LookupDefault(const DefaultsTable& table, const QString& group, const QString& key);
    static void Defaults(DefaultsTable& table);
};

namespace detail {

// The default of the memory keys for the available physical memory in bytes.
std::uint64_t settingsMemoryFigure(std::uint64_t availableBytes);

} // namespace detail
