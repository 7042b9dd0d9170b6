#pragma once
// The five control kinds a page holds. Each is an object of the runtime with its Qt widget
// (a timer has none); handlers reach them through their page by name and call the members
// below, which return statuses as the handlers expect.

#include "design/colour.h"
#include "design/design.h"
#include "forms/object.h"
#include "forms/status.h"

#include <QPointer>
#include <QSize>
#include <cstdint>

class QWidget;
class QTimer;

namespace forms {

class Page;
class LabelWidget;
class CheckBoxWidget;
class CommandButtonWidget;
class ImageWidget;

// The fixed interface id of each control kind.
const design::Guid& kindInterface(design::Kind kind);

class Control : public Object {
public:
    design::Kind kind() const { return kind_; }
    Page& page() const { return page_; }
    // The name within its page: "Check1".
    const QString& shortName() const { return shortName_; }
    // The control's widget; a timer has none.
    virtual QWidget* widget() const = 0;

protected:
    Control(Page& page, const design::ControlDesign& design);

private:
    Page& page_;
    design::Kind kind_;
    QString shortName_;
};

class Label : public Control {
public:
    static constexpr design::Kind kKind = design::Kind::Label;
    Label(Page& page, const design::ControlDesign& design, QWidget* parent);

    Status setBackColor(design::Colour colour);
    design::Colour backColor() const { return backColor_; }
    QWidget* widget() const override;

private:
    LabelWidget* widget_;
    design::Colour backColor_;
};

class CheckBox : public Control {
public:
    static constexpr design::Kind kKind = design::Kind::CheckBox;
    CheckBox(Page& page, const design::ControlDesign& design, QWidget* parent);

    // 0 unticked, 1 ticked.
    Status value(std::int16_t& out) const;
    QWidget* widget() const override;
    CheckBoxWidget* box() const { return widget_; }

private:
    CheckBoxWidget* widget_;
};

class CommandButton : public Control {
public:
    static constexpr design::Kind kKind = design::Kind::CommandButton;
    CommandButton(Page& page, const design::ControlDesign& design, QWidget* parent);
    QWidget* widget() const override;
    CommandButtonWidget* button() const { return widget_; }

private:
    CommandButtonWidget* widget_;
};

// The size of an Image's picture once scaled for showing, in device pixels: its box at the
// given pixel ratio when stretched, else the picture's own size; empty when nothing is shown.
QSize pictureSize(const design::ControlDesign& design, qreal devicePixelRatio);

class Image : public Control {
public:
    static constexpr design::Kind kKind = design::Kind::Image;
    Image(Page& page, const design::ControlDesign& design, QWidget* parent);

    Status setVisible(bool visible);
    // Whether the picture is set to show (its page may still be hidden).
    bool isVisible() const { return visible_; }
    QWidget* widget() const override;

private:
    ImageWidget* widget_;
    bool visible_;
};

class Timer : public Control {
public:
    static constexpr design::Kind kKind = design::Kind::Timer;
    Timer(Page& page, const design::ControlDesign& design);
    ~Timer() override;

    // Milliseconds between ticks as stored; 0 or less means the timer does not run.
    std::int32_t interval() const { return interval_; }
    QWidget* widget() const override { return nullptr; }
    void start();
    void stop();

private:
    std::int32_t interval_;
    bool running_ = false;
};

} // namespace forms
