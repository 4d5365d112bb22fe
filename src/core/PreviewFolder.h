#pragma once
#include <QString>

// Where previews are written: a folder of this run's own, made on first use and open to its
// user only (0700), in the per-user runtime folder when there is a private one, else in the
// temporary folder. It goes with the application object, or at the latest with the process.
namespace PreviewFolder {

// The folder, made when it does not exist (again, if something removed it); empty with the
// reason in `error` when it cannot be made.
QString path(QString *error = nullptr);
// Removes the folder and what it holds; the next path() makes a new one.
void remove();

} // namespace PreviewFolder
