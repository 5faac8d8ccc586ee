#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tamsel::test {

// A real filesystem of a few megabytes, a tmpfs mounted on a private folder, that can run out of space or
// turn read-only as a disk does. CI runs as root; where mounting is not allowed, mounted() is false and why()
// says so, for the test to skip.
class SmallDisk {
  public:
    explicit SmallDisk(int megabytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const QString& why() const { return why_; }
    QString filePath(const QString& name) const;

    // Fills the disk with a file of its own until at most `bytes` are left free.
    bool fill(qint64 bytes);
    // The disk as mounted read-only: every file on it can be read and none written.
    bool makeReadOnly();
    // One file of the disk turned read-only (bound over itself read-only), its folder still writable.
    bool makeReadOnly(const QString& name);

  private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString why_;
};

}  // namespace tamsel::test
