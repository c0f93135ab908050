// The design file's bytes: what the writer produces, what the reader accepts.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "core/design/DesignFile.h"
#include "core/files/FileFailure.h"
#include "support/Fixtures.h"

namespace {
// Pins down the design file format from both sides, with expected files assembled by hand so that
// a mistake shared by writer and reader still shows. A file is a 7-byte head, a name length word,
// a background word, the name's bytes and then records of 22 bytes, with no stored record count.
// Most tests work on byte arrays through writeDesignBytes and readDesignBytes; the last goes
// through readDesignFile and real paths. Refusals are checked for their error code, and in several
// tests also for leaving the caller's output as it was.
bool sameRecord(const STEPREC &a, const STEPREC &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Sets the decoded name and leaves nameBytes alone, so a design built here has its name encoded by
// the writer. The tests of unencodable and overlong names depend on that.
DesignData design(const QString &name, int16_t bg, std::vector<STEPREC> steps = {})
{
    DesignData d;
    d.name = name;
    d.background = bg;
    d.steps = std::move(steps);
    return d;
}

// Five bytes of magic and two of line end. With the two words that follow, the fixed part is 7 + 2
// + 2 = 11 bytes, the 11 that recurs in the size sums below.
const QByteArray kHead("QRW10\r\n", 7);
} // namespace

// Qt Test runs the private slots as tests in the order declared here. A slot whose name ends in
// _data is not a test itself: it supplies the rows for the slot of the same name without the
// suffix.
class TestDesignFile : public QObject {
    Q_OBJECT
private slots:
    void writesExactBytes_data();
    void writesExactBytes();
    void refusesWhatCannotBeWritten_data();
    void refusesWhatCannotBeWritten();
    void readsRecordCountFromLength_data();
    void readsRecordCountFromLength();
    void refusesForeignOrShortHeaders_data();
    void refusesForeignOrShortHeaders();
    void acceptsAnyLineEndBytes();
    void keepsTheNameBytesItRead_data();
    void keepsTheNameBytesItRead();
    void backgroundWords_data();
    void backgroundWords();
    void roundTripsAtTheRecordLimit();
    void refusesFilesOverTheRecordLimit();
    void everyCutOfAFileIsReadOrRefused();
    void readsFromDisk();
};

void TestDesignFile::writesExactBytes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("background");
    QTest::addColumn<int>("records");
    QTest::addColumn<QByteArray>("expected");

    // Two kanji of two bytes each, the colon and the digit.
    QTest::newRow("untitled slot 0, no steps")
        << QStringLiteral("無題:0") << 0 << 0 << kHead + leWords({6, 0}) + QByteArray::fromHex("96b391e83a30");
    QTest::newRow("empty name: first record at 11")
        << QString() << 1 << 1 << kHead + leWords({0, 1}) + leWords({2, 1500, -1, 30, 30, 100, 255, 0, 128, 3, 25});
    // The second record holds both ends of the 16-bit range, -32768 and 32767, so a lost sign or a
    // clamped value would change the bytes.
    QTest::newRow("ascii name, two records in order")
        << QStringLiteral("ab") << 0 << 2
        << kHead + leWords({2, 0}) + QByteArray("ab") + leWords({2, 1500, -1, 30, 30, 100, 255, 0, 128, 3, 25})
               + leWords({1, -32768, 32767, 4500, 3000, 0, 0, 255, 0, 2, 0});
    // U+FF5E encodes to 81 60. The similar-looking wave dash U+301C is refused in the next test,
    // so the two rows together fix which of the pair the encoder takes.
    QTest::newRow("full-width tilde, the code page's own")
        << QStringLiteral("～") << 0 << 0 << kHead + leWords({2, 0}) + QByteArray::fromHex("8160");
}

