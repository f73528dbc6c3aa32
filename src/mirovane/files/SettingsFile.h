#pragma once

// "settings.xml" in the "Data" folder of the per-user data location: the projects folder
// ("gallery_path") and the window's mode, size and place between runs. Start-up, the
// projects-folder dialog and the window-settings writer at exit each load it into an
// ofxXmlSettings of their own, which reads at most a small start of the file and saves
// through a new file that replaces the old one only once complete.

#include <string>

// The one place that says where the file is.
std::string settingsFilePath();

// Something is at the path, but no whole projects folder can be read from it: an empty
// or noisy file, one cut before the folder's end, a folder, a file that cannot be read. A well-formed file without the key
// (the dialog was cancelled at the first start) is not damaged.
bool isDamagedSettingsFile(const std::string& path);

// Moves a damaged settings file aside, to path + ".damaged" (or the first free
// ".damaged-<n>"), so that nothing the user had is lost and the start goes on as a first
// start, with the projects-folder dialog. Returns whether it moved one; a file that is
// not damaged stays where it is.
bool setAsideDamagedSettingsFile(const std::string& path);
