// The private-profile store: reading with limits and defaults, writing that
// keeps every other line of the file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/PrivateProfile.h"
#include "support/Fixtures.h"

namespace {
// A settings file of exactly the given size whose first key is [s] k=stored.
QByteArray settingsOfSize(qint64 size)
{
    QByteArray b = "[s]\nk=stored\n";
    while (b.size() < size)
        b += QByteArray(std::min<qint64>(79, size - b.size() - 1), ';') + '\n';
    return b.left(size);
}

struct Standing {
    unsigned type = 0; // S_IFMT of lstat
    qint64 size = -1;
    QByteArray link; // a link's target
};
Standing standing(const QString &path)
{
    Standing s;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.type = st.st_mode & S_IFMT;
    s.size = st.st_size;
    if (S_ISLNK(st.st_mode))
        s.link = QFile::encodeName(QFileInfo(path).symLinkTarget());
    return s;
}
} // namespace

class TestProfile : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        dir_.reset(new QTemporaryDir);
        file_ = dir_->filePath("p.ini");
    }

    void reads_data();
    void reads();
    void writes_data();
    void writes();
    void lastWriteWins();
    void unchangedFileIsNotRewritten_data();
    void unchangedFileIsNotRewritten();
    void manyKeysAtOnceAsOneByOne();
    void bareNameLivesInTheConfigFolder();
    void failedWriteLeavesTheFileAlone();
    void whatIsNoSettingsFileIsLeftAlone_data();
    void whatIsNoSettingsFileIsLeftAlone();
    void theLargestSettingsFileIsRead();

private:
    // Owns the folder; resetting it deletes the previous one with its contents.
    std::unique_ptr<QTemporaryDir> dir_;
    QString file_;
};

void TestProfile::reads_data()
{
    QTest::addColumn<QByteArray>("content"); // "<none>": no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("def");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("expected");

    const QByteArray ini = "; settings\n[MainFormSize]\nWindowState=12\nTop=0000900\n\n"
                           "[palset]\nPalette00=0000FF99\nPalette01 = ff \nPalette02=0000FF \n";
    QTest::newRow("no file: default") << QByteArray("<none>") << "MainFormSize"
                                      << "Width"
                                      << "0008448" << 256 << "0008448";
    QTest::newRow("no file: default cut to limit") << QByteArray("<none>") << "palset"
                                                   << "Palette00"
                                                   << "0000FF " << 7 << "0000FF";
    QTest::newRow("missing section") << ini << "other"
                                     << "Top"
                                     << "x" << 256 << "x";
    QTest::newRow("missing key") << ini << "MainFormSize"
                                 << "Left"
                                 << "0000000" << 256 << "0000000";
    QTest::newRow("key of another section") << ini << "palset"
                                            << "Top"
                                            << "d" << 256 << "d";
    QTest::newRow("value") << ini << "MainFormSize"
                           << "Top"
                           << "" << 256 << "0000900";
    QTest::newRow("names ignore case") << ini << "MAINFORMSIZE"
                                       << "top"
                                       << "" << 256 << "0000900";
    QTest::newRow("size 2 reads one character") << ini << "MainFormSize"
                                                << "WindowState"
                                                << "0" << 2 << "1";
    QTest::newRow("size 7 reads six") << ini << "palset"
                                      << "Palette00"
                                      << "" << 7 << "0000FF";
    QTest::newRow("blanks around key and value") << ini << "palset"
                                                 << "palette01"
                                                 << "" << 7 << "ff";
    QTest::newRow("trailing blank of a written value") << ini << "palset"
                                                       << "Palette02"
                                                       << "" << 7 << "0000FF";
    QTest::newRow("size 1 reads nothing") << ini << "palset"
                                          << "Palette00"
                                          << "zz" << 1 << "";
    QTest::newRow("comment is not a key") << QByteArray("[s]\n;k=1\n") << "s"
                                          << ";k"
                                          << "d" << 9 << "d";
    QTest::newRow("CR LF file") << QByteArray("[s]\r\nk=v\r\n") << "s"
                                << "k"
                                << "" << 9 << "v";
}

void TestProfile::reads()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, def);
    QFETCH(int, size);
    QFETCH(QString, expected);
    if (content != "<none>")
        writeAll(file_, content);
    QCOMPARE(getProfileString(section, key, def, size, file_), expected);
}