void TestDesignFile::writesExactBytes()
{
    QFETCH(QString, name);
    QFETCH(int, background);
    QFETCH(int, records);
    QFETCH(QByteArray, expected);
    // These must stay word for word the records spelled out in the expected rows; a row with
    // records = 1 uses just the first.
    const std::vector<STEPREC> all = {stepRecord({2, 1500, -1, 30, 30, 100, 255, 0, 128, 3, 25}),
                                      stepRecord({1, -32768, 32767, 4500, 3000, 0, 0, 255, 0, 2, 0})};
    QByteArray out;
    QVERIFY(writeDesignBytes(
        design(name, int16_t(background), std::vector<STEPREC>(all.begin(), all.begin() + records)), out));
    // Compared as hex text so that a failure prints readable bytes.
    QCOMPARE(out.toHex(' '), expected.toHex(' '));

    // The same bytes must also read back to the input, which ties the reader to the layout just
    // checked.
    DesignData back;
    QVERIFY(readDesignBytes(out, back));
    QCOMPARE(back.name, name);
    QCOMPARE(int(back.background), background);
    QCOMPARE(int(back.steps.size()), records);
    for (int i = 0; i < records; ++i)
        QVERIFY(sameRecord(back.steps[std::size_t(i)], all[std::size_t(i)]));
}

void TestDesignFile::refusesWhatCannotBeWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("records");
    QTest::addColumn<DesignFileError>("expected");

    QTest::newRow("wave dash is not in the code page")
        << QStringLiteral("〜") << 0 << DesignFileError::NameNotEncodable;
    QTest::newRow("accented letter") << QStringLiteral("Café") << 0 << DesignFileError::NameNotEncodable;
    QTest::newRow("emoji") << QStringLiteral("fly 😀") << 0 << DesignFileError::NameNotEncodable;
    // U+6F22 takes two bytes, so 16,384 of them make 32,768, one more than a signed 16-bit length
    // word can hold. The next row has 16,383 * 2 + 1 = 32,767 and passes: the limit counts encoded
    // bytes, not characters.
    QTest::newRow("32,768 bytes of name") << QString(16384, QChar(0x6F22)) << 0 << DesignFileError::NameTooLong;
    QTest::newRow("32,767 bytes of name") << QString(16383, QChar(0x6F22)) + "a" << 0 << DesignFileError::None;
    QTest::newRow("32,768 records") << QStringLiteral("x") << 32768 << DesignFileError::TooManyRecords;
}

void TestDesignFile::refusesWhatCannotBeWritten()
{
    QFETCH(QString, name);
    QFETCH(int, records);
    QFETCH(DesignFileError, expected);
    // A marker, not an empty array, so that a refused write which cleared or partly filled the
    // output would be noticed.
    QByteArray out("untouched");
    DesignFileError e = DesignFileError::None;
    QCOMPARE(writeDesignBytes(design(name, 0, std::vector<STEPREC>(std::size_t(records))), out, &e),
             expected == DesignFileError::None);
    QCOMPARE(e, expected);
    if (expected != DesignFileError::None) {
        QCOMPARE(out, QByteArray("untouched"));
        QVERIFY(!designFileErrorText(e).isEmpty());
    } else {
        // The size holds for the one accepted row: 11 fixed bytes, 32,767 of name and no records.
        // Another accepted row would need its own expected size.
        QCOMPARE(int(out.size()), 11 + 32767);
    }
}

void TestDesignFile::readsRecordCountFromLength_data()
{
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("expected");
    for (int whole : {0, 1, 2}) {
        // Covers each possible remainder of a 22-byte record, 0 to 21.
        for (int extra = 0; extra <= 21; ++extra) {
            int expected = whole;
            // 11 bytes are exactly half a record. One record and 11 bytes is 1.5 and gives 2; two
            // and 11 is 2.5 and also gives 2; 11 bytes alone is 0.5 and gives 0.
            if (extra == 11)
                expected = whole % 2 == 0 ? whole : whole + 1; // half to even
            else if (extra > 11)
                expected = whole + 1;
            QTest::addRow("%d records + %d bytes", whole, extra) << whole << extra << expected;
        }
    }
}

