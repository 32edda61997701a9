#pragma once
// The layout system's interfaces (see LayoutRebuilder.h for how a rebuild runs).
//
// ILayoutElement: a component that reports sizes for the layout group of its parent. Calculate* run
// children first, horizontal before vertical, before the sizes are read. A negative size means "no
// opinion"; among the active and enabled elements of one object the highest LayoutPriority wins, ties
// take the largest value.
// ILayoutController: a component that sets rectangles in the layout passes. ILayoutSelfController sets
// its own object's rectangle and runs before the ILayoutGroup on the same object, which sets its
// children's. A layout group is itself a layout element (its sizes come from its children).
namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    virtual int LayoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

// A component saying its object takes no part in its parent's layout.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace engine
