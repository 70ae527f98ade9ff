// The seam between the BoundControls page's logic and its own controls, so that the logic runs
// the same against real widgets and against a test's stand-ins. Setting a value through this
// interface never runs a page handler by itself: the logic runs the handlers it means to.
#pragma once

#include <QString>

namespace tenbrace {

enum class AnchorEdge { Top, Bottom, Left, Right };

class PageControls {
public:
    virtual ~PageControls() = default;

    // `ListOfControls`, a single-selection list box.
    virtual void listClear() = 0;
    virtual void listAddLine(const QString& text) = 0;
    virtual void listRemoveLine(int index) = 0;
    virtual int listCount() const = 0;
    virtual int listSelectedIndex() const = 0; // -1 when no line is selected
    virtual void listSetSelectedIndex(int index) = 0;
    virtual void listSetLineText(int index, const QString& text) = 0;
    virtual QString listLineText(int index) const = 0;

    // `txName`, the name box.
    virtual QString nameText() const = 0;
    virtual void setNameText(const QString& text) = 0;
    virtual void focusName() = 0;

    // `ChTop`, `ChBottom`, `ChLeft`, `ChRight`: 1 checked, 0 unchecked.
    virtual int checkValue(AnchorEdge edge) const = 0;
    virtual void setCheckValue(AnchorEdge edge, int value) = 0;

    // `btRemove`.
    virtual void setRemoveEnabled(bool enabled) = 0;
};

} // namespace tenbrace