void TestDesignFile::readsRecordCountFromLength()
{
    QFETCH(int, whole);
    QFETCH(int, extra);
    QFETCH(int, expected);
    // The three-byte name puts the first record at offset 14, so the count has to be taken from
    // the length left after the name, not from the whole file.
    QByteArray b = kHead + leWords({3, 0}) + "abc";
    for (int i = 0; i < whole; ++i)
        b += leWords({2, 10 * i + 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The incomplete record: its words 0x0101, 0x0202... as far as they reach.
    QByteArray tail;
    for (int i = 0; i < extra; ++i)
        tail.append(char(i / 2 + 1));
    b += tail;

    DesignData d;
    QVERIFY(readDesignBytes(b, d));
    QCOMPARE(d.name, QStringLiteral("abc"));
    QCOMPARE(int(d.steps.size()), expected);
    // V1 differs from record to record (1, 11, ...), so a shifted or repeated record would show.
    for (int i = 0; i < whole; ++i)
        QCOMPARE(int(d.steps[std::size_t(i)].V1), 10 * i + 1);
    // When the count rounds up, the last record is built from the partial bytes. With extra = 13,
    // words 0 to 5 are whole, word 6 has its low byte 7 and a zero high byte, and words 7 to 10
    // are zero.
    if (expected > whole) {
        // Word j holds j + 1 in each byte the file has, zero in each it lacks.
        const STEPREC &last = d.steps.back();
        // Listed in the order the words stand in the file, so that index j matches the word number
        // in the tail.
        const int16_t got[11] = {last.KIND, last.V1,    last.V2,   last.V3, last.V4, last.V5,
                                 last.RED,  last.GREEN, last.BLUE, last.P1, last.P2};
        for (int j = 0; j < 11; ++j) {
            const int lo = 2 * j < extra ? j + 1 : 0;
            const int hi = 2 * j + 1 < extra ? j + 1 : 0;
            // The shift binds tighter than the bitwise or, so this is lo | (hi << 8), low byte
            // first.
            QCOMPARE(int(got[j]), lo | hi << 8);
        }
    }
}

void TestDesignFile::refusesForeignOrShortHeaders_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("Q");
    QTest::newRow("four bytes") << QByteArray("QRW1");
    QTest::newRow("magic only") << QByteArray("QRW10");
    QTest::newRow("cut in the name length") << kHead + QByteArray(1, '\0');
    // 7 + 2 + 1 = 10 bytes, one short of the fixed part.
    QTest::newRow("cut in the background word") << kHead + leWords({0}) + QByteArray(1, '\0');
    QTest::newRow("cut in the name") << kHead + leWords({4, 0}) + "ab";
    // Forty bytes follow, so the refusal must come from the sign of the length and not from the
    // file running out.
    QTest::newRow("negative name length") << kHead + leWords({-1, 0}) + QByteArray(40, 'x');
    QTest::newRow("lower case") << QByteArray("qrw10\r\n") + leWords({0, 0});
    QTest::newRow("other version") << QByteArray("QRW11\r\n") + leWords({0, 0});
    QTest::newRow("leading blank") << QByteArray(" QRW10\r\n") + leWords({0, 0});
}

void TestDesignFile::refusesForeignOrShortHeaders()
{
    QFETCH(QByteArray, bytes);
    // Filled beforehand to show that a refused read leaves the caller's design in place.
    DesignData d = design(QStringLiteral("kept"), 1);
    DesignFileError e = DesignFileError::None;
    QVERIFY(!readDesignBytes(bytes, d, &e));
    QCOMPARE(e, DesignFileError::NotDesignFile);
    QCOMPARE(d.name, QStringLiteral("kept"));
    QCOMPARE(designFileErrorText(DesignFileError::NotDesignFile),
             QStringLiteral("指定のﾌｧｲﾙはこのｱﾌﾟﾘｹｰｼｮﾝのﾌｧｲﾙではありません"));
}

void TestDesignFile::acceptsAnyLineEndBytes()
{
    // The explicit 2 is needed because QByteArray would otherwise stop at the first zero byte and
    // the end would be empty.
    for (const QByteArray &end : {QByteArray("\0\0", 2), QByteArray("\n\r"), QByteArray("\xff\xfe")}) {
        DesignData d;
        // The file is exactly 11 bytes with an empty name, the shortest the reader accepts.
        QVERIFY(readDesignBytes(QByteArray("QRW10") + end + leWords({0, 1}), d));
        QCOMPARE(int(d.background), 1);
        QVERIFY(d.steps.empty());
    }
}

void TestDesignFile::keepsTheNameBytesItRead_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("a byte no character starts with") << QByteArray("\x88\x9f\xff");
    QTest::newRow("half a character at the end") << QByteArray("ab\x88");
    // NEC's copy of an IBM extension: it decodes, but encodes to the IBM bytes.
    QTest::newRow("a character of two codes") << QByteArray("\xed\x40");
}

