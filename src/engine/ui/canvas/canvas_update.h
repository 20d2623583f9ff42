// The rebuild that brings layout, clipping and meshes up to date before the UI is drawn.
#pragma once

#include "engine/scene/rect_transform.h"

namespace lantern {

// The first three run for the layout queue, parents first. Clipping follows, then the last two for the
// graphic queue.
enum class RebuildStage { Prelayout, Layout, PostLayout, PreRender, LatePreRender };

// Implemented by components that put work off until the next rebuild.
class CanvasElement {
 public:
  virtual void Rebuild(RebuildStage stage) = 0;
  // Called once every element of that queue has had its stages.
  virtual void LayoutComplete() {}
  virtual void GraphicUpdateComplete() {}

 protected:
  ~CanvasElement() = default;

 private:
  friend class RebuildQueue;
  uint8_t _queuedIn = 0;  // one bit for each queue
};

// Queueing twice counts once, and what is destroyed meanwhile is skipped, so nothing needs to be taken out
// again. What is queued while its queue runs is rebuilt in a further round of the same update.
void QueueLayoutRebuild(Component& owner, CanvasElement& element);
void QueueGraphicRebuild(Component& owner, CanvasElement& element);
void QueueLayoutRebuild(auto& element) { QueueLayoutRebuild(element, element); }
void QueueGraphicRebuild(auto& element) { QueueGraphicRebuild(element, element); }

// For the layout system: calls `rebuild(root)` in the Layout stage, in its turn among the queued elements.
void QueueLayoutRoot(RectTransform& root, void (*rebuild)(RectTransform& root));

bool IsRebuildingLayout();
bool IsRebuildingGraphics();

// Runs all that is queued, as each frame does in FramePhase::Layout. Does nothing when called from inside a
// rebuild.
void ForceUpdateCanvases();

}  // namespace lantern
