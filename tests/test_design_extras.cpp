// A design's extras (hook, thread, notes, each step's material and note):
// the second version of the design file that holds them, the first version
// kept for designs without, and the step table keeping them beside the rows.
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "core/carrier/CarriedText.h"
#include "core/design/DesignFile.h"
#include "core/export/Export.h"
#include "support/Fixtures.h"

namespace {
// Seven bytes, as long as the first version's head, so the name length stands at offset 7 in both
// versions.
const QByteArray kHead2("QRW20\r\n", 7);

// Fixed byte order whatever the host's, as the lengths and counts in the file need.
QByteArray le32(quint32 n)
{
    char b[4];
    qToLittleEndian<quint32>(n, b);
    return QByteArray(b, 4);
}

// The stated length covers the payload only, not the 8 bytes of tag and length: section("HOOK",
// "TMC") is 11 bytes and states 3.
QByteArray section(const char *tag, const QByteArray &payload)
{
    return QByteArray(tag, 4) + le32(payload.size()) + payload;
}
// The length counts UTF-8 bytes, not characters. An empty text is still written, as four zero
// bytes.
QByteArray text(const QByteArray &utf8) { return le32(utf8.size()) + utf8; }

const STEPREC kTail = stepRecord({2, 1500, 1500, 30, 30, 100, 150, 75, 0, 0, 3});
const STEPREC kBody = stepRecord({1, 1600, 1400, 2800, 1600, 0, 0, 128, 0, 2, 0});
const STEPREC kHackle = stepRecord({0, 2800, 1100, 3301, 1900, 0, 90, 60, 30, 45, 1});
// The same record as kBody except for the first word, 11 in place of 1, which marks it as deleted.
const STEPREC kDeletedBody = stepRecord({11, 1600, 1400, 2800, 1600, 0, 0, 128, 0, 2, 0});

DesignData threeSteps()
{
    DesignData d;
    d.name = QStringLiteral("ﾛｲﾔﾙｺｰﾁﾏﾝ");
    d.background = 1;
    d.steps = {kTail, kBody, kHackle};
    return d;
}

// steps is matched to the records by position, not by content. It may be shorter or longer than
// the three records, and several rows rely on that.
DesignData withExtras(const QString &hook, const QString &thread, const QString &notes, std::vector<StepExtras> steps)
{
    DesignData d = threeSteps();
    d.extras.hook = hook;
    d.extras.thread = thread;
    d.extras.notes = notes;
    d.extras.steps = std::move(steps);
    return d;
}

QByteArray written(const DesignData &d)
{
    QByteArray out;
    // A refused write gives a text that no design file starts with, so it fails the comparison it
    // is used in instead of passing for an empty result.
    if (!writeDesignBytes(d, out))
        return QByteArray("<refused>");
    return out;
}

// The first version's bytes of the design, its extras gone.
QByteArray firstVersion(DesignData d)
{
    // The design comes in by value, so clearing its extras here does not touch the caller's.
    d.extras = DesignExtras();
    return written(d);
}

// The second version's bytes up to the extras block, for a crafted block.
QByteArray headAndRecords(const DesignData &d)
{
    const QByteArray first = firstVersion(d);
    // The name ends 11 bytes plus its length into the file. For the name "ab" that is 13: the two
    // 16-bit words and the name are bytes 7 to 12, and the records begin at 13.
    const int nameEnd = 11 + qFromLittleEndian<int16_t>(first.constData() + 7);
    // The second version puts a 4-byte record count between name and records, so with the name
    // "ab" the records begin at 17 instead of 13. The block's length has to follow from the
    // caller.
    return kHead2 + first.mid(7, nameEnd - 7) + le32(quint32(d.steps.size())) + first.mid(nameEnd);
}

// Where the second version states the record count.
int countAt(const DesignData &d) { return 11 + qFromLittleEndian<int16_t>(firstVersion(d).constData() + 7); }

QByteArray withBlock(const DesignData &d, const QByteArray &block)
{
    // The block length written is always the true one, so whatever is wrong in a row using this
    // lies inside the block.
    return headAndRecords(d) + le32(block.size()) + block;
}

bool sameSteps(const std::vector<STEPREC> &a, const std::vector<STEPREC> &b)
{
    // The sizes are compared first, as memcmp would otherwise read past the shorter list.
    // Comparing raw bytes takes in the whole of each record.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(STEPREC)) == 0;
}
} // namespace