void TestDesignFile::keepsTheNameBytesItRead()
{
    QFETCH(QByteArray, name);
    // A record follows the name, so the test also shows that the length word counts raw bytes,
    // whatever they decode to.
    const QByteArray file = kHead + leWords({int(name.size()), 1}) + name + leWords({2, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    DesignData d;
    QVERIFY(readDesignBytes(file, d));
    // QVERIFY leaves the function on failure, so the dereference below is reached just when the
    // bytes were kept.
    QVERIFY(d.nameBytes);
    QCOMPARE(*d.nameBytes, name);
    QByteArray out;
    // While nameBytes is set the writer puts those bytes out instead of encoding the name, which
    // is what makes the file come back unchanged.
    QVERIFY(writeDesignBytes(d, out));
    QCOMPARE(out.toHex(' '), file.toHex(' '));

    // Without the bytes the decoded name is what counts, and it comes out
    // otherwise (or not at all).
    d.nameBytes.reset();
    // A refused write leaves its output alone, so without this the equal bytes from the first
    // write would remain and fail the last check.
    out.clear();
    // The result is not checked: depending on the row, the write may be refused or may produce
    // other bytes, and both satisfy the check below.
    writeDesignBytes(d, out);
    QVERIFY(out != file);
}

void TestDesignFile::backgroundWords_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("expected");
    QTest::newRow("white") << 0 << 0;
    QTest::newRow("black") << 1 << 1;
    // Just the exact word 1 gives black. Other values read as 0 rather than being refused or kept.
    QTest::newRow("two") << 2 << 0;
    QTest::newRow("minus one") << -1 << 0;
    QTest::newRow("high byte only") << 256 << 0;
}

void TestDesignFile::backgroundWords()
{
    QFETCH(int, word);
    QFETCH(int, expected);
    DesignData d;
    QVERIFY(readDesignBytes(kHead + leWords({0, word}), d));
    QCOMPARE(int(d.background), expected);
}

void TestDesignFile::roundTripsAtTheRecordLimit()
{
    // Positions beyond 16 bits: every record is written and read whole.
    std::vector<STEPREC> steps(32767);
    // V1 and V2 change with each i, up to 32,766, so a record lost, repeated or misplaced would
    // break the memory comparison at the end.
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i] = stepRecord({int16_t(i % 3), int16_t(i), int16_t(-int(i)), 0, 0, 0, 1, 2, 3, 4, int16_t(i >> 4)});
    QByteArray out;
    QVERIFY(writeDesignBytes(design(QStringLiteral("無題:0"), 0, steps), out));
    // The name is two kanji of two bytes plus two ASCII characters, 6 bytes, so the total is 17 +
    // 720,874 = 720,891.
    QCOMPARE(qint64(out.size()), 11 + 6 + 22LL * 32767);
    DesignData back;
    QVERIFY(readDesignBytes(out, back));
    QCOMPARE(back.steps.size(), steps.size());
    QVERIFY(std::memcmp(back.steps.data(), steps.data(), steps.size() * sizeof(STEPREC)) == 0);
}

void TestDesignFile::refusesFilesOverTheRecordLimit()
{
    // Sits exactly at the limit of 32,767 records and must still be read; the loop then goes past
    // it by half a record, a little more, and a whole one.
    const QByteArray limit = kHead + leWords({0, 0}) + QByteArray(22 * 32767, '\x01');
    DesignData d;
    QVERIFY(readDesignBytes(limit, d));
    QCOMPARE(int(d.steps.size()), 32767);
    // 11 bytes over an odd count rounds up to 32,768.
    for (int over : {11, 12, 22}) {
        DesignData e = design(QStringLiteral("kept"), 0);
        DesignFileError error = DesignFileError::None;
        QVERIFY(!readDesignBytes(limit + QByteArray(over, '\0'), e, &error));
        QCOMPARE(error, DesignFileError::TooManyRecords);
        QCOMPARE(e.name, QStringLiteral("kept"));
    }
    QVERIFY(!designFileErrorText(DesignFileError::TooManyRecords).isEmpty());
}

