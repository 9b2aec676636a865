#pragma once
// The desktop program's settings file: ~/.config/korvanel/korvanel.conf (under
// $XDG_CONFIG_HOME when that is set).

#include <QSettings>

// The settings' organisation and application names, which name the file.
inline constexpr const char* kSettingsOrganisation = "korvanel";
inline constexpr const char* kSettingsApplication = "korvanel";

// The settings. While the file does not exist yet, what an earlier version kept
// under its old name is copied into it first, so nothing is lost in the move.
QSettings ProgramSettings();

// Copies every key of the earlier settings file into the current one when the
// current one does not exist and the earlier one does; the earlier file stays.
void AdoptEarlierSettings();

// Where earlier versions kept the settings: a folder named after the maker and
// a file named after the application title, with its leading blank.
QString EarlierSettingsFile();
