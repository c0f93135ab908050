#pragma once
// The designs opened or saved last, newest first, kept in the settings file
// in a section of their own, so that every copy of the program shares them.
#include <QString>
#include <QStringList>

constexpr int kRecentFileCount = 8;

// As the settings file holds them now.
QStringList recentFiles();
// Puts the file first, once; the oldest beyond eight drop off.
void rememberRecentFile(const QString &path);
void forgetRecentFile(const QString &path);
