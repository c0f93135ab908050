// Pictures that carry their design: each container written and found again,
// pictures without a design or with a damaged one refused as the open command
// refuses any foreign file, and the carried bytes those saving would write.
// The design is the one the picture's own structure holds, wherever else
// design-like bytes stand in it; hostile pictures, however large they are
// or claim to be, are refused at the first limit passed, with the memory
// that costs read from the process's own status.
#include <QTemporaryDir>
#include <QtTest>

#include "core/carrier/DesignCarrier.h"
#include "core/design/DesignFile.h"
#include "support/CraftedPictures.h"
#include "support/Fixtures.h"
#include "support/ProcessMemory.h"

namespace {
// Three records, the middle one with 11 in its first word. savedDesignBytes leaves that one out,
// so a design read back from these bytes has two steps, which the tests below count on.
DesignData sampleDesign()
{
    DesignData d;
    d.name = QStringLiteral("ﾏｰﾁﾌﾞﾗｳﾝ");
    d.background = 1;
    d.steps = {stepRecord({0, 1800, 1200, 2400, 1500, 0, 150, 75, 0, 30, 2}),
               stepRecord({11, 2000, 1300, 2600, 1500, 0, 0, 0, 255, 2, 0}), // deleted: not carried
               stepRecord({2, 1500, 1500, 30, 20, 100, 255, 255, 0, 0, 5})};
    return d;
}

// A second design, for pictures holding two.
QByteArray otherDesign()
{
    // The name, the single record and so the bytes all differ from sampleDesign(). A row that
    // finds this design where the sample is expected fails on its contents, not just on its
    // result.
    DesignData d;
    d.name = QStringLiteral("ﾛｲﾔﾙｺｰﾁﾏﾝ");
    d.steps = {stepRecord({1, 1600, 1400, 2800, 1600, 0, 200, 0, 0, 2, 0})};
    return savedDesignBytes(d);
}

} // namespace

// A slot ending in _data fills the table for the slot named before it, which then runs once per
// row. The class has no fields, so nothing passes from one row to the next except through the
// table.
class TestDesignCarrier : public QObject {
    Q_OBJECT
private slots:
    void savedBytesAreTheFileBytes();
    void eachContainerCarriesTheDesign_data();
    void eachContainerCarriesTheDesign();
    void picturesOpenAsTheirDesign_data();
    void picturesOpenAsTheirDesign();
    void otherFilesAreNotPictures();
    void picturesReadAsTheirStructureSays_data();
    void picturesReadAsTheirStructureSays();
    void hostilePicturesCostLittle_data();
    void hostilePicturesCostLittle();
};

void TestDesignCarrier::savedBytesAreTheFileBytes()
{
    // Deleted steps left out, the name's own bytes kept: what saving writes.
    DesignData d = sampleDesign();
    // The optional raw bytes win over the name text. The name starts at offset 11, after the
    // 7-byte head and two 16-bit words, so mid(11, 3) further down must give back exactly these
    // three bytes.
    d.nameBytes = QByteArray("\x81\xad\x41", 3); // a code no decoder maps, then "A"
    DesignData live = d;
    // The record with first word 11 is taken out by hand from a copy, so writeDesignBytes gets
    // only live steps. Its output is then the reference for savedDesignBytes, which is given the
    // design with the deleted step still in it.
    live.steps.erase(live.steps.begin() + 1);
    QByteArray expected;
    QVERIFY(writeDesignBytes(live, expected));
    QCOMPARE(savedDesignBytes(d), expected);
    QCOMPARE(expected.mid(11, 3), *d.nameBytes);

    // A design that cannot be saved carries nothing.
    DesignData bad;
    // The name holds a character the file's name cannot store, and no raw bytes are set to stand
    // in for it. The failure shows as an empty array, so callers must test for empty before using
    // the result.
    bad.name = QStringLiteral("😀");
    QVERIFY(savedDesignBytes(bad).isEmpty());
}

