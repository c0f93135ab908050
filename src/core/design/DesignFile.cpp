#include "core/design/DesignFile.h"

#include <QtEndian>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/carrier/DesignCarrier.h"
#include "core/carrier/PictureBytes.h"
#include "core/files/CodePage.h"
#include "core/files/FileReader.h"

namespace {
constexpr char kMagic[] = "QRW10";
constexpr int kMagicLen = 5;
constexpr int kHeaderLen = 7; // "QRW10" CR LF
constexpr int kNameAt = 11;   // after the header, the name length and the background
constexpr int kRecordLen = 22;
constexpr int kWordsPerRecord = 11;

int16_t wordAt(const char *p) { return qFromLittleEndian<int16_t>(p); }

void appendWord(QByteArray &out, int16_t w)
{
    char b[2];
    qToLittleEndian<int16_t>(w, b);
    out.append(b, 2);
}

// The record count a file's length gives: the remainder after the name in
// records, to the nearest whole, halves to even (11 bytes over is k or k + 1,
// whichever is even).
qint64 recordCount(qint64 fileLength, int nameLength)
{
    const qint64 rest = fileLength - nameLength - kNameAt;
    if (rest <= 0)
        return 0;
    const qint64 whole = rest / kRecordLen;
    const qint64 over = rest % kRecordLen;
    if (over * 2 > kRecordLen)
        return whole + 1;
    if (over * 2 == kRecordLen)
        return whole + (whole % 2);
    return whole;
}

STEPREC recordFrom(const char *p)
{
    int16_t w[kWordsPerRecord];
    for (int i = 0; i < kWordsPerRecord; ++i)
        w[i] = wordAt(p + 2 * i);
    return stepFromWords(w);
}

// A record's 22 bytes at the place given; written in place, since appending
// word by word cost more than the rest of a large design's saving.
void putRecord(char *at, const STEPREC &r)
{
    for (int16_t w : {r.KIND, r.V1, r.V2, r.V3, r.V4, r.V5, r.RED, r.GREEN, r.BLUE, r.P1, r.P2}) {
        qToLittleEndian<int16_t>(w, at);
        at += 2;
    }
}

// Says why, when asked; false.
bool refuse(DesignFileError *error, DesignFileError why)
{
    if (error)
        *error = why;
    return false;
}

// Checks the header and the name length; sets nameLength. Returns true on
// success; otherwise error says why not.
bool checkHead(const QByteArray &head, qint64 fileLength, int &nameLength, DesignFileError &error)
{
    error = DesignFileError::NotDesignFile;
    if (head.size() < kMagicLen || std::memcmp(head.constData(), kMagic, kMagicLen) != 0)
        return false;
    // Cut short inside the two header words, or a name length no writer makes.
    if (fileLength < kNameAt || head.size() < kNameAt)
        return false;
    const int n = wordAt(head.constData() + kHeaderLen);
    if (n < 0 || fileLength < qint64(kNameAt) + n)
        return false;
    if (recordCount(fileLength, n) > kMaxDesignRecords) {
        error = DesignFileError::TooManyRecords;
        return false;
    }
    nameLength = n;
    error = DesignFileError::None;
    return true;
}
} // namespace

bool readDesignBytes(const QByteArray &bytes, DesignData &out, DesignFileError *error)
{
    int n = 0;
    DesignFileError e;
    if (!checkHead(bytes, bytes.size(), n, e))
        return refuse(error, e);

    DesignData d;
    // Only the black option has index 1; any other word opens white.
    d.background = wordAt(bytes.constData() + 9) == 1 ? 1 : 0;
    d.nameBytes = bytes.mid(kNameAt, n);
    d.name = fromCodePage932(*d.nameBytes);

    const qint64 k = recordCount(bytes.size(), n);
    d.steps.reserve(std::size_t(k));
    char rec[kRecordLen];
    for (qint64 i = 0; i < k; ++i) {
        const qint64 at = kNameAt + n + kRecordLen * i;
        const qint64 have = std::min<qint64>(kRecordLen, bytes.size() - at);
        // The bytes an incomplete last record lacks read as zero.
        std::memset(rec, 0, sizeof rec);
        if (have > 0)
            std::memcpy(rec, bytes.constData() + at, std::size_t(have));
        d.steps.push_back(recordFrom(rec));
    }
    out = std::move(d);
    return true;
}

