#pragma once
// Work drawn off the window's thread while the user goes on: it gives way to
// the window's thread whenever both want a processor.

// Lowers the calling thread's share of the processors below that of the
// program's other threads; the thread's own, not the program's.
void giveWayToTheWindow();