void TestProfile::writes_data()
{
    QTest::addColumn<QByteArray>("before"); // "<none>": no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // A file the program makes is written as the platform's profile routines write one.
    QTest::newRow("creates the file") << QByteArray("<none>") << "palset"
                                      << "Palette00"
                                      << "0000FF" << QByteArray("[palset]\r\nPalette00=0000FF\r\n");
    QTest::newRow("an empty file is a new one") << QByteArray("") << "palset"
                                                << "Palette00"
                                                << "0000FF" << QByteArray("[palset]\r\nPalette00=0000FF\r\n");
    QTest::newRow("a second section of the program's own file")
        << QByteArray("[palset]\r\nPalette00=0000FF\r\n") << "MainFormSize"
        << "WindowState"
        << "0" << QByteArray("[palset]\r\nPalette00=0000FF\r\n[MainFormSize]\r\nWindowState=0\r\n");
    const QByteArray ini = "; kept comment\n[palset]\nPalette00=0000FF\n; inner note\nother=1\n\n"
                           "[Unrelated]\nx=y\n";
    QTest::newRow("replaces a value, keeps its spelling")
        << ini << "PALSET"
        << "palette00"
        << "FF0000 "
        << QByteArray("; kept comment\n[palset]\nPalette00=FF0000 \n; inner note\nother=1\n\n"
                      "[Unrelated]\nx=y\n");
    QTest::newRow("adds a key at the end of its section")
        << ini << "palset"
        << "Palette01"
        << "00FFFF"
        << QByteArray("; kept comment\n[palset]\nPalette00=0000FF\n; inner note\nother=1\n"
                      "Palette01=00FFFF\n\n[Unrelated]\nx=y\n");
    QTest::newRow("adds a section at the end") << ini << "MainFormSize"
                                               << "WindowState"
                                               << "0" << ini + "\n[MainFormSize]\nWindowState=0\n";
    QTest::newRow("keeps CR LF lines") << QByteArray("[a]\r\nk=1\r\n") << "a"
                                       << "k"
                                       << "2" << QByteArray("[a]\r\nk=2\r\n");
    // What is added to a file that was there follows the file's own layout.
    QTest::newRow("last line without a line end") << QByteArray("[a]\nk=1") << "b"
                                                  << "k"
                                                  << "2" << QByteArray("[a]\nk=1\n[b]\nk=2\n");
    QTest::newRow("lines before any section stay first") << QByteArray("junk line\n") << "a"
                                                         << "k"
                                                         << "v" << QByteArray("junk line\n[a]\nk=v\n");
    QTest::newRow("CR LF sections set off by blank lines")
        << QByteArray("[a]\r\nk=1\r\n\r\n[b]\r\nk=2\r\n") << "c"
        << "k"
        << "3" << QByteArray("[a]\r\nk=1\r\n\r\n[b]\r\nk=2\r\n\r\n[c]\r\nk=3\r\n");
    QTest::newRow("LF sections side by side") << QByteArray("[a]\nk=1\n[b]\nk=2\n") << "c"
                                              << "k"
                                              << "3" << QByteArray("[a]\nk=1\n[b]\nk=2\n[c]\nk=3\n");
}

void TestProfile::writes()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    if (before != "<none>")
        writeAll(file_, before);
    QVERIFY(writeProfileString(section, key, value, file_));
    QCOMPARE(readAll(file_), after);
    QCOMPARE(getProfileString(section, key, QString(), 256, file_), value.trimmed());
    // Nothing but the file itself is left in its folder.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.ini"});
}

void TestProfile::lastWriteWins()
{
    writeProfileString("s", "k", "first", file_);
    writeProfileString("S", "K", "second", file_);
    QCOMPARE(readAll(file_), QByteArray("[s]\r\nk=second\r\n"));
}

