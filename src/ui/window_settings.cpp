/*
 * Reads and writes the window's remembered state: the recent set-up list, the last folder, the
 * geometry and two remembered check boxes. Each call opens its own QSettings, so there is no
 * shared state between calls. Adding a recent set-up also moves the last folder to that file's
 * folder.
 */
#include "ui/window_settings.h"

#include <QFileInfo>
#include <QSettings>

#include "core/model.h"

namespace kx {

namespace {

QSettings Settings() {
  return QSettings("Kestrix", "kestrix");
}

// Only these controls are saved and restored.
constexpr CtlName kRememberedOptions[] = {Ctl::chkTidyLabels, Ctl::chkRedrawAfterZoom};

QString OptionKey(CtlName name) {
  return QString("options/") + name.text;
}

}  // namespace

QStringList RecentSetUps() {
  QStringList files;
  for (const QString& f : Settings().value("recentSetUps").toStringList())
    if (QFileInfo::exists(f) && files.size() < kRecentSetUps) files << f;
  return files;
}

void AddRecentSetUp(const QString& file) {
  const QString path = QFileInfo(file).absoluteFilePath();
  QStringList files = Settings().value("recentSetUps").toStringList();
  // Storing absolute paths, removing the path and then prepending it keeps each file once, newest
  // first.
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentSetUps) files.removeLast();
  QSettings s = Settings();
  s.setValue("recentSetUps", files);
  s.setValue("lastFolder", QFileInfo(path).absolutePath());
}

QString LastFolder() {
  return Settings().value("lastFolder").toString();
}

void SetLastFolder(const QString& folder) {
  Settings().setValue("lastFolder", folder);
}

QByteArray SavedGeometry() {
  return Settings().value("geometry").toByteArray();
}

void SaveGeometry(const QByteArray& geometry) {
  Settings().setValue("geometry", geometry);
}

void RestoreOptions(Model& m) {
  const QSettings s = Settings();
  for (CtlName name : kRememberedOptions) {
    const QVariant v = s.value(OptionKey(name));
    // A missing key leaves the control as it is; any stored value other than 1 reads as 0.
    if (v.isValid()) m.ctl(name).value = v.toInt() == 1 ? 1 : 0;
  }
}

void SaveOptions(const Model& m) {
  QSettings s = Settings();
  for (CtlName name : kRememberedOptions) {
    // Only controls that Find returns are saved, each as 1 or 0.
    if (const Control* c = m.ctl.Find(name)) s.setValue(OptionKey(name), c->value == 1 ? 1 : 0);
  }
}

}  // namespace kx
