#pragma once
// The Qt widgets behind pages and controls. They draw in the classic flat-and-bevelled look
// with exactly the stored colours (no style gradients), with lines on whole device pixels at
// every scale, and wrap captions at word boundaries within their stored rectangles.

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

namespace forms {

// The window of a page: its client area in the page's background colour, with the surface
// that printed text is drawn on kept beneath the controls. A hidden page gives its native
// window and the buffer it is drawn in back to the window system; everything it shows lives
// in the widgets, so both are made anew and drawn the same at its next show. Every hide of a
// page passes through setVisible, whoever asks for it, so the window alone tells of it.
class PageWindow : public QWidget {
public:
    explicit PageWindow(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

    void setBackground(const QColor& colour);
    // The surface printed text lands on, made on first use at the window's size.
    QImage& surface();
    bool hasSurface() const { return !surface_.isNull(); }

    std::function<void()> onCloseRequested; // close through the window frame
    std::function<void()> onHidden;         // the page was hidden

protected:
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QColor background_;
    QImage surface_;
};

class LabelWidget : public QWidget {
public:
    LabelWidget(QWidget* parent, QString text);
    void setBackground(const QColor& colour);
    const QColor& background() const { return background_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    QColor background_;
};

// What the two buttons share: a background and taking the focus.
class ClassicButton : public QAbstractButton {
public:
    ClassicButton(QWidget* parent, const QString& text);
    void setBackground(const QColor& colour) {
        background_ = colour;
        update();
    }

protected:
    QColor background_;
};

class CommandButtonWidget : public ClassicButton {
public:
    using ClassicButton::ClassicButton;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class CheckBoxWidget : public ClassicButton {
public:
    CheckBoxWidget(QWidget* parent, const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint&) const override { return true; }
};

// A picture, scaled once to the widget's size when it is built.
class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* parent, QImage scaled);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
};

} // namespace forms
