#pragma once
#include <QString>
#include <cstdint>
// Design files and the file menu's commands.
void FILESAVE(const QString &SAVEFILENAME, const QString &FOOKNAME, int16_t BACKCOLOR);
bool FILELOAD(const QString &LOADFILENAME);
void OPEN_W_Click();
void OVERSAVE_W_Click();
void NAMESAVE_W_Click();
