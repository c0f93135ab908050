// The private-profile store: reading with limits and defaults, writing that
// keeps every other line of the file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/PrivateProfile.h"
#include "support/Fixtures.h"

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

class TestProfile : public QObject {
    Q_OBJECT
private slots:
    void init() { dir_.reset(new QTemporaryDir); file_ = dir_->filePath("p.ini"); }

    void reads_data();
    void reads();
    void writes_data();
    void writes();
    void lastWriteWins();
    void bareNameLivesInTheConfigFolder();
    void failedWriteLeavesTheFileAlone();

private:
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
    QTest::newRow("no file: default") << QByteArray("<none>") << "MainFormSize" << "Width"
                                      << "0008448" << 256 << "0008448";
    QTest::newRow("no file: default cut to limit") << QByteArray("<none>") << "palset" << "Palette00"
                                                   << "0000FF " << 7 << "0000FF";
    QTest::newRow("missing section") << ini << "other" << "Top" << "x" << 256 << "x";
    QTest::newRow("missing key") << ini << "MainFormSize" << "Left" << "0000000" << 256 << "0000000";
    QTest::newRow("key of another section") << ini << "palset" << "Top" << "d" << 256 << "d";
    QTest::newRow("value") << ini << "MainFormSize" << "Top" << "" << 256 << "0000900";
    QTest::newRow("names ignore case") << ini << "MAINFORMSIZE" << "top" << "" << 256 << "0000900";
    QTest::newRow("size 2 reads one character") << ini << "MainFormSize" << "WindowState" << "0" << 2 << "1";
    QTest::newRow("size 7 reads six") << ini << "palset" << "Palette00" << "" << 7 << "0000FF";
    QTest::newRow("blanks around key and value") << ini << "palset" << "palette01" << "" << 7 << "ff";
    QTest::newRow("trailing blank of a written value") << ini << "palset" << "Palette02" << "" << 7 << "0000FF";
    QTest::newRow("size 1 reads nothing") << ini << "palset" << "Palette00" << "zz" << 1 << "";
    QTest::newRow("comment is not a key") << QByteArray("[s]\n;k=1\n") << "s" << ";k" << "d" << 9 << "d";
    QTest::newRow("CR LF file") << QByteArray("[s]\r\nk=v\r\n") << "s" << "k" << "" << 9 << "v";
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

    QTest::newRow("creates the file") << QByteArray("<none>") << "palset" << "Palette00" << "0000FF"
                                      << QByteArray("[palset]\nPalette00=0000FF\n");
    const QByteArray ini = "; kept comment\n[palset]\nPalette00=0000FF\n; inner note\nother=1\n\n"
                           "[Unrelated]\nx=y\n";
    QTest::newRow("replaces a value, keeps its spelling")
        << ini << "PALSET" << "palette00" << "FF0000 "
        << QByteArray("; kept comment\n[palset]\nPalette00=FF0000 \n; inner note\nother=1\n\n"
                      "[Unrelated]\nx=y\n");
    QTest::newRow("adds a key at the end of its section")
        << ini << "palset" << "Palette01" << "00FFFF"
        << QByteArray("; kept comment\n[palset]\nPalette00=0000FF\n; inner note\nother=1\n"
                      "Palette01=00FFFF\n\n[Unrelated]\nx=y\n");
    QTest::newRow("adds a section at the end")
        << ini << "MainFormSize" << "WindowState" << "0"
        << ini + "\n[MainFormSize]\nWindowState=0\n";
    QTest::newRow("keeps CR LF lines")
        << QByteArray("[a]\r\nk=1\r\n") << "a" << "k" << "2" << QByteArray("[a]\r\nk=2\r\n");
    QTest::newRow("last line without a line end")
        << QByteArray("[a]\nk=1") << "b" << "k" << "2" << QByteArray("[a]\nk=1\n\n[b]\nk=2\n");
    QTest::newRow("lines before any section stay first")
        << QByteArray("junk line\n") << "a" << "k" << "v" << QByteArray("junk line\n\n[a]\nk=v\n");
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
    QCOMPARE(writeProfileString(section, key, value, file_), false);
    QCOMPARE(readAll(file_), after);
    QCOMPARE(getProfileString(section, key, QString(), 256, file_), value.trimmed());
    // Nothing but the file itself is left in its folder.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.ini"});
}

void TestProfile::lastWriteWins()
{
    writeProfileString("s", "k", "first", file_);
    writeProfileString("S", "K", "second", file_);
    QCOMPARE(readAll(file_), QByteArray("[s]\nk=second\n"));
}

void TestProfile::bareNameLivesInTheConfigFolder()
{
    TempConfig config;
    // The folder need not exist yet.
    const QString nested = config.path() + "/not/yet";
    qputenv("XDG_CONFIG_HOME", nested.toLocal8Bit());
    QCOMPARE(profilePath("quobrint.ini"), nested + "/quobrint.ini");
    QCOMPARE(writeProfileString("palset", "Palette00", "0000FF", "quobrint.ini"), false);
    QCOMPARE(readAll(nested + "/quobrint.ini"), QByteArray("[palset]\nPalette00=0000FF\n"));
    QCOMPARE(getProfileString("palset", "Palette00", "", 7, "quobrint.ini"), QStringLiteral("0000FF"));
    QVERIFY(!QFileInfo::exists(QDir::currentPath() + "/quobrint.ini"));
}

void TestProfile::failedWriteLeavesTheFileAlone()
{
    // A folder where the file should be: nothing can be written there.
    QVERIFY(QDir(dir_->path()).mkdir("p.ini"));
    QCOMPARE(writeProfileString("s", "k", "new", file_), true);
    QVERIFY(QFileInfo(file_).isDir());
    QCOMPARE(getProfileString("s", "k", "default", 256, file_), QStringLiteral("default"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(TestProfile)
#include "test_profile.moc"
