// Names in code page 932 as Microsoft's table has them, on every system the
// program runs on: the characters where Shift_JIS tables differ, the
// duplicates that read back as one character, and what is no character.
#include <QtTest>

#include "core/files/CodePage.h"

namespace {
QString u(std::initializer_list<char32_t> codes)
{
    QString s;
    for (const char32_t c : codes)
        s += QString::fromUcs4(&c, 1);
    return s;
}
} // namespace

class TestCodePage : public QObject {
    Q_OBJECT
private slots:
    void encodes_data();
    void encodes();
    void refusesWhatItLacks_data();
    void refusesWhatItLacks();
    void decodes_data();
    void decodes();
    void everyPairReadsBackAsItWasWritten();
};

void TestCodePage::encodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII, the backslash and tilde as themselves") << QStringLiteral("A\\~") << QByteArray("A\\~");
    QTest::newRow("half-width katakana") << QStringLiteral("ｸﾞﾘｰﾝ") << QByteArray("\xb8\xde\xd8\xb0\xdd");
    QTest::newRow("a kanji") << QStringLiteral("亜") << QByteArray("\x88\x9f");
    QTest::newRow("the full-width tilde, Microsoft's wave dash") << u({0xFF5E}) << QByteArray("\x81\x60");
    QTest::newRow("the full-width hyphen-minus") << u({0xFF0D}) << QByteArray("\x81\x7c");
    QTest::newRow("the not sign of Microsoft's table") << u({0xFFE2}) << QByteArray("\x81\xca");
    QTest::newRow("a circled digit of NEC's row 13") << u({0x2460}) << QByteArray("\x87\x40");
    QTest::newRow("a duplicate of NEC's row 13 as the JIS character") << u({0x2252}) << QByteArray("\x81\xe0");
    QTest::newRow("an IBM extension as IBM's code, not NEC's") << u({0x7E8A}) << QByteArray("\xfa\x5c");
    QTest::newRow("the first user-defined character") << u({0xE000}) << QByteArray("\xf0\x40");
    QTest::newRow("nothing") << QString() << QByteArray();
}

void TestCodePage::encodes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QByteArray got("left over");
    QString bad = QStringLiteral("left over");
    QVERIFY(toCodePage932(text, got, &bad));
    QCOMPARE(got.toHex(' '), bytes.toHex(' '));
    QCOMPARE(fromCodePage932(got), text);
}

void TestCodePage::refusesWhatItLacks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unencodable");
    QTest::newRow("the wave dash of plain Shift_JIS") << u({0x301C}) << u({0x301C});
    QTest::newRow("the minus sign") << u({'a', 0x2212, 'b'}) << u({0x2212});
    QTest::newRow("the yen sign, never written as a backslash") << u({0xA5}) << u({0xA5});
    // Windows itself writes these as the bytes 0x80 and 0xA0, which no
    // other system reads as them.
    QTest::newRow("a control character Windows gives 0x80") << u({0x80}) << u({0x80});
    QTest::newRow("a private character Windows gives 0xA0") << u({0xF8F0}) << u({0xF8F0});
    QTest::newRow("each once, in order, surrogate pairs whole")
        << u({'a', 0x2000B, 'b', 0x301C, 0x2000B, 0xE9}) << u({0x2000B, 0x301C, 0xE9});
}

void TestCodePage::refusesWhatItLacks()
{
    QFETCH(QString, text);
    QFETCH(QString, unencodable);
    QByteArray bytes("left over");
    QString bad;
    QVERIFY(!toCodePage932(text, bytes, &bad));
    QVERIFY(bytes.isEmpty());
    QCOMPARE(bad, unencodable);
}

void TestCodePage::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("NEC's duplicate of a JIS character") << QByteArray("\x87\x90") << u({0x2252});
    QTest::newRow("NEC's copy of an IBM extension") << QByteArray("\xed\x40") << u({0x7E8A});
    QTest::newRow("a half-width middle dot") << QByteArray("\xa5") << u({0xFF65});
    QTest::newRow("the substitute byte itself") << QByteArray("a\x1a") << u({'a', 0x1A});
    QTest::newRow("bytes no character starts with")
        << QByteArray("\x80.\xa0.\xfd\xfe\xff") << u({0x1A, '.', 0x1A, '.', 0x1A, 0x1A, 0x1A});
    QTest::newRow("a lead byte before a byte no pair ends with, read afresh")
        << QByteArray("\x81 \x81\x7f") << u({0x1A, ' ', 0x1A, 0x7F});
    QTest::newRow("a lead byte at the end") << QByteArray("\x88\x9f\x88") << u({0x4E9C, 0x1A});
    QTest::newRow("a pair the code page leaves empty")
        << QByteArray("\x85\x40\x88\x9f\xfc\xfc") << u({0xFFFD, 0x4E9C, 0xFFFD});
}

void TestCodePage::decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(fromCodePage932(bytes), text);
}

// Every pair of a lead byte and a second byte either is a character, which
// is written back as a pair that reads as the same character, or reads as
// the one replacement; and the whole of them read at once as one by one.
void TestCodePage::everyPairReadsBackAsItWasWritten()
{
    QByteArray all;
    QString oneByOne;
    int characters = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            const QByteArray pair = QByteArray(1, char(lead)) + char(trail);
            const QString text = fromCodePage932(pair);
            oneByOne += text;
            all += pair;
            if (text == QString(QChar::ReplacementCharacter))
                continue;
            ++characters;
            QByteArray back;
            QVERIFY2(toCodePage932(text, back), pair.toHex().constData());
            QCOMPARE(back.size(), 2);
            QCOMPARE(fromCodePage932(back), text);
        }
    }
    // More than JIS X 0208's 6,879: Microsoft's extensions are there too.
    QVERIFY2(characters > 6879 + 83 + 388, qPrintable(QString::number(characters)));
    QCOMPARE(fromCodePage932(all), oneByOne);
}

QTEST_GUILESS_MAIN(TestCodePage)
#include "test_codepage.moc"