void TestDesignCarrier::eachContainerCarriesTheDesign_data()
{
    // The largest: the most records a file holds and the longest name, so
    // that the readers' limits are seen to leave it room.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("largest");
    for (const auto &[name, kind] :
         {std::pair{"png", Container::Png}, {"svg", Container::Svg}, {"pdf", Container::Pdf}}) {
        QTest::addRow("%s", name) << int(kind) << false;
        // Three containers in two sizes give six rows. The kind travels as an int and is cast back
        // to Container in the test.
        QTest::addRow("%s of the largest design", name) << int(kind) << true;
    }
}

void TestDesignCarrier::eachContainerCarriesTheDesign()
{
    QFETCH(int, kind);
    QFETCH(bool, largest);
    const QByteArray bytes = savedDesignBytes(largest ? largestDesign() : sampleDesign());
    QVERIFY(!bytes.isEmpty());
    // The exact size proves the design really is at both limits: 11 bytes before the name, 32767
    // bytes of name, which is the most a signed 16-bit length can state, and 22 bytes per record,
    // eleven 16-bit words.
    if (largest)
        QCOMPARE(bytes.size(), 11 + 32767 + 22 * kMaxDesignRecords);
    QByteArray found;
    // Starts at a wrong value on purpose: the check for None below passes only if a successful
    // search writes the problem too.
    PictureProblem why = PictureProblem::Damaged;
    QCOMPARE(findCarriedDesign(pictureCarrying(Container(kind), bytes), found, &why), CarriedDesign::Found);
    QCOMPARE(int(why), int(PictureProblem::None));
    QVERIFY(found == bytes);
    // The same picture without a design is a picture, carrying none.
    QCOMPARE(findCarriedDesign(pictureCarrying(Container(kind), QByteArray()), found), CarriedDesign::None);
    // found still held the whole design from the search above, so being empty here shows that a
    // picture without a design clears the output instead of leaving old bytes in it.
    QVERIFY(found.isEmpty());
}

void TestDesignCarrier::picturesOpenAsTheirDesign_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("carried"); // "<design>": the sample's saved bytes
    QTest::addColumn<int>("error");
    const int none = int(DesignFileError::None), notDesign = int(DesignFileError::NotDesignFile);
    for (const auto &[name, kind] :
         {std::pair{"png", Container::Png}, {"svg", Container::Svg}, {"pdf", Container::Pdf}}) {
        QTest::addRow("%s carrying a design", name) << int(kind) << QByteArray("<design>") << none;
        QTest::addRow("%s without one", name) << int(kind) << QByteArray() << notDesign;
        // The payload starts like a design file but with a version the reader does not take. The
        // caller sees the same error as for a picture with no design at all.
        QTest::addRow("%s carrying a damaged one", name)
            << int(kind) << QByteArray("QRW11\r\nnot a design") << notDesign;
    }
}

void TestDesignCarrier::picturesOpenAsTheirDesign()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, carried);
    QFETCH(int, error);
    const QByteArray saved = savedDesignBytes(sampleDesign());
    QTemporaryDir dir;
    // All three containers are written under the same extension, so the file has to be recognised
    // by its contents.
    const QString path = dir.filePath("shared.picture");
    // The marker is swapped for the real bytes here. Other values go in as they stand, the empty
    // one giving a picture without a design.
    writeAll(path, pictureCarrying(Container(kind), carried == "<design>" ? saved : carried));

    DesignData opened;
    DesignFileError refused = DesignFileError::None;
    // The return value and the error must agree: true exactly when the row expects None. refused
    // starts as None, so the next check also shows that a successful read reports no error.
    QCOMPARE(readDesignFile(path, opened, &refused), error == int(DesignFileError::None));
    QCOMPARE(int(refused), error);
    if (error != int(DesignFileError::None))
        return;
    // Step for step, and written again byte for byte.
    QCOMPARE(opened.name, sampleDesign().name);
    QCOMPARE(int(opened.background), 1);
    // Two of the sample's three records, because the deleted one was left out when the bytes were
    // made.
    QCOMPARE(int(opened.steps.size()), 2);
    // Comparing the bytes covers the fields not looked at singly. The deleted step is missing from
    // both sides, so nothing else may differ.
    QCOMPARE(savedDesignBytes(opened), saved);
}