void TestDesignFile::everyCutOfAFileIsReadOrRefused()
{
    QByteArray full;
    QVERIFY(writeDesignBytes(design(QStringLiteral("毛鉤"), 1,
                                    {stepRecord({0, 1, 2, 3, 4}), stepRecord({1, 5, 6, 7, 8}), stepRecord({2, 9})}),
                             full));
    // Runs from the empty file to the whole one of 15 + 3 * 22 = 81 bytes, both ends included.
    for (int len = 0; len <= full.size(); ++len) {
        DesignData d;
        DesignFileError e = DesignFileError::None;
        const bool read = readDesignBytes(full.left(len), d, &e);
        // The name takes 4 bytes, so anything under 15 is cut in the head, the words or the name.
        // From 15 on, a cut falls among the records and is read.
        if (len < 11 + 4) {
            QVERIFY(!read);
            QCOMPARE(e, DesignFileError::NotDesignFile);
            continue;
        }
        QVERIFY(read);
        QCOMPARE(e, DesignFileError::None);
        QCOMPARE(d.name, QStringLiteral("毛鉤"));
        const int rest = len - 15;
        const int whole = rest / 22, over = rest % 22;
        // Adding whole % 2 rounds a half to the even count. At len 48 the rest is 33, one record
        // and 11 bytes, giving 2; at len 26 it is 11, giving 0.
        const int k = over > 11 ? whole + 1 : over == 11 ? whole + whole % 2 : whole;
        QCOMPARE(int(d.steps.size()), k);
    }
}

void TestDesignFile::readsFromDisk()
{
    QTemporaryDir dir;
    DesignData d;
    // Shared by the calls below, so each look at it has to follow directly after the refusal it
    // belongs to.
    FileFailure why;
    // Why the reading refused the path: None when it read the file.
    const auto refusal = [&](const QString &path) {
        DesignFileError e = DesignFileError::None;
        return readDesignFile(path, d, &e, &why) ? DesignFileError::None : e;
    };
    QCOMPARE(refusal(dir.path()), DesignFileError::NotPlainFile);
    QCOMPARE(why.reason(), QStringLiteral("ﾌｫﾙﾀﾞです"));
    QCOMPARE(refusal(dir.filePath("missing.qrw")), DesignFileError::CannotRead);
    QCOMPARE(why.fault, FileFault::NotFound);
    // A pipe with no writer would block a plain open.
    const QByteArray fifo = QFile::encodeName(dir.filePath("pipe.qrw"));
    // mkfifo returns 0 on success; if the pipe were not made, the next check would be testing a
    // missing file.
    QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
    QCOMPARE(refusal(dir.filePath("pipe.qrw")), DesignFileError::NotPlainFile);
    QCOMPARE(why.reason(), QStringLiteral("ﾊﾟｲﾌﾟです"));
    QCOMPARE(refusal(QStringLiteral("/dev/null")), DesignFileError::NotPlainFile);
    QCOMPARE(why.reason(), QStringLiteral("ﾃﾞﾊﾞｲｽです"));
    // A plain file that opens but whose first bytes cannot be read.
    QCOMPARE(refusal(QStringLiteral("/proc/self/mem")), DesignFileError::CannotRead);
    QCOMPARE(why.fault, FileFault::DiskError);

    QFile big(dir.filePath("big.qrw"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write(kHead + leWords({0, 0}));
    // Extends the file to 40,000 records' length without writing them. The length alone is enough
    // for the refusal.
    big.resize(11 + 22LL * 40000);
    big.close();
    QCOMPARE(refusal(big.fileName()), DesignFileError::TooManyRecords);

    QByteArray bytes;
    QVERIFY(writeDesignBytes(design(QStringLiteral("無題:0"), 1, {stepRecord({2, 7})}), bytes));
    QFile f(dir.filePath("one.qrw"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing flushes the buffered bytes to disk before the file is read by its path.
    f.close();
    // Called without the error and failure arguments, which are optional.
    QVERIFY(readDesignFile(f.fileName(), d));
    QCOMPARE(d.name, QStringLiteral("無題:0"));
    QCOMPARE(int(d.background), 1);
    QCOMPARE(int(d.steps.size()), 1);
    QCOMPARE(int(d.steps[0].V1), 7);
}

// Runs on QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestDesignFile)
#include "test_designfile.moc"