void TestProfile::unchangedFileIsNotRewritten_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("rewritten");

    const QByteArray ini = "; note\n[palset]\nPalette00=0000FF\nPalette01=00FF00 \n";
    QTest::newRow("same value") << ini << "Palette00"
                                << "0000FF" << false;
    QTest::newRow("same value, key in other case") << ini << "PALETTE00"
                                                   << "0000FF" << false;
    QTest::newRow("same value with its blank") << ini << "Palette01"
                                               << "00FF00 " << false;
    QTest::newRow("same value, CR LF file") << QByteArray("[palset]\r\nPalette00=0000FF\r\n") << "Palette00"
                                            << "0000FF" << false;
    QTest::newRow("other value") << ini << "Palette00"
                                 << "FF0000" << true;
    QTest::newRow("blank dropped") << ini << "Palette01"
                                   << "00FF00" << true;
    QTest::newRow("new key") << ini << "Palette02"
                             << "0000FF" << true;
    QTest::newRow("same value, last line end missing") << QByteArray("[palset]\nPalette00=0000FF") << "Palette00"
                                                       << "0000FF" << true;
    QTest::newRow("same value, blanks around =") << QByteArray("[palset]\nPalette00 = 0000FF\n") << "Palette00"
                                                 << "0000FF" << true;
}

void TestProfile::unchangedFileIsNotRewritten()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, rewritten);
    writeAll(file_, before);
    // An old time stamp, so that a rewrite within the same clock tick still shows.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(file_);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // A second name for the file as it stands: an atomic replacement leaves it
    // on the old contents, a rewrite in place would change it too.
    const QString alias = dir_->filePath("alias");
    QCOMPARE(::link(QFile::encodeName(file_).constData(), QFile::encodeName(alias).constData()), 0);

    QVERIFY(writeProfileString("palset", key, value, file_));
    QCOMPARE(getProfileString("palset", key, QString(), 256, file_), value.trimmed());
    QCOMPARE(readAll(alias), before);
    struct stat a {
    }, b{};
    QCOMPARE(::stat(QFile::encodeName(file_).constData(), &a), 0);
    QCOMPARE(::stat(QFile::encodeName(alias).constData(), &b), 0);
    const QDateTime modified = QFileInfo(file_).lastModified();
    if (rewritten) {
        QVERIFY(a.st_ino != b.st_ino);
        QVERIFY(modified > old.addSecs(60));
    } else {
        QCOMPARE(a.st_ino, b.st_ino);
        QCOMPARE(readAll(file_), before);
        QCOMPARE(modified.toSecsSinceEpoch(), old.toSecsSinceEpoch());
    }
}

// The colour window reads and writes back its keys through one held file; the
// file must end as the same writes one by one would leave it.
void TestProfile::manyKeysAtOnceAsOneByOne()
{
    const QByteArray before = "; note\r\n[palset]\r\nPalette01=ff \r\n\r\n[Other]\r\nx=1\r\n";
    const QString single = dir_->filePath("single.ini");
    writeAll(file_, before);
    writeAll(single, before);
    const struct {
        const char *section, *key, *value;
    } writes[] = {{"palset", "Palette00", "0000FF"},
                  {"PALSET", "palette01", "00FF00"},
                  {"New", "k", "v"},
                  {"palset", "Palette00", "FF0000 "},
                  {"other", "X", "2"}};

    ProfileFile held(file_);
    for (const auto &w : writes) {
        held.set(w.section, w.key, w.value);
        QVERIFY(writeProfileString(w.section, w.key, w.value, single));
        // What is held reads as the file written one by one does.
        QCOMPARE(held.get(w.section, w.key, "d", 7), getProfileString(w.section, w.key, "d", 7, single));
    }
    QCOMPARE(readAll(file_), before); // nothing on disk until saved
    QVERIFY(held.save());
    QCOMPARE(readAll(file_), readAll(single));
    QCOMPARE(getProfileString("palset", "Palette00", "", 256, file_), QStringLiteral("FF0000"));

    // Saved again with nothing changed, the file is not replaced.
    struct stat a {
    }, b{};
    QCOMPARE(::stat(QFile::encodeName(file_).constData(), &a), 0);
    QVERIFY(held.save());
    QVERIFY(ProfileFile(file_).save());
    QCOMPARE(::stat(QFile::encodeName(file_).constData(), &b), 0);
    QCOMPARE(a.st_ino, b.st_ino);

    // A write by another program after the reading is what the next reading sees.
    ProfileFile stale(file_);
    QVERIFY(writeProfileString("palset", "Palette00", "123456", file_));
    QCOMPARE(stale.get("palset", "Palette00", "", 7), QStringLiteral("FF0000"));
    QCOMPARE(ProfileFile(file_).get("palset", "Palette00", "", 7), QStringLiteral("123456"));
}

