#include "core/files/FileFailure.h"

#include <cstring>

// The words of a failure and the tests' faults; the system's error numbers
// and modes are read in FileFailure_posix.cpp.

namespace {
FileFaultHook g_hook;
} // namespace

FileFailure notPlainFile(unsigned mode, bool writing)
{
    FileFailure f;
    f.fault = FileFault::NotPlainFile;
    f.writing = writing;
    f.mode = mode;
    return f;
}

QString FileFailure::reason() const
{
    switch (fault) {
    case FileFault::None:
        return QString();
    case FileFault::NoSpace:
        return QStringLiteral("ﾃﾞｨｽｸの空き容量が足りません");
    case FileFault::NoPermission:
        return writing ? QStringLiteral("書き込む権限がありません") : QStringLiteral("読み込む権限がありません");
    case FileFault::ReadOnlyDisk:
        return QStringLiteral("読み取り専用のﾃﾞｨｽｸです");
    case FileFault::NameTooLong:
        return QStringLiteral("ﾌｧｲﾙ名かﾊﾟｽが長すぎます");
    case FileFault::NotFound:
        return writing ? QStringLiteral("保存先のﾌｫﾙﾀﾞがありません") : QStringLiteral("ﾌｧｲﾙかﾌｫﾙﾀﾞが見つかりません");
    case FileFault::TooLarge:
        return QStringLiteral("ﾌｧｲﾙｻｲｽﾞの上限を超えています");
    case FileFault::DiskError:
        return QStringLiteral("ﾃﾞｨｽｸの読み書きでｴﾗｰが起きました");
    case FileFault::NotPlainFile:
        return notPlainFileText(mode);
    case FileFault::FolderLocked:
        return QStringLiteral("ﾌｫﾙﾀﾞ「%1」の中を見る権限がありません").arg(folder);
    case FileFault::FolderReadOnly:
        return QStringLiteral("ﾌｫﾙﾀﾞ「%1」は読み取り専用です").arg(folder);
    case FileFault::Other:
        return writing ? QStringLiteral("ﾌｧｲﾙに書き込めませんでした") : QStringLiteral("ﾌｧｲﾙを読み込めませんでした");
    }
    return QString();
}

QString FileFailure::detail() const { return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error)); }

QString FileFailure::lines() const
{
    const QString d = detail();
    return d.isEmpty() ? reason() : reason() + QStringLiteral("\n詳細: ") + d;
}

void setFileFaultHook(FileFaultHook hook) { g_hook = std::move(hook); }

int injectedFault(FileStep step) { return g_hook ? g_hook(step) : 0; }