// Test tables keep their values by meta type, and DesignData is a column type here. The macro has
// to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(DesignData)

class TestDesignExtras : public QObject {
    Q_OBJECT
private slots:
    void withoutExtrasKeepsTheFirstVersion_data();
    void withoutExtrasKeepsTheFirstVersion();
    void writesTheSecondVersionsBytes();
    void roundTripsByteForByte_data();
    void roundTripsByteForByte();
    void skipsSectionsItDoesNotKnow();
    void refusesDamagedFiles_data();
    void refusesDamagedFiles();
    void everyCutOfTheSecondVersionIsRefused();
    void savingDropsDeletedStepsWithTheirExtras();
    void readsBothVersionsFromDiskAndPictures();
    void picturesCarryWhatTheirReadersTake();
    void namesReadFromTheHeadOfEitherVersion();
    void stepTableKeepsExtrasBesideItsRows();
};

void TestDesignExtras::withoutExtrasKeepsTheFirstVersion_data()
{
    QTest::addColumn<DesignData>("d");
    QTest::newRow("no extras at all") << threeSteps();
    // Three entries exist, but all their texts are empty. Whether a design has extras depends on
    // what the entries hold, not on how many there are.
    QTest::newRow("empty texts for every step") << withExtras({}, {}, {}, std::vector<StepExtras>(3));
    // Left from steps no longer there: nothing of them is written.
    QTest::newRow("extras beyond the last step")
        << withExtras({}, {}, {}, {{}, {}, {}, {QStringLiteral("stale"), QStringLiteral("gone")}});
}

void TestDesignExtras::withoutExtrasKeepsTheFirstVersion()
{
    QFETCH(DesignData, d);
    QVERIFY(!hasExtras(d));
    const QByteArray bytes = written(d);
    // Compared with the same design after its extras were cleared, so leftovers that hasExtras
    // ignores must not reach the file either.
    QCOMPARE(bytes, firstVersion(d));
    QCOMPARE(bytes.left(7), QByteArray("QRW10\r\n"));
    // In the first version the records start right where the name ends, at the offset countAt
    // gives. Three records of 22 bytes must then reach the end of the file, with nothing after
    // them.
    QCOMPARE(bytes.size(), countAt(d) + 22 * 3);
}

void TestDesignExtras::writesTheSecondVersionsBytes()
{
    DesignData d;
    d.name = QStringLiteral("ab");
    d.steps = {kTail, kBody};
    d.extras.hook = QStringLiteral("TMC 100 #14");
    d.extras.notes = QStringLiteral("ﾒﾓ");
    // The first step's entry is empty and the thread is left unset. Neither appears in the
    // expected block: the STEP section starts with index 1 and there is no section for the thread.
    d.extras.steps = {{}, {QStringLiteral("Floss 321"), QString()}};
    const QByteArray records = leWords({2, 1500, 1500, 30, 30, 100, 150, 75, 0, 0, 3})
                               + leWords({1, 1600, 1400, 2800, 1600, 0, 0, 128, 0, 2, 0});
    // Sections in a fixed order, only those that hold something; a step's
    // entry is its index, its material and its note.
    const QByteArray block = section("HOOK", "TMC 100 #14") + section("NOTE", QStringLiteral("ﾒﾓ").toUtf8())
                             + section("STEP", le32(1) + text("Floss 321") + text(""));
    // Traced through: the sections take 8 + 11, 8 + 6 and 8 + 21 bytes, so the block length is 62.
    // The file is 7 head bytes, 4 for two words, 2 of name, 4 of count, 44 of records, 4 of block
    // length and the block, 127 in all.
    const QByteArray expected = kHead2 + leWords({2, 0}) + "ab" + le32(2) + records + le32(block.size()) + block;
    QCOMPARE(written(d), expected);
}

