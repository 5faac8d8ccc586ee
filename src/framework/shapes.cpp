/*
 * Draws the panels and title bands and recolours the bands by theme kind. themeMembers() hands the
 * kind to a container's children; a band answers by setting its "themed" property and having its
 * style applied again. The property starts false, and once it is true nothing here sets it back.
 */
#include "framework/shapes.h"

#include "framework/pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamsel {

void themeMembers(QObject* container, int ntype) {
    // Direct children only: a themeable widget nested deeper is reached only if the member above
    // it passes the call on.
    for (QObject* child : container->children())
        if (auto* member = dynamic_cast<Themeable*>(child)) member->themechange(ntype);
}

XpShape::XpShape(QWidget* parent) : QFrame(parent) {}

TitleShape::TitleShape(QWidget* parent) : QFrame(parent) {
    setProperty("themed", false);
}

void TitleShape::themechange(int ntype) {
    if (ntype != 0) return;
    setProperty("themed", true);
    // Style sheet rules that test a property are not evaluated again when it changes; unpolishing
    // and polishing makes the style look anew.
    style()->unpolish(this);
    style()->polish(this);
}

TitleBand::TitleBand(const QString& pictureName, const QString& title, QWidget* parent) : TitleShape(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    image_ = new QLabel(this);
    image_->setPixmap(picturePixmap(pictureName, 34));
    image_->setFixedSize(38, 38);
    image_->setAlignment(Qt::AlignCenter);
    row->addWidget(image_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = new QLabel(title, this);
    title_->setObjectName(u"formTitle"_s);
    // Plain text, so that a title containing "<" or "&" shows as written and is not read as rich
    // text.
    title_->setTextFormat(Qt::PlainText);
    subtitle_ = new QLabel(this);
    subtitle_->setObjectName(u"formSubtitle"_s);
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setWordWrap(true);
    subtitle_->hide();
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
}

void TitleBand::setTitle(const QString& title) {
    title_->setText(title);
}

void TitleBand::setSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
    // An empty subtitle hides the label, so it takes no height and the title has the band to
    // itself.
    subtitle_->setVisible(!subtitle.isEmpty());
}

}  // namespace tamsel