void TestDesignCarrier::otherFilesAreNotPictures()
{
    QByteArray found;
    // Near misses: nothing at all, the head of a plain design file, a ZIP signature, and a page
    // with no SVG element although its text says "svg". They must give NotAPicture rather than
    // None, which is kept for real pictures that carry nothing.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("QRW10\r\n"), QByteArray("PK\x03\x04zip"),
                                    QByteArray("<html><body>not svg</body></html>")})
        QCOMPARE(findCarriedDesign(bytes, found), CarriedDesign::NotAPicture);
    // A large file that is no picture is not read whole to look.
    QVERIFY(!mayCarryDesign(QByteArray("\x7f"
                                       "ELF\x02\x01\x01",
                                       7)));
    // White space before the XML declaration is allowed, and a declaration cut after its first
    // letters is enough, since the question is answered from the start of a file alone.
    QVERIFY(mayCarryDesign(QByteArray("  \n<?xml v")));
}

void TestDesignCarrier::picturesReadAsTheirStructureSays_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected"); // the design found, empty when none is
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("problem");
    const QByteArray a = savedDesignBytes(sampleDesign()), b = otherDesign();
    // toBase64 gives one unbroken line, so line breaks in the text come only from the rows that
    // call wrapped().
    const QByteArray a64 = a.toBase64(), b64 = b.toBase64();
    const int found = int(CarriedDesign::Found), refused = int(CarriedDesign::Refused), none = int(CarriedDesign::None);
    using P = PictureProblem;
    // Rows that expect no design pass an empty array, because the test compares the output even
    // when the picture is refused.
    const auto row = [&](const char *name, const QByteArray &bytes, const QByteArray &expected, int result, P why) {
        QTest::newRow(name) << bytes << expected << result << int(why);
    };
    const auto inMetadata = [](const QByteArray &text) { return "<metadata>" + designElement(text) + "</metadata>"; };

    // SVG: the design element of the root's metadata, its text whole.
    row("svg: the design element holds an element", svgWith(inMetadata(b64 + "<more/>AAAA")), {}, refused,
        P::MarkupInDesign);
    // Base64 decoded here must allow for line ends. With this row and the next, CR, LF, tabs and
    // spaces are all passed over, while the "*" in a later row is not.
    row("svg: base64 wrapped at 76 columns", svgWith(inMetadata(wrapped(a64, 76, "\r\n"))), a, found, P::None);
    row("svg: base64 wrapped and indented", svgWith(inMetadata("\n" + wrapped(a64, 64, "\n", "\t    "))), a, found,
        P::None);
    // The first 40 characters sit in a CDATA section and the rest is plain text after a comment. A
    // parser reports these as separate pieces, so they must be joined before decoding; taking the
    // first piece alone would give a truncated design.
    row("svg: text in pieces, a comment between",
        svgWith(inMetadata("<![CDATA[" + a64.left(40) + "]]><!-- x -->" + a64.mid(40))), a, found, P::None);
    // The other design comes first in the file, so a reader that takes the first design element it
    // meets returns the wrong bytes here.
    row("svg: a design outside the metadata before it",
        svgWith("<desc>" + designElement(b64) + "</desc>" + inMetadata(a64)), a, found, P::None);
    // Only metadata directly under the root counts. The element is well formed and readable, yet
    // the answer is None, not Refused.
    row("svg: a design only in a group's metadata", svgWith("<g>" + inMetadata(b64) + "</g>"), {}, none, P::NoDesign);
    row("svg: two designs in the metadata",
        svgWith("<metadata>" + designElement(a64) + designElement(b64) + "</metadata>"), {}, refused, P::TwoDesigns);
    // The design element itself is complete, but rdf is never closed before the closing metadata
    // tag. A design already read is dropped if the markup around it turns out to be broken.
    row("svg: broken markup around the design", svgWith("<metadata><rdf>" + designElement(a64) + "</metadata>"), {},
        refused, P::Damaged);
    row("svg: cut short in the design", svgWith(inMetadata(a64)).left(200), {}, refused, P::CutShort);
    row("svg: a character outside base64", svgWith(inMetadata(a64.left(20) + "*" + a64.mid(20))), {}, refused,
        P::NotBase64);
    // An element that is there but empty is refused, unlike a missing element, which gives None.
    row("svg: an empty design", svgWith(inMetadata({})), {}, refused, P::NotBase64);
    // The entity is never used in the picture; declaring it is enough for the refusal.
    row("svg: entities declared", svgWith(inMetadata(a64), "<!DOCTYPE svg [<!ENTITY e 'x'>]>\n"), {}, refused,
        P::Unsupported);
    // replace() works in place, hence the copy. The root is still called svg, but without the SVG
    // namespace the file is no picture of any kind, and so there is no problem to report.
    row("svg: a root of another namespace",
        QByteArray(svgWith(inMetadata(a64))).replace("http://www.w3.org/2000/svg", "urn:other"), {},
        int(CarriedDesign::NotAPicture), P::None);

    // HTML: the page's first SVG element, read as an SVG up to its metadata;
    // the page around it is HTML, never read as XML.
    const auto page = [](const QByteArray &body, const QByteArray &head = "<!DOCTYPE html>") {
        // The bare ampersand, the unclosed br and the "1 < 2" in the script would each stop an XML
        // parser. They come after the body, so a row that finds its design shows that reading
        // ended before them.
        return head + "\n<html lang=\"ja\"><head><meta charset=\"utf-8\"><title>t</title></head>\n<body>\n" + body
               + "\n<p>a & b<br></p><script>if (1 < 2) {}</script></body></html>\n";
    };
    const QByteArray carrier = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"carrier\">" + inMetadata(a64)
                               + "</svg>";
    row("html: the first svg's design, the page unlike XML after it", page(carrier), a, found, P::None);
    row("html: a byte-order mark, a doctype in small letters", "\xEF\xBB\xBF" + page(carrier, "  <!doctype html>"), a,
        found, P::None);
    // With no doctype the page would begin with the line break put after the head. mid(1) drops
    // it, so the html tag is the very first thing in the file.
    row("html: a root without a doctype", page(carrier, {}).mid(1), a, found, P::None);
    // Comparing only the first letters of the tag would stop at svgx and miss the real element
    // behind it.
    row("html: an element named like svg before it", page("<svgx>no</svgx>" + carrier), a, found, P::None);
    // The second SVG does carry a design, but the search ends with the first one and does not go
    // on.
    row("html: its first svg carries nothing",
        page("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>" + carrier), {}, none, P::NoDesign);
    row("html: no svg at all: none of the program's", page("<p>nothing</p>"), {}, int(CarriedDesign::NotAPicture),
        P::None);
    // A page with no SVG gives NotAPicture in the row above; one whose SVG has a foreign namespace
    // gives None. A lone SVG file with a foreign root, tested earlier, gives NotAPicture, so the
    // two containers differ here.
    row("html: an svg of another namespace", page(QByteArray(carrier).replace("2000/svg", "2000/other")), {}, none,
        P::NoDesign);
    // The cut is placed 20 characters into the base64, found by searching a page built the same
    // way, so it stays inside the design if the page text changes.
    row("html: cut short in the design", page(carrier).left(page(carrier).indexOf(a64) + 20), {}, refused, P::CutShort);
    row("html: two designs in the svg's metadata",
        page("<svg xmlns=\"http://www.w3.org/2000/svg\"><metadata>" + designElement(a64) + designElement(b64)
             + "</metadata></svg>"),
        {}, refused, P::TwoDesigns);

    // PNG: the text chunk before the image data, checked by its CRC.
    const QByteArray key = designKeyword();
    row("png: base64 wrapped at 76 columns", pngWith(pngChunk("tEXt", key + wrapped(a64, 76, "\r\n"))), a, found,
        P::None);
    // The added NUL is the compression method that zTXt places after the keyword, 0 meaning
    // deflate. The line breaks are inside the compressed text and have to be dropped after
    // inflating.
    row("png: compressed text", pngWith(pngChunk("zTXt", key + '\0' + zlibOf(wrapped(a64, 76, "\n")))), a, found,
        P::None);
    // The six bytes are the compression flag 0, the method 0, the language "en" with its NUL, and
    // the NUL of an empty translated keyword. An explicit length is needed because of the NULs.
    row("png: international text", pngWith(pngChunk("iTXt", key + QByteArray("\0\0en\0\0", 6) + a64)), a, found,
        P::None);
    // Flag 1 for compressed, method 0, then two NULs for an empty language and an empty translated
    // keyword.
    row("png: compressed international text", pngWith(pngChunk("iTXt", key + QByteArray("\1\0\0\0", 4) + zlibOf(a64))),
        a, found, P::None);
    row("png: two design chunks", pngWith(pngChunk("tEXt", key + a64) + pngChunk("tEXt", key + b64)), {}, refused,
        P::TwoDesigns);
    // The second argument of pngWith goes behind the image data. The chunk is valid, but the
    // search does not reach that far, so the picture counts as carrying nothing.
    row("png: a design only after the image data", pngWith({}, pngChunk("tEXt", key + a64)), {}, none, P::NoDesign);
    QByteArray badCrc = pngWith(pngChunk("tEXt", key + a64));
    // A PNG chunk starts with a 4-byte length before its type, so the byte 5 before "IDAT" is the
    // last one of the chunk in front. Flipping one bit is certain to change it.
    badCrc[badCrc.indexOf("IDAT") - 5] ^= 1; // the last byte of the text chunk's CRC
    row("png: a check sum that does not match", badCrc, {}, refused, P::Damaged);
    row("png: an unknown compression", pngWith(pngChunk("zTXt", key + '\1' + zlibOf(a64))), {}, refused,
        P::Unsupported);
    // Six bytes are cut before the chunk is built, so the chunk is whole and only the zlib stream
    // inside ends early. The inflater's result has to be checked as well as the CRC.
    row("png: compressed text cut short", pngWith(pngChunk("zTXt", key + '\0' + zlibOf(a64).chopped(6))), {}, refused,
        P::Damaged);

    // PDF: the catalog's metadata, or else the attached "design.qrw".
    const QByteArray metadata = "/Type /Metadata /Subtype /XML";
    // pdfOf numbers its objects from 1 in list order, so the catalog is 1, the other design is 3
    // and the one the catalog points to is 4. A scan for the first metadata stream would return
    // the wrong one.
    row("pdf: another design before the document's metadata",
        pdfOf({catalog("/Metadata 4 0 R"), kPages, streamObject(xmpWith(b64), metadata),
               streamObject(xmpWith(a64), metadata)}),
        a, found, P::None);
    row("pdf: metadata wrapped at 76 columns",
        pdfOf({catalog("/Metadata 3 0 R"), kPages, streamObject(xmpWith(wrapped(a64, 76, "\r\n")), metadata)}), a,
        found, P::None);
    row("pdf: compressed metadata",
        pdfOf({catalog("/Metadata 3 0 R"), kPages, streamObject(zlibOf(xmpWith(a64)), "/Filter /FlateDecode")}), a,
        found, P::None);
    // These become objects 3 to 6 when put after the catalog and pages: the names dictionary, the
    // name tree, the file specification and its stream. The attached file holds the design's own
    // bytes, deflated, not base64.
    const QList<QByteArray> attachment = {"<< /EmbeddedFiles 4 0 R >>", "<< /Names [(design.qrw) 5 0 R] >>",
                                          attachedFile(6), streamObject(zlibOf(a), "/Filter [/FlateDecode]")};
    row("pdf: the attached file alone", pdfOf(QList<QByteArray>{catalog("/Names 3 0 R"), kPages} + attachment), a,
        found, P::None);
    // Six objects come first, so the added metadata is object 7. It is read and found to hold no
    // design, and only then is the attachment used.
    row("pdf: metadata without a design, and the attached file",
        pdfOf(QList<QByteArray>{catalog("/Names 3 0 R /Metadata 7 0 R"), kPages} + attachment
              + QList<QByteArray>{streamObject("<x:xmpmeta xmlns:x='adobe:ns:meta/'/>")}),
        a, found, P::None);
    const QByteArray withB = pdfOf({catalog("/Metadata 3 0 R"), kPages, streamObject(xmpWith(b64), metadata)});
    // The old object 3 with the other design is still in the file. The update's own table must win
    // over the earlier one for the same object number.
    row("pdf: an update replacing the metadata",
        pdfUpdate(withB, {{3, streamObject(xmpWith(a64), metadata)}}, "/Size 4 /Root 1 0 R"), a, found, P::None);
    // The name tree branches into two leaves, and both entries lead to the same file object 7.
    // They still count as two designs, so entries are counted, not distinct contents.
    row("pdf: two attached designs",
        pdfOf({catalog("/Names 3 0 R"), kPages, "<< /EmbeddedFiles 4 0 R >>", "<< /Kids [5 0 R 6 0 R] >>",
               "<< /Names [(a) 7 0 R] >>", "<< /Names [(b) 7 0 R] >>", attachedFile(8), streamObject(a)}),
        {}, refused, P::TwoDesigns);
    // The two names are equally long, so the replacement leaves the byte offsets in the
    // cross-reference table right and the row tests the name alone.
    row("pdf: an attached file of another name",
        pdfOf(QList<QByteArray>{catalog("/Names 3 0 R"), kPages} + attachment).replace("(design.qrw)", "(design.txt)"),
        {}, none, P::NoDesign);
    row("pdf: the design element holds an element",
        pdfOf({catalog("/Metadata 3 0 R"), kPages, streamObject(xmpWith(b64 + "<more/>"), metadata)}), {}, refused,
        P::MarkupInDesign);
    // The stated length is 9 bytes less than the data, so the stream's end keyword is not where
    // the length puts it. The reader refuses instead of searching for the real end.
    row("pdf: a stream longer than its length says",
        pdfOf({catalog("/Metadata 3 0 R"), kPages, streamObject(xmpWith(a64), metadata)})
            .replace("/Length " + QByteArray::number(xmpWith(a64).size()),
                     "/Length " + QByteArray::number(xmpWith(a64).size() - 9)),
        {}, refused, P::Damaged);
    // The Encrypt entry points at the pages object, which describes no encryption at all; the
    // entry's presence is enough.
    row("pdf: encrypted",
        pdfOf({catalog("/Metadata 3 0 R"), kPages, streamObject(xmpWith(a64), metadata)}, "/Root 1 0 R /Encrypt 2 0 R"),
        {}, refused, P::Unsupported);
    QByteArray xrefStream = "%PDF-1.5\n1 0 obj\n" + catalog({}) + "\nendobj\n";
    // Taken before the object is added, so startxref below names the first byte of the object that
    // stands in place of a table.
    const qsizetype streamAt = xrefStream.size();
    xrefStream += "2 0 obj\n" + streamObject(QByteArray(6, '\0'), "/Type /XRef /Size 3 /W [1 2 0] /Root 1 0 R")
                  + "\nendobj\nstartxref\n" + QByteArray::number(streamAt) + "\n%%EOF\n";
    row("pdf: a cross-reference stream", xrefStream, {}, refused, P::Unsupported);
    QByteArray looping = pdfOf({catalog("/Metadata 3 0 R"), kPages, streamObject(xmpWith(a64), metadata)});
    // The 9 skips the word "startxref" itself; the first line after it is the table's offset in
    // decimal.
    const QByteArray table = looping.mid(looping.lastIndexOf("startxref") + 9).trimmed().split('\n').value(0);
    // Prev now leads back to the same table, and following it unchecked would never end. The
    // trailer stands after the objects and the table, so the longer text moves none of the listed
    // offsets.
    looping.replace("/Root 1 0 R", "/Root 1 0 R /Prev " + table);
    row("pdf: an update that names itself as the one before", looping, {}, refused, P::Damaged);
    // The objects, design included, are all still there. Without the table they are not searched
    // for, and the picture is refused as cut short.
    row("pdf: cut short before its table", withB.left(withB.indexOf("xref")), {}, refused, P::CutShort);
}

