/*
 * Drains two queues of postponed work in each update: layout entries in rounds, then clipping,
 * then graphic entries, and again while either queue has refilled, up to a limit. The Queue
 * functions only record work, and ForceUpdateCanvases, which is also the frame hook, carries it
 * out. An element marks the queues it waits in with bits of its own, while layout roots have no
 * such mark and are freed of duplicates by comparison.
 */
#include "engine/ui/canvas/canvas_update.h"

#include <algorithm>
#include <tuple>

#include "engine/base/engine_log.h"
#include "engine/base/frame.h"
#include "engine/base/scope_exit.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "engine/ui/graphics/text.h"

namespace lantern {

// Keeps two lists, so that a rebuild can add to _waiting while _running is being walked. Adding to
// the walked vector could move its entries and break the loop.
class RebuildQueue {
 public:
  using RootRebuild = void (*)(RectTransform&);

  constexpr explicit RebuildQueue(uint8_t bit) : _bit(bit) {}

  bool IsEmpty() const { return _waiting.empty(); }
  bool IsRunning() const { return !_running.empty(); }

  void Add(Component& owner, CanvasElement& element) {
    if (element._queuedIn & _bit) return;
    element._queuedIn |= _bit;
    _waiting.push_back({&owner, &element});
  }

  // Compares with the last entry only, which is cheap and catches runs of the same root.
  // SortByDepth deals with repeats further apart.
  void Add(RectTransform& root, RootRebuild rebuild) {
    const Entry entry{&root, nullptr, rebuild};
    if (_waiting.empty() || !IsSame(_waiting.back(), entry)) _waiting.push_back(entry);
  }

  // Parents first, and a root that was queued several times once.
  void SortByDepth() {
    // Must come first, since the loop below dereferences each owner.
    std::erase_if(_waiting, [](const Entry& entry) { return !entry.owner; });
    for (Entry& entry : _waiting) {
      // A transform without a parent gets 1, its child 2. Counting goes on from the stored depth,
      // so an entry must be sorted just once before Run takes it.
      for (const Transform* at = entry.owner->GetTransform(); at; at = at->GetParent()) ++entry.depth;
      entry.age = entry.owner->GetInstanceId();
    }
    std::ranges::sort(_waiting, {}, [](const Entry& entry) { return std::pair(entry.depth, entry.age); });
    // Compares neighbours only, so it depends on the sort having brought entries of one owner
    // together.
    _waiting.erase(std::unique(_waiting.begin(), _waiting.end(), &IsSame), _waiting.end());
  }

  void Run(std::initializer_list<RebuildStage> stages, void (CanvasElement::*complete)()) {
    std::swap(_waiting, _running);
    // Empties the list however the function is left, since IsRunning reads it.
    const ScopeExit finish([&] { _running.clear(); });
    // Bits are cleared before any stage runs, so an element that is dirtied during the rebuild can
    // queue again for the next round.
    ForEach([&](const Entry& entry) {
      if (entry.element) entry.element->_queuedIn &= ~_bit;
    });
    for (const RebuildStage stage : stages) ForEach([&](const Entry& entry) { Rebuild(entry, stage); });
    ForEach([&](const Entry& entry) {
      if (entry.element) (entry.element->*complete)();
    });
  }

 private:
  // An element, or else a layout root.
  struct Entry {
    Handle<Component> owner;
    // Usable only while the owner lives, which is why ForEach tests the owner before each visit.
    CanvasElement* element = nullptr;
    RootRebuild rebuildRoot = nullptr;
    int depth = 0;
    int age = 0;
  };

  // Leaves out depth and age, which are still 0 when Add compares entries.
  static bool IsSame(const Entry& a, const Entry& b) {
    return a.owner == b.owner && a.element == b.element && a.rebuildRoot == b.rebuildRoot;
  }

  static void Rebuild(const Entry& entry, RebuildStage stage) {
    if (entry.element) {
      entry.element->Rebuild(stage);
    } else if (stage == RebuildStage::Layout) {
      entry.rebuildRoot(static_cast<RectTransform&>(*entry.owner));
    }
  }

  void ForEach(auto visit) {
    for (const Entry& entry : _running) {
      if (entry.owner) RunGuarded([&] { visit(entry); });
    }
  }

  const uint8_t _bit;
  std::vector<Entry> _waiting;
  std::vector<Entry> _running;
};

namespace {

// Elements that keep dirtying each other go on in the next frame.
constexpr int kMostRounds = 8;

// Constant initialization makes both queues usable from the static initializers of other files.
constinit RebuildQueue layoutQueue(1);
constinit RebuildQueue graphicQueue(2);
bool updating = false;

void RebuildLayouts() {
  // What is left after the last round stays queued. As the caller loops too, one update can run up
  // to 8 * 8 = 64 layout rounds.
  for (int round = 0; round < kMostRounds && !layoutQueue.IsEmpty(); ++round) {
    layoutQueue.SortByDepth();
    layoutQueue.Run({RebuildStage::Prelayout, RebuildStage::Layout, RebuildStage::PostLayout},
                    &CanvasElement::LayoutComplete);
  }
}

const FrameHook kUpdate(FramePhase::Layout, &ForceUpdateCanvases);

}  // namespace

void QueueLayoutRebuild(Component& owner, CanvasElement& element) { layoutQueue.Add(owner, element); }

void QueueGraphicRebuild(Component& owner, CanvasElement& element) { graphicQueue.Add(owner, element); }

void QueueLayoutRoot(RectTransform& root, void (*rebuild)(RectTransform&)) { layoutQueue.Add(root, rebuild); }

bool IsRebuildingLayout() { return layoutQueue.IsRunning(); }

bool IsRebuildingGraphics() { return graphicQueue.IsRunning(); }

void ForceUpdateCanvases() {
  // A nested call returns before the scope guard exists, so it cannot clear the flag of the outer
  // one.
  if (std::exchange(updating, true)) return;
  const ScopeExit finish([] { updating = false; });
  Canvas::FollowScreen();
  int round = 0;
  // The body runs once even with empty queues, so clipping and the pixel grid are brought up to
  // date regardless.
  do {
    RebuildLayouts();
    RectMask2D::PerformAllClipping();
    Canvas::FollowPixelGrid();
    // Needs no sorting: entries run in the order they were queued, and the element bit has already
    // kept out duplicates.
    graphicQueue.Run({RebuildStage::PreRender, RebuildStage::LatePreRender},
                     &CanvasElement::GraphicUpdateComplete);
    Text::FollowAtlas();
  } while (!(layoutQueue.IsEmpty() && graphicQueue.IsEmpty()) && ++round < kMostRounds);
}

}  // namespace lantern