bool writeDesignBytes(const DesignData &design, QByteArray &out, DesignFileError *error)
{
    QByteArray name;
    if (design.nameBytes)
        name = *design.nameBytes;
    else if (!toCodePage932(design.name, name))
        return refuse(error, DesignFileError::NameNotEncodable);
    if (name.size() > 32767)
        return refuse(error, DesignFileError::NameTooLong);
    if (design.steps.size() > std::size_t(kMaxDesignRecords))
        return refuse(error, DesignFileError::TooManyRecords);

    QByteArray b;
    b.reserve(kNameAt + int(name.size()) + kRecordLen * int(design.steps.size()));
    b.append(kMagic, kMagicLen);
    b.append('\r');
    b.append('\n');
    appendWord(b, int16_t(name.size()));
    appendWord(b, design.background);
    b.append(name);
    const qsizetype records = b.size();
    b.resize(records + kRecordLen * qsizetype(design.steps.size()));
    char *at = b.data() + records;
    for (const STEPREC &r : design.steps) {
        putRecord(at, r);
        at += kRecordLen;
    }
    out = b;
    return true;
}

QByteArray savedDesignBytes(const DesignData &design)
{
    DesignData live = design;
    live.steps.clear();
    for (const STEPREC &r : design.steps)
        if (!isDeletedKind(r.KIND))
            live.steps.push_back(r);
    QByteArray bytes;
    if (!writeDesignBytes(live, bytes))
        return QByteArray();
    return bytes;
}

bool readDesignFile(const QString &path, DesignData &out, DesignFileError *error, FileFailure *why, bool *fromPicture,
                    PictureProblem *problem)
{
    if (fromPicture)
        *fromPicture = false;
    if (problem)
        *problem = PictureProblem::None;
    FileReader f(path);
    QByteArray head = f.read(kNameAt);
    if (!f.failure()) {
        int n = 0;
        DesignFileError e;
        const bool headRead = checkHead(head, f.size(), n, e);
        if (e == DesignFileError::NotDesignFile && mayCarryDesign(head)) {
            // Perhaps a picture of the program's that carries its design:
            // read by its parts, whatever its size.
            PictureBytes picture(f);
            QByteArray carried;
            PictureProblem found = PictureProblem::None;
            const CarriedDesign c = findCarriedDesign(picture, carried, &found);
            if (!f.failure()) {
                DesignFileError inside = DesignFileError::NotDesignFile;
                bool read = false;
                if (c == CarriedDesign::Found) {
                    // A damaged design inside a picture is refused as any other.
                    read = readDesignBytes(carried, out, &inside);
                    found = !read && inside == DesignFileError::NotDesignFile ? PictureProblem::DamagedDesign
                                                                              : PictureProblem::None;
                }
                if (fromPicture)
                    *fromPicture = read;
                if (problem)
                    *problem = found;
                return read || refuse(error, inside);
            }
        } else if (!headRead) {
            return refuse(error, e);
        } else {
            // Now the size is known to be bounded by the record limit.
            head += f.read(f.size() - head.size());
            if (!f.failure() && head.size() == f.size())
                return readDesignBytes(head, out, error);
        }
    }
    FileFailure failure = f.failure();
    // A file that shrank while it was read.
    if (!failure)
        failure = failureFromErrno(EIO, false);
    if (why)
        *why = failure;
    return refuse(error, failure.fault == FileFault::NotPlainFile ? DesignFileError::NotPlainFile
                                                                  : DesignFileError::CannotRead);
}

QString designFileErrorText(DesignFileError e)
{
    switch (e) {
    case DesignFileError::None:
        return QString();
    case DesignFileError::NotDesignFile:
        return QStringLiteral("指定のﾌｧｲﾙはこのｱﾌﾟﾘｹｰｼｮﾝのﾌｧｲﾙではありません");
    case DesignFileError::TooManyRecords:
        return QStringLiteral("ｽﾃｯﾌﾟが 32767 を超えるﾌｧｲﾙは扱えません");
    case DesignFileError::NameNotEncodable:
        return QStringLiteral("名前にﾌｧｲﾙへ保存できない文字が含まれています");
    case DesignFileError::NameTooLong:
        return QStringLiteral("名前が長すぎるため保存できません");
    case DesignFileError::CannotRead:
        return QStringLiteral("ﾌｧｲﾙを読み込めません");
    case DesignFileError::NotPlainFile:
        return QStringLiteral("ﾃﾞｻﾞｲﾝﾌｧｲﾙとして開けるﾌｧｲﾙではありません");
    }
    return QString();
}
