// The members of a view that pool its floating combat words, one idle list per template path.
#include <map>

#include "core/logger.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "ui/view_cloning.h"
#include "ui/view_script.h"
#include "world/floating/floating_word.h"

namespace lantern {
namespace {

// Kept as state of the view. The handles do not own the words, so an idle word may be destroyed
// while it is listed, and whoever takes one out has to test it.
struct FloatingWordPool {
  std::map<std::string, std::vector<Handle<FloatingWord>>, std::less<>> idle;
  // A list may grow one past this.
  size_t maxNumber = 40;
};

// Critical and WeiShe words share one parent, and a path that is not listed goes directly under
// the pivot. The returned views point at string literals, so they stay valid.
std::string_view ParentOf(std::string_view templatePath) {
  static const std::map<std::string_view, std::string_view> kParents{
      {"Clone/Dodge", "WordPivot/DodgeParent"},         {"Clone/Crit", "WordPivot/CritParent"},
      {"Clone/WeiShe", "WordPivot/CritParent"},         {"Clone/Health", "WordPivot/HealthParent"},
      {"Clone/BaseDamge", "WordPivot/BaseDamgeParent"}, {"Clone/Shenwu", "WordPivot/ShenwuParent"},
  };
  const auto found = kParents.find(templatePath);
  return found == kParents.end() ? "WordPivot" : found->second;
}

// Clones are registered under their template path, so this finds the latest clone of a path, not
// an idle one.
FloatingWord* GetFloatingWord(ViewScript& view, std::string_view name) {
  return view.Find<FloatingWord>(ElementAddress::ByName(name));
}

// Registered under the template path itself, which replaces an earlier clone of the same path.
FloatingWord* CreateFloatingWord(ViewScript& view, std::string_view path) {
  InstantiateHolon(view, path, ParentOf(path), std::string(path), false);
  return GetFloatingWord(view, path);
}

// The most recently returned idle word, or a new clone.
FloatingWord* GetFloatingWordInfo(ViewScript& view, std::string_view path) {
  auto& pool = view.GetState<FloatingWordPool>();
  if (const auto list = pool.idle.find(path); list != pool.idle.end()) {
    while (!list->second.empty()) {
      // The entry is removed before it is tested, so handles of destroyed words are cleared out on
      // the way to a live one.
      FloatingWord* word = list->second.back().Get();
      list->second.pop_back();
      if (word) return word;
    }
  }
  return CreateFloatingWord(view, path);
}

void FloatingWordCallBack(ViewScript& view, std::string_view path, FloatingWord* word) {
  if (!word) return;
  auto& pool = view.GetState<FloatingWordPool>();
  auto& list = pool.idle[std::string(path)];
  // The size is tested before the insertion: a list of 40 still accepts a word and becomes 41, and
  // the next word to come back is destroyed.
  if (list.size() > pool.maxNumber) return word->Dispose();
  list.emplace_back(word);
}

// Sets every field that activation reads, because a reused word still carries the values of its
// last run.
void SetFloatingWord(ViewScript& view, std::string_view path, int type, std::string_view text, float x,
                     float y, float speed, float height, float scalingRatio, float startZoom, float endZoom) {
  FloatingWord* word = GetFloatingWordInfo(view, path);
  if (!word) return Logger::Error(" floatingWordInfo == null");
  word->Type = type;
  word->content = text;
  word->worldPosX = x;
  word->worldPosY = y;
  word->Hight = height;
  word->speed = speed;
  word->path = path;
  word->ScalingRatio = scalingRatio;
  // The zooms are used by the popping types alone: the first is the scale held at the peak, the
  // second the scale reached while fading out.
  word->MaxMinOneValueProportion = startZoom;
  word->MaxMinTwoValueProportion = endZoom;
  // The word may outlive its view, so the callback holds the view weakly. If the view has gone,
  // the word is not pooled and just hides itself.
  word->floatingWordCallBack = [weakView = view.weak_from_this()](std::string key, FloatingWord* finished) {
    if (const auto owner = weakView.lock()) FloatingWordCallBack(*owner, key, finished);
  };
  // Must come last, since activation starts the sequence from the fields set above.
  word->GetHolon()->SetActive(true);
}

// The idle words stay where they are, inactive.
void Dispose(ViewScript& view) { view.GetState<FloatingWordPool>().idle.clear(); }

const Kind& kFloatingWordMembers = Extend<ViewScript>()
                                       .Method("SetFloatingWord", &SetFloatingWord)
                                       .Method("GetFloatingWordInfo", &GetFloatingWordInfo)
                                       .Method("CreateFloatingWord", &CreateFloatingWord)
                                       .Method("GetFloatingWord", &GetFloatingWord)
                                       .Method("FloatingWordCallBack", &FloatingWordCallBack)
                                       .Method("Dispose", &Dispose);

}  // namespace
}  // namespace lantern