void TestDesignExtras::roundTripsByteForByte_data()
{
    QTest::addColumn<DesignData>("d");
    QTest::newRow("first version, black") << threeSteps();
    QTest::newRow("hook only") << withExtras(QStringLiteral("TMC 100 #14"), {}, {}, {});
    QTest::newRow("thread only") << withExtras({}, QStringLiteral("UNI 8/0 黒"), {}, {});
    // The NUL is added as a QChar so it becomes part of the text. It must survive because texts
    // are bounded by their stated length, not by a terminator.
    QTest::newRow("notes over lines, tabs and NULs")
        << withExtras({}, {}, QStringLiteral("一行目\r\n\t二行目\n") + QChar(0) + QStringLiteral("終"), {});
    // Steps 0 and 1 have nothing, so the one entry written is for index 2, and the reader has to
    // place it there and leave the earlier ones empty.
    QTest::newRow("one step's note only") << withExtras({}, {}, {}, {{}, {}, {QString(), QStringLiteral("巻き止め")}});
    QTest::newRow("every field") << withExtras(QStringLiteral("Daiichi 1180 #12"), QStringLiteral("8/0 olive"),
                                               QStringLiteral("ﾄﾞﾗｲ"),
                                               {{QStringLiteral("ｺﾞｰﾙﾃﾞﾝﾌｪｻﾞﾝﾄ"), QStringLiteral("ﾃｰﾙは短く")},
                                                {QStringLiteral("Floss 321"), {}},
                                                {QStringLiteral("Grizzly 🐓"), QStringLiteral("3 turns")}});
    DesignData full;
    full.name = QStringLiteral("満杯");
    full.steps.assign(std::size_t(kMaxDesignRecords), kHackle);
    // Extras exist for all the records, but only the first and last hold text. The entry for the
    // last one has the index kMaxDesignRecords - 1, the highest that can occur.
    full.extras.steps.resize(full.steps.size());
    full.extras.steps.front().material = QStringLiteral("first");
    full.extras.steps.back().note = QStringLiteral("last");
    QTest::newRow("the record limit, first and last step") << full;
}

void TestDesignExtras::roundTripsByteForByte()
{
    QFETCH(DesignData, d);
    const QByteArray bytes = written(d);
    DesignData back;
    QVERIFY(readDesignBytes(bytes, back));
    QCOMPARE(back.name, d.name);
    QCOMPARE(back.background, d.background);
    QVERIFY(sameSteps(back.steps, d.steps));
    QVERIFY(back.extras == d.extras);
    // Writing the read design again must give the same bytes, which also shows that the file
    // version chosen does not change between saves.
    QCOMPARE(written(back), bytes);
}

void TestDesignExtras::skipsSectionsItDoesNotKnow()
{
    const DesignData d = withExtras(QStringLiteral("TMC 2487 #16"), {}, {}, {{}, {QStringLiteral("Peacock herl"), {}}});
    const QByteArray hook = section("HOOK", "TMC 2487 #16");
    const QByteArray steps = section("STEP", le32(1) + text("Peacock herl") + text(""));
    // Checks the hand-built block against the writer before foreign sections are added to it, so a
    // failure in the loop below comes from those sections and not from the helpers.
    QCOMPARE(withBlock(d, hook + steps), written(d));
    // A later version's sections anywhere in the block, an empty one too,
    // one whose payload looks like a known section.
    for (const QByteArray &block : {section("WING", "x") + hook + steps, hook + section("ZZZZ", {}) + steps,
                                    hook + steps + section("hook", section("HOOK", "wrong"))}) {
        // The three blocks put the unknown section first, in the middle and last. The last tag is
        // "hook" in small letters, so tags are told apart by case, and the HOOK inside its payload
        // must be skipped over by length without being read.
        DesignData back;
        QVERIFY(readDesignBytes(withBlock(d, block), back));
        QVERIFY(back.extras == d.extras);
        // Saving again writes what this version knows.
        QCOMPARE(written(back), written(d));
    }
}

