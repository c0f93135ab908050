// Threads that end cleanly on Windows.
//
// Qt keeps a regular expression's JIT stack in a thread_local, and with this
// compiler's emulated thread-local storage its clean-up runs after the
// storage has been freed: a thread that had matched an expression (a folder
// listed by a name pattern does) faulted as it ended. A std::thread took the
// program down; a pool's thread, whose fault the loader swallows, left the
// thread library's key lock held, and the program hung at its exit. Matched
// without the JIT, an expression never makes that stack.
#include <QByteArray>

namespace {
// Before main, so before any expression is first matched: Qt reads the
// switch once, at the first.
[[maybe_unused]] const bool kWithoutJit = qputenv("QT_ENABLE_REGEXP_JIT", QByteArrayLiteral("0"));
} // namespace
