/*
 * Keeps one photo as the undecoded bytes of its file and shows it scaled in a frame. Each change
 * sets bytes_ and then calls redraw(), which decodes them afresh, so what is stored never loses
 * quality to scaling. A picked file that does not decode is refused, while stored base64 text is
 * kept even then.
 */
#include "framework/photo_box.h"

#include "framework/buttons.h"

#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

PhotoBox::PhotoBox(AppContext& app, QString dialogTitle, QWidget* parent)
    : QWidget(parent), app_(app), dialogTitle_(std::move(dialogTitle)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new QLabel(this);
    frame_->setObjectName(u"photo"_s);
    frame_->setAccessibleName(u"照片"_s);
    frame_->setAlignment(Qt::AlignCenter);
    frame_->setFrameShape(QFrame::StyledPanel);
    frame_->setMinimumSize(120, 150);
    frame_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(frame_, 1);
    auto* buttons = new QHBoxLayout;
    choose_ = new XpCommand(u"选择照片"_s, u"picture"_s, this);
    clear_ = new XpCommand(u"删除照片"_s, u"delete"_s, this);
    buttons->addWidget(choose_);
    buttons->addWidget(clear_);
    layout->addLayout(buttons);
    connect(choose_, &QPushButton::clicked, this, [this] { choose(); });
    connect(clear_, &QPushButton::clicked, this, [this] { clear(); });
}

// Returns false with the present photo untouched when the bytes do not decode; empty bytes are
// accepted and mean no photo.
bool PhotoBox::setBytes(const QByteArray& bytes) {
    if (!bytes.isEmpty() && QImage::fromData(bytes).isNull()) return false;
    bytes_ = bytes;
    redraw();
    return true;
}

QString PhotoBox::base64() const {
    return QString::fromLatin1(bytes_.toBase64());
}

void PhotoBox::setBase64(const QString& text) {
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    if (!setBytes(bytes)) {
        // A stored photo that no longer reads as a picture is kept as it is, only not shown.
        bytes_ = bytes;
        redraw();
    }
}

void PhotoBox::clear() {
    bytes_.clear();
    redraw();
}

void PhotoBox::choose() {
    const QString path = app_.files->openFile(dialogTitle_, u"jpg图片文件 (*.jpg *.gif *.png)"_s, u"选择"_s);
    // An empty path ends the choice without a message and leaves the photo as it is.
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        app_.messages->error(u"错误"_s, u"无法读取所选文件：\n"_s + path);
        return;
    }
    if (!setBytes(file.readAll()))
        app_.messages->error(u"错误"_s, u"所选文件不是可以识别的图片（jpg、gif 或 png），照片没有改变。"_s);
}

// Governs the two buttons only; setBytes(), setBase64() and clear() work in either state.
void PhotoBox::setEditable(bool editable) {
    choose_->setEnabled(editable);
    clear_->setEnabled(editable);
}

void PhotoBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The pixmap shown was scaled for the old size, so it is made again from the bytes.
    redraw();
}

void PhotoBox::redraw() {
    QPixmap picture;
    if (!bytes_.isEmpty()) picture.loadFromData(bytes_);
    if (picture.isNull()) {
        frame_->setPixmap({});
        // Empty bytes get the caption, while bytes that do not decode leave the frame blank, so a
        // kept but unreadable photo is not reported as missing.
        frame_->setText(bytes_.isEmpty() ? u"无照片"_s : QString());
        return;
    }
    // The smaller of the two ratios decides: a 600 by 1000 photo in a 120 by 150 area is scaled by
    // 0.15 to 90 by 150, and the centred alignment splits the spare width.
    frame_->setPixmap(
        picture.scaled(frame_->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace tamsel
