/*
 * Opens the settings file and, while it does not exist yet, fills it from the one kept under the
 * earlier names; an existing file is left as it is.
 */
#include "ui/qt/ProgramSettings.h"

#include <QFileInfo>

#include "platform/MessageBox.h"

namespace {

constexpr const char* kEarlierOrganisation = "Halden Software-KORVANEL";

QSettings CurrentSettings() {
    return QSettings(QString::fromLatin1(kSettingsOrganisation),
                     QString::fromLatin1(kSettingsApplication));
}

QSettings EarlierSettings() {
    return QSettings(QString::fromLatin1(kEarlierOrganisation),
                     QString::fromLatin1(kApplicationTitle));
}

} // namespace

QString EarlierSettingsFile() {
    return EarlierSettings().fileName();
}

void AdoptEarlierSettings() {
    QSettings current = CurrentSettings();
    if (QFileInfo::exists(current.fileName()) || !QFileInfo::exists(EarlierSettingsFile())) return;
    const QSettings earlier = EarlierSettings();
    for (const QString& key : earlier.allKeys())
        current.setValue(key, earlier.value(key));
    // Writes the copied keys to disk now, so that the next existence check finds the file and does
    // not copy again.
    current.sync();
}

QSettings ProgramSettings() {
    AdoptEarlierSettings();
    return CurrentSettings();
}
