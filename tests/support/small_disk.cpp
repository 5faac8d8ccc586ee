/*
 * Mounts a tmpfs of a chosen size over a temporary folder, so that tests can run out of real disk
 * space. A failed mount throws nothing: it leaves a reason to read, and mounted() stays false.
 * Filler files use up the space and are deleted to free it.
 */
#include "support/small_disk.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace tamsel::test {

SmallDisk::SmallDisk(qint64 bytes) {
    if (!dir_.isValid()) {
        whyNot_ = u"no folder to mount a small disk on"_s;
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
        whyNot_ = u"cannot mount a tmpfs of %1 bytes (needs root): %2"_s.arg(bytes).arg(
            QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    // Runs before dir_ removes its folder, and detaches the mount even while files on it are still
    // open.
    if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

qint64 SmallDisk::available() const {
    return QStorageInfo(dir_.path()).bytesAvailable();
}

void SmallDisk::leave(qint64 bytes) {
    const qint64 fill = available() - bytes;
    if (fill <= 0) return;
    // In a folder of their own, out of the way of what the test looks at.
    QDir().mkpath(dir_.filePath(u".fill"_s));
    QFile filler(dir_.filePath(u".fill/%1"_s.arg(fillers_++)));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(1 << 16, 'x');
    // With 1,000,000 bytes free and 100,000 to leave, this writes 13 blocks of 65,536 and a last
    // piece of 48,032.
    for (qint64 left = fill; left > 0;) {
        const qint64 n = filler.write(block.constData(), std::min<qint64>(left, block.size()));
        if (n <= 0) break;
        left -= n;
    }
    // Closing flushes what QFile still buffers, so the space is measured only afterwards.
    filler.close();
    EXPECT_LE(available(), bytes);
}

void SmallDisk::makeRoom() {
    for (int i = 0; i < fillers_; ++i) QFile::remove(dir_.filePath(u".fill/%1"_s.arg(i)));
    fillers_ = 0;
}

bool SmallDisk::makeReadOnly() {
    // Fails while a file on the disk is open for writing.
    return ::mount(nullptr, QFile::encodeName(dir_.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                   nullptr) == 0;
}

}  // namespace tamsel::test
