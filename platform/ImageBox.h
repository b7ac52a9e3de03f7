#pragma once
// A picture on a window (product photos, technical drawings, help pictures).
// With stretch on, the picture fills the control; otherwise it is shown at
// its own size. A file that cannot be read leaves the control empty.

#include <QLabel>

class ImageBox : public QLabel
{
    Q_OBJECT
public:
    explicit ImageBox(QWidget *parent = nullptr);

    bool loadPicture(const QString &path);
    // A picture the program drew itself (no file).
    void setPicture(const QPixmap &picture);
    void clearPicture();
    QString picturePath() const { return m_path; }
    bool hasPicture() const { return !m_picture.isNull(); }

    bool stretch() const { return m_stretch; }
    void setStretch(bool on);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPicture();

    QPixmap m_picture;
    QString m_path;
    bool m_stretch = true;
};
