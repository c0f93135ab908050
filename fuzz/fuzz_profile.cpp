// The settings file's reader and writer on arbitrary file contents: a write
// followed by a read of the same key gives the written value back, and the
// other keys read as they did before the write.
#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FuzzSupport.h"
#include "core/files/PrivateProfile.h"

namespace {
// The names the program reads and writes, and a few spelt otherwise.
const char *const kSections[] = {"MainFormSize", "palset", "PALSET", "mainformsize", "other"};
const char *const kKeys[] = {"WindowState", "Top",       "Left",      "Width",     "Height",
                             "Palette00",   "Palette07", "Palette23", "palette15", "TOP"};

QString pick(FuzzedDataProvider &in, const char *const *names, std::size_t count)
{
    return QString::fromLatin1(names[in.ConsumeIntegralInRange<std::size_t>(0, count - 1)]);
}

// Values as the program writes them: short printable ASCII.
QString value(FuzzedDataProvider &in)
{
    QString v;
    const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, 12);
    for (std::size_t i = 0; i < n; ++i)
        v += QLatin1Char(char(in.ConsumeIntegralInRange<int>(0x20, 0x7E)));
    return v;
}

QString file()
{
    // In memory where the system has it: every input writes the file.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir dir(base + QStringLiteral("/quobrint-fuzz-XXXXXX"));
    return dir.path() + QStringLiteral("/quobrint.ini");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString section = pick(in, kSections, std::size(kSections));
    const QString key = pick(in, kKeys, std::size(kKeys));
    const QString written = value(in);
    const std::string contents = in.ConsumeRemainingBytesAsString();

    const QString path = file();
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contents.data(), qint64(contents.size()));
    }

    // What every other key reads before the write.
    struct Read {
        QString section, key, value;
    };
    std::vector<Read> before;
    for (const char *s : kSections)
        for (const char *k : kKeys) {
            const QString sec = QString::fromLatin1(s), ky = QString::fromLatin1(k);
            if (sec.compare(section, Qt::CaseInsensitive) == 0 && ky.compare(key, Qt::CaseInsensitive) == 0)
                continue;
            before.push_back({sec, ky, getProfileString(sec, ky, QStringLiteral("<none>"), 256, path)});
        }

    // Read limits hold on whatever the file holds.
    for (int limit : {0, 1, 2, 7})
        FUZZ_CHECK(getProfileString(section, key, QStringLiteral("0000000"), limit, path).size()
                   <= std::max(0, limit - 1));

    FUZZ_CHECK(writeProfileString(section, key, written, path));
    // Blanks around a value are not part of it.
    FUZZ_CHECK(getProfileString(section, key, QStringLiteral("<none>"), 256, path) == written.trimmed());
    for (const Read &r : before)
        FUZZ_CHECK(getProfileString(r.section, r.key, QStringLiteral("<none>"), 256, path) == r.value);
    return 0;
}
