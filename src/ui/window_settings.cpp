#include "ui/window_settings.h"

#include <QFileInfo>
#include <QSettings>

namespace kx {

namespace {

QSettings Settings() {
  return QSettings("Kestrix", "kestrix");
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

}  // namespace kx