void TestDesignExtras::refusesDamagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<DesignFileError>("error");
    const DesignData d = threeSteps();
    const QByteArray head = headAndRecords(d);
    const QByteArray hook = section("HOOK", "TMC");
    // The name for the usual error of this table; one row alone expects another.
    const auto none = DesignFileError::NotDesignFile;
    QTest::newRow("no block length") << head << none;
    // States one byte more than is there, the smallest excess possible.
    QTest::newRow("block longer than the file") << head + le32(hook.size() + 1) + hook << none;
    // The largest 32-bit value. Added to a position in 32 bits it would wrap to a small number, so
    // it has to be compared with the bytes that are left.
    QTest::newRow("block length of 4 GiB") << head + le32(0xffffffffu) + hook << none;
    // The block must end exactly at the end of the file; one byte more is refused.
    QTest::newRow("bytes after the block") << head + le32(hook.size()) + hook + "x" << none;
    // Here the block length is right, but the section states 4 bytes and the block has only 3 left
    // for it.
    QTest::newRow("section past the block") << withBlock(d, QByteArray("HOOK") + le32(4) + "TMC") << none;
    QTest::newRow("section length of 4 GiB") << withBlock(d, QByteArray("HOOK") + le32(0xffffffffu) + "TMC") << none;
    // A section needs 8 bytes for its tag and length. The three left over are refused, not taken
    // as padding.
    QTest::newRow("half a section head") << withBlock(d, hook + "NOT") << none;
    // The two sections are the same, and still refused. A known tag may appear once in a block,
    // whatever it holds.
    QTest::newRow("a known section twice") << withBlock(d, hook + hook) << none;
    // With three records the valid indices are 0 to 2, so 3 is the first one past them.
    QTest::newRow("step index past the records")
        << withBlock(d, section("STEP", le32(3) + text("m") + text(""))) << none;
    // Index 1 twice: the indices must rise strictly, so an equal one is refused like a lower one,
    // and no step gets two entries.
    QTest::newRow("step indices not rising")
        << withBlock(d, section("STEP", le32(1) + text("a") + text("") + le32(1) + text("b") + text(""))) << none;
    // The text states 40 bytes while 12 remain in the section, 8 of "material" and 4 of the empty
    // text after it.
    QTest::newRow("step text past its section")
        << withBlock(d, section("STEP", le32(0) + le32(40) + "material" + text(""))) << none;
    // Both texts of an entry are required. An empty note has to be written as a zero length, not
    // left out.
    QTest::newRow("step without its note") << withBlock(d, section("STEP", le32(0) + text("m"))) << none;
    QByteArray moreRecords = head;
    // Four bytes replace four, so nothing moves. The count says 4 records, 88 bytes, but only 70
    // follow: three records and the block length.
    moreRecords.replace(countAt(d), 4, le32(4));
    QTest::newRow("more records stated than held") << moreRecords + le32(0) << none;
    QByteArray overLimit = head;
    // The file holds three records, far fewer than stated, yet the error expected is
    // TooManyRecords. The limit is therefore checked before the reader looks whether the records
    // are there.
    overLimit.replace(countAt(d), 4, le32(kMaxDesignRecords + 1));
    QTest::newRow("records over the limit") << overLimit + le32(0) << DesignFileError::TooManyRecords;
    QTest::newRow("name past the file") << kHead2 + leWords({400, 0}) + "ab" << none;
    // The length is signed. Read as unsigned, -2 would be 65534. The count and block length after
    // it are both zero, leaving the name length as the one thing wrong.
    QTest::newRow("negative name length") << kHead2 + leWords({-2, 0}) + le32(0) + le32(0) << none;
}

void TestDesignExtras::refusesDamagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(DesignFileError, error);
    // Starts with contents of its own, so the checks at the end can tell an untouched design from
    // a cleared or half-filled one.
    DesignData kept = threeSteps();
    kept.extras.hook = QStringLiteral("kept");
    DesignFileError e = DesignFileError::None;
    QVERIFY(!readDesignBytes(bytes, kept, &e));
    QCOMPARE(e, error);
    // A refused file leaves the design it was to fill as it was.
    QCOMPARE(kept.extras.hook, QStringLiteral("kept"));
    QCOMPARE(int(kept.steps.size()), 3);
}

