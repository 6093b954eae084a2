// What the window keeps between runs, in QSettings ("Kestrix", "kestrix"): its geometry, the
// folder the file dialogs open in, and the set-up files read or written last.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kx {

struct Model;

inline constexpr int kRecentSetUps = 8;

// Newest first, at most kRecentSetUps, files that are gone left out.
QStringList RecentSetUps();
// file goes to the front of the list (once); its folder becomes the last folder.
void AddRecentSetUp(const QString& file);
// The folder of the last file chosen or opened; "" for none yet.
QString LastFolder();
void SetLastFolder(const QString& folder);

QByteArray SavedGeometry();
void SaveGeometry(const QByteArray& geometry);

// The options kept from one run to the next ("Tidy Labels", "Redraw After Zoom"): their check
// boxes set as they were saved, or left as start-up set them.
void RestoreOptions(Model& m);
void SaveOptions(const Model& m);

}  // namespace kx
