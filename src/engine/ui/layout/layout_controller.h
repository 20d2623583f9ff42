// The interface of components that size or place rectangles in the layout pass.
#pragma once

namespace lantern {

class LayoutController {
 public:
  // The layout pass calls these, parents first: all the horizontal ones, then all the vertical ones.
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;

  // Groups and scroll views arrange their children, so a change in a child concerns them too. A fitter
  // answers false: it sizes its own element, before the other controllers there run.
  virtual bool ControlsChildren() const { return true; }

 protected:
  ~LayoutController() = default;
};

}  // namespace lantern