void TestDesignExtras::everyCutOfTheSecondVersionIsRefused()
{
    const QByteArray full = written(withExtras(QStringLiteral("h"), QStringLiteral("t"), QStringLiteral("n"),
                                               {{QStringLiteral("a"), QStringLiteral("b")}}));
    DesignData d;
    // The uncut file must be accepted first. Otherwise the loop would pass for a file that was
    // refused for some other reason.
    QVERIFY(readDesignBytes(full, d));
    // The lengths are stated: a file cut anywhere is damaged, not shorter.
    for (int len = 0; len < full.size(); ++len) {
        // Reset in each round, so an error left from the cut before cannot satisfy the check.
        DesignFileError e = DesignFileError::None;
        QVERIFY(!readDesignBytes(full.left(len), d, &e));
        QCOMPARE(e, DesignFileError::NotDesignFile);
    }
}

void TestDesignExtras::savingDropsDeletedStepsWithTheirExtras()
{
    DesignData d = threeSteps();
    // The deleted step stands in the middle, so the extras behind it have to move down with their
    // records: the hackle's go from index 2 to 1.
    d.steps = {kTail, kDeletedBody, kHackle};
    d.extras.steps = {{QStringLiteral("tail"), {}},
                      {QStringLiteral("deleted"), QStringLiteral("x")},
                      {QStringLiteral("hackle"), QStringLiteral("n")}};
    DesignData back;
    QVERIFY(readDesignBytes(savedDesignBytes(d), back));
    QVERIFY(sameSteps(back.steps, {kTail, kHackle}));
    // Index 0 stays as it was. Extras left at their old place would put "deleted" at index 1,
    // which the next line rules out.
    QCOMPARE(back.extras.step(0).material, QStringLiteral("tail"));
    QCOMPARE(back.extras.step(1).material, QStringLiteral("hackle"));
    QCOMPARE(back.extras.step(1).note, QStringLiteral("n"));

    // Only the deleted step had extras: the saved file is the first version.
    d.extras.steps = {{}, {QStringLiteral("deleted"), {}}};
    // The version is chosen from what is left after deleted steps are dropped, not from the design
    // in memory, which still has a material.
    QCOMPARE(savedDesignBytes(d).left(5), QByteArray("QRW10"));
}

