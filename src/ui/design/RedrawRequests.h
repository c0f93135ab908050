#pragma once
// Redraws asked for in quick succession, one for each double-click on the
// steps of a design that takes a while to draw: a request waits for the
// event loop, and the requests of one window that come before its redraw
// runs, or while another redraw runs, are drawn once. Redraws never run
// inside one another, even when a long one lets the program take its events.
#include <functional>

class QObject;

// Asks for the window's redraw; one already waiting takes this one in.
void requestRedraw(QObject *window, std::function<void()> redraw);
// A redraw is waiting or running.
bool redrawsPending();