void TestDesignCarrier::picturesReadAsTheirStructureSays()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    QFETCH(int, result);
    QFETCH(int, problem);
    QByteArray found;
    PictureProblem why = PictureProblem::None;
    QCOMPARE(int(findCarriedDesign(bytes, found, &why)), result);
    QCOMPARE(int(why), problem);
    // Also run for refused pictures, where the expected value is empty: a refusal must not hand
    // back part of a design.
    QCOMPARE(found, expected);
}

void TestDesignCarrier::hostilePicturesCostLittle_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("problem");
    using P = PictureProblem;
    // Only the kind is stored. The picture is written to disk when its row runs, so the table
    // itself holds none of the large data.
    const auto row = [](const char *name, Hostile kind, P why) { QTest::newRow(name) << int(kind) << int(why); };
    row("png of 61 bytes declaring a 2 GiB text chunk", Hostile::PngDeclaredChunk, P::CutShort);
    row("png with a 400 MB design chunk", Hostile::PngLargeText, P::TooLarge);
    row("png with compressed text of 100 MB", Hostile::PngTextBomb, P::TooLarge);
    row("svg of 100 MB, its design never closed", Hostile::SvgUnclosedDesign, P::TooLarge);
    row("svg of 100 MB of groups never closed", Hostile::SvgUnclosedGroups, P::TooLarge);
    row("svg of 100 MB, a comment never closed", Hostile::SvgUnclosedComment, P::DesignNotNear);
    row("svg with 400 MB of base64", Hostile::SvgLargeBase64, P::TooLarge);
    row("svg of entities that multiply", Hostile::SvgEntities, P::Unsupported);
    row("svg of an element declaring 4,000 namespaces", Hostile::SvgNamespaces, P::TooLarge);
    row("svg with an element of 200,000 attributes", Hostile::SvgAttributes, P::TooLarge);
    row("pdf with 400 MB of metadata", Hostile::PdfLargeMetadata, P::TooLarge);
    row("pdf with compressed metadata of 100 MB", Hostile::PdfMetadataBomb, P::TooLarge);
    row("pdf whose table lists 100 million objects", Hostile::PdfHugeTable, P::CutShort);
}

