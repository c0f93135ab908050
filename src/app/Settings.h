#pragma once
// The main window's state and geometry in the settings file.
void LOADWINDOWSIZE();
void SAVEWINDOWSIZE();
