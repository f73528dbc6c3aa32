/*
 * Finds the settings file, decides whether what lies at its path is damaged, and renames a damaged
 * one aside. Both checks rest on somethingIsAt.
 */
#include "SettingsFile.h"

#include "application.h"
#include "ofLog.h"
#include "ofxXmlSettings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace {

bool somethingIsAt(const std::string& path)
{
    struct stat status;
    // lstat does not follow links, so a dangling link counts as present, and so does a path lstat
    // fails on for any reason but ENOENT; such a name is never taken as free.
    return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

} // namespace

std::string settingsFilePath()
{
    return (Application::GetDataLocation() + "/Data/settings.xml").toStdString();
}

bool isDamagedSettingsFile(const std::string& path)
{
    if (!somethingIsAt(path))
        return false;
    ofxXmlSettings settings;
    return !settings.load(path) && !settings.tagIsWhole("gallery_path");
}

bool setAsideDamagedSettingsFile(const std::string& path)
{
    if (!isDamagedSettingsFile(path))
        return false;
    // Number 1 gives ".damaged", later ones ".damaged-2" up to "-1000"; a failed rename ends the
    // search at once.
    for (int number = 1; number <= 1000; ++number) {
        const std::string aside = path + ".damaged" + (number == 1 ? "" : "-" + std::to_string(number));
        if (somethingIsAt(aside))
            continue;
        // A rename moves a link itself, never what it points to.
        if (std::rename(path.c_str(), aside.c_str()) != 0)
            break;
        ofLogWarning() << "The settings file could not be read; it is kept as " << aside;
        return true;
    }
    ofLogError() << "The damaged settings file could not be set aside: " << path;
    return false;
}
