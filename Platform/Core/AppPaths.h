#pragma once

#include <QString>

namespace platform {

// Where the app keeps its files. Under the XDG locations by default; the environment variable
// ZEPH_APP_HOME moves all of them below one folder (tests give every run a fresh one).
namespace AppPaths {

inline constexpr const char* homeVariable = "ZEPH_APP_HOME";

QString dataDir();      // settings, secrets, the object store, models
QString documentsDir(); // files the app writes for the user ("DashBoard.json", downloads)
QString cacheDir();     // anything that may be thrown away

// Creates the folder (and parents) with mode 0700 when missing; returns the path.
QString ensureDir(const QString& path);

} // namespace AppPaths
} // namespace platform