void TestDesignExtras::readsBothVersionsFromDiskAndPictures()
{
    QTemporaryDir dir;
    const DesignData d = withExtras(QStringLiteral("TMC 100 #14"), QStringLiteral("8/0"), {},
                                    {{}, {QStringLiteral("Floss 321"), QStringLiteral("細く")}});
    // One design of each version goes through the same path: written to disk, read back, exported
    // as a picture and read from that. The files are overwritten in the second round.
    for (const DesignData &design : {threeSteps(), d}) {
        const QByteArray bytes = written(design);
        writeAll(dir.filePath("fly.qrw"), bytes);
        DesignData back;
        QVERIFY(readDesignFile(dir.filePath("fly.qrw"), back));
        QCOMPARE(written(back), bytes);
        for (const auto &[format, file] : {std::pair{PictureFormat::Png, "fly.png"}, {PictureFormat::Svg, "fly.svg"}}) {
            QVERIFY(exportPicture(dir.filePath(file), format, design, PictureOptions()));
            DesignData carried;
            // Starts false, so the check below shows that the reader itself reported a picture as
            // the source.
            bool fromPicture = false;
            QVERIFY(readDesignFile(dir.filePath(file), carried, nullptr, nullptr, &fromPicture));
            QVERIFY(fromPicture);
            QCOMPARE(written(carried), bytes);
        }
    }

    // Longer than the largest file of either version: refused from its
    // length, never read whole.
    QFile big(dir.filePath("big.qrw"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // A believable start: an empty name, no records and a block length of 4 GiB, so the head gives
    // no earlier reason to refuse the file than its size.
    big.write(kHead2 + leWords({0, 0}) + le32(0) + le32(0xffffffffu));
    // One byte over the limit. resize extends the file without the test having to build that much
    // data in memory.
    big.resize(kMaxDesignFileBytes + 1);
    // Closing writes out what QFile still buffers, so the reader opens the complete file.
    big.close();
    DesignData refused;
    DesignFileError e = DesignFileError::None;
    QVERIFY(!readDesignFile(big.fileName(), refused, &e));
    QCOMPARE(e, DesignFileError::NotDesignFile);
}

void TestDesignExtras::picturesCarryWhatTheirReadersTake()
{
    const DesignData small = withExtras(QStringLiteral("TMC 100 #14"), {}, {}, {});
    // As long as the whole design fits, the picture carries the same bytes that saving writes,
    // extras included.
    QCOMPARE(carriedDesignBytes(small), savedDesignBytes(small));

    // Every step of a full slot with a long note is more than a picture's
    // reader takes: the picture carries the steps without the extras.
    DesignData huge;
    huge.name = QStringLiteral("満杯");
    huge.steps.assign(std::size_t(kMaxDesignRecords), kTail);
    huge.extras.hook = QStringLiteral("TMC 5263 #8");
    huge.extras.steps.assign(huge.steps.size(), {QStringLiteral("Marabou"), QString(60, QLatin1Char('n'))});
    // Makes sure the case is real. A step's entry takes 4 + 11 + 64 = 79 bytes beside its record
    // of 22, so most of the size is extras, and dropping them brings the design back under the
    // limit.
    QVERIFY(savedDesignBytes(huge).size() > kMaxCarriedBytes);
    const QByteArray carried = carriedDesignBytes(huge);
    QVERIFY(carried.size() <= kMaxCarriedBytes);
    DesignData back;
    QVERIFY(readDesignBytes(carried, back));
    QVERIFY(sameSteps(back.steps, huge.steps));
    // The hook is gone as well, although it is short: the extras are left out as a whole, not
    // trimmed until they fit.
    QVERIFY(back.extras.isEmpty());
}

void TestDesignExtras::namesReadFromTheHeadOfEitherVersion()
{
    DesignData second = withExtras(QStringLiteral("TMC"), {}, {}, {});
    for (const QByteArray &bytes : {firstVersion(second), written(second)}) {
        // The heads of both versions are equally long, so the name ends at the same offset in
        // each, and one value serves both rounds.
        const int end = countAt(second);
        QString name;
        // The bytes stop right after the name. Neither the record count nor the records are needed
        // to read it.
        QVERIFY(readDesignName(bytes.left(end), name));
        QCOMPARE(name, second.name);
        // Cut inside the name, or another file's start: no name.
        QVERIFY(!readDesignName(bytes.left(end - 1), name));
        // Only the version digits differ and the name is complete, so the refusal comes from the
        // head alone.
        QVERIFY(!readDesignName(QByteArray("QRW11") + bytes.mid(5, end - 5), name));
    }
}

void TestDesignExtras::stepTableKeepsExtrasBesideItsRows()
{
    StepTable t;
    t.reset();
    // Two extras for three rows are allowed; the third row has none. The 3 returned is the slot's
    // new row count, as the appendRow further down also returns the count.
    QCOMPARE(t.appendRows(3, {kTail, kBody, kHackle},
                          {{QStringLiteral("a"), {}}, {QStringLiteral("b"), QStringLiteral("n")}}),
             3);
    // The list is as long as the rows even though fewer extras were given, so positions in the two
    // keep matching.
    QCOMPARE(int(t.extras(3).steps.size()), 3);
    QCOMPARE(t.extras(3).step(1).note, QStringLiteral("n"));
    QVERIFY(t.extras(3).step(2).isEmpty());
    // The other slots have none.
    QVERIFY(t.extras(2).isEmpty());

    // A shorter count takes the extras of the rows it drops; a row appended
    // after starts without the old row's.
    t.setCount(3, 1);
    QCOMPARE(int(t.extras(3).steps.size()), 1);
    QCOMPARE(t.appendRow(3), 2);
    // Row 1 held "b" and its note before the count was cut. Had those extras only been hidden,
    // they would come back here on a new row.
    QVERIFY(t.extras(3).step(1).isEmpty());
    QCOMPARE(t.extras(3).step(0).material, QStringLiteral("a"));

    StepTable same = t;
    QVERIFY(same == t);
    // Changes the copy alone. The tables must then differ, which needs the copy to have extras of
    // its own and the comparison to look at extras as well as rows.
    same.extras(3).hook = QStringLiteral("TMC");
    QVERIFY(same != t);
    same.reset();
    // reset clears the extras too, not just the rows, so a table used again starts without the old
    // hook.
    QVERIFY(same.extras(3).isEmpty());
}

// Starts only a core application, so the picture exports in these tests have to work without a GUI
// one.
QTEST_GUILESS_MAIN(TestDesignExtras)
#include "test_design_extras.moc"