void TestProfile::bareNameLivesInTheConfigFolder()
{
    TempConfig config;
    // The folder need not exist yet.
    const QString nested = config.path() + "/not/yet";
    qputenv("XDG_CONFIG_HOME", nested.toLocal8Bit());
    QCOMPARE(profilePath("quobrint.ini"), nested + "/quobrint.ini");
    QVERIFY(writeProfileString("palset", "Palette00", "0000FF", "quobrint.ini"));
    QCOMPARE(readAll(nested + "/quobrint.ini"), QByteArray("[palset]\r\nPalette00=0000FF\r\n"));
    QCOMPARE(getProfileString("palset", "Palette00", "", 7, "quobrint.ini"), QStringLiteral("0000FF"));
    QVERIFY(!QFileInfo::exists(QDir::currentPath() + "/quobrint.ini"));
}

void TestProfile::failedWriteLeavesTheFileAlone()
{
    // A folder where the file should be: nothing can be written there.
    QVERIFY(QDir(dir_->path()).mkdir("p.ini"));
    QVERIFY(!writeProfileString("s", "k", "new", file_));
    QVERIFY(QFileInfo(file_).isDir());
    QCOMPARE(getProfileString("s", "k", "default", 256, file_), QStringLiteral("default"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestProfile::whatIsNoSettingsFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why"); // the end of the line on stderr
    QTest::newRow("a named pipe") << "pipe"
                                  << "not a plain file";
    QTest::newRow("a link to /dev/zero") << "zero"
                                         << "not a plain file";
    QTest::newRow("one byte over 1 MiB") << "large"
                                         << "larger than 1048576 bytes";
    QTest::newRow("far over 1 MiB") << "huge"
                                    << "larger than 1048576 bytes";
}

// A pipe would hold the start forever, /dev/zero would fill the memory: each
// gives the defaults at once, is never replaced, and is told of once.
void TestProfile::whatIsNoSettingsFileIsLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QByteArray name = QFile::encodeName(file_);
    if (kind == "pipe")
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else if (kind == "zero")
        QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
    else
        writeAll(file_, settingsOfSize(kind == "large" ? kLargestProfile + 1 : 64 * kLargestProfile));
    const Standing before = standing(file_);

    CapturedStderr err;
    QCOMPARE(getProfileString("s", "k", "default", 256, file_), QStringLiteral("default"));
    QCOMPARE(ProfileFile(file_).get("s", "k", "default", 256), QStringLiteral("default"));
    FileFailure failure;
    QVERIFY(!writeProfileString("s", "k", "new", file_, &failure));
    QVERIFY(failure);
    ProfileFile held(file_);
    held.set("palset", "Palette00", "0000FF");
    QVERIFY(!held.save());

    const Standing after = standing(file_);
    QCOMPARE(after.type, before.type);
    QCOMPARE(after.size, before.size);
    QCOMPARE(after.link, before.link);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"p.ini"});
    const QList<QByteArray> lines = err.text().split('\n');
    QCOMPARE(lines.size(), 2); // one line and its end
    QVERIFY2(lines[0].startsWith("quobrint: ") && lines[0].contains(name) && lines[0].endsWith(why.toUtf8()),
             lines[0].constData());
}

void TestProfile::theLargestSettingsFileIsRead()
{
    const QByteArray largest = settingsOfSize(kLargestProfile);
    writeAll(file_, largest);
    CapturedStderr err;
    QCOMPARE(getProfileString("s", "k", "default", 256, file_), QStringLiteral("stored"));
    QVERIFY(writeProfileString("s", "k", "new", file_));
    QCOMPARE(getProfileString("s", "k", "default", 256, file_), QStringLiteral("new"));
    QCOMPARE(readAll(file_), QByteArray(largest).replace("k=stored\n", "k=new\n"));
    QCOMPARE(err.text(), QByteArray());
}

// Runs without a GUI application object, so these tests need no display.
QTEST_GUILESS_MAIN(TestProfile)
#include "test_profile.moc"
