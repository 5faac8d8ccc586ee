#pragma once

#include "core/app_context.h"

#include <QByteArray>
#include <QWidget>

class QLabel;

namespace tamsel {

class XpCommand;

// A photo in its frame, scaled with its proportions, with the buttons to choose and clear it. It holds
// the picture file's bytes as chosen; the record stores them as Base64 text.
class PhotoBox : public QWidget {
    Q_OBJECT
  public:
    PhotoBox(AppContext& app, QString dialogTitle, QWidget* parent = nullptr);

    QByteArray bytes() const { return bytes_; }
    // False when the bytes are no picture; the photo stays as it was.
    bool setBytes(const QByteArray& bytes);
    QString base64() const;
    void setBase64(const QString& text);
    void clear();
    // Asks for a picture file; a file that is no picture is refused with a message.
    void choose();
    void setEditable(bool editable);
    XpCommand* chooseButton() const { return choose_; }
    XpCommand* clearButton() const { return clear_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void redraw();
    AppContext& app_;
    QString dialogTitle_;
    QByteArray bytes_;
    QLabel* frame_;
    XpCommand* choose_;
    XpCommand* clear_;
};

}  // namespace tamsel
