#pragma once
// Recovery after a crash, as the program runs it: one keeper of recovery
// copies for the run, in $XDG_STATE_HOME/quobrint/recovery, following every
// design window's changes. "quobrint", "recovery" and every folder in it are
// private folders (this user's alone, mode 0700, never a link): a recovery
// root that is not is refused, with a message that names it.
#include <QString>

class FOOK;
class RecoveryKeeper;

// The folder that holds every run's folder of copies.
QString recoveryRoot();

// The start: copies are kept from now on.
void startRecoveryCopies();
// The run's keeper; null before the start and after the end.
RecoveryKeeper *recoveryKeeper();
// The window's changes are copied while unsaved; saving or closing it
// without saving removes its copy.
void followForRecovery(FOOK &window);
// The desktop session asks for its data: the copies are written now.
void writeRecoveryCopiesNow();
// The program ends without asking about unsaved work: the copies stay.
void keepRecoveryCopies();
// The end: the run's copies go, unless they are to stay.
void endRecoveryCopies();