void TestDesignCarrier::hostilePicturesCostLittle()
{
    QFETCH(int, kind);
    QFETCH(int, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile"));
    QVERIFY(writeHostile(path, Hostile(kind)));
    // VmHWM is the highest resident size since the process began, and earlier rows or writing this
    // picture may have raised it. Without the restart their memory would be charged to the read
    // below.
    if (!restartResidentPeak())
        QSKIP("the resident peak cannot be restarted here (/proc/self/clear_refs)");
    const long before = processStatusKiB("VmRSS");
    DesignData opened;
    PictureProblem why = PictureProblem::None;
    DesignFileError e = DesignFileError::None;
    QVERIFY(!readDesignFile(path, opened, &e, nullptr, nullptr, &why));
    // Peak after minus size before, so memory that was taken and freed again during the read is
    // counted too. The bound of 64 * 1024 KiB is 64 MiB, which reading a 100 MB or 400 MB picture
    // whole would pass.
    const long added = processStatusKiB("VmHWM") - before;
    // A few times the most a design takes, however large the file is.
    QVERIFY2(added < 64 * 1024, qPrintable(QStringLiteral("%1 KiB added").arg(added)));
    QCOMPARE(int(e), int(DesignFileError::NotDesignFile));
    QCOMPARE(int(why), problem);
}

QTEST_MAIN(TestDesignCarrier)
#include "test_design_carrier.moc"
