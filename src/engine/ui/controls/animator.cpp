/*
 * Keeps the names of the triggers that are set, each once, from SetTrigger until ResetTrigger
 * removes them.
 */
#include "engine/ui/controls/animator.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kAnimatorKind = Describe<Animator, Component>("Animator")
                                .Method("SetTrigger", &Animator::SetTrigger)
                                .Method("ResetTrigger", &Animator::ResetTrigger)
                                .Method("IsTriggerSet", &Animator::IsTriggerSet);

}  // namespace

void Animator::SetTrigger(const std::string& trigger) {
  // Setting a trigger again changes nothing, so the list does not grow when a control reports the
  // same state repeatedly.
  if (!IsTriggerSet(trigger)) _triggers.push_back(trigger);
}

// A trigger that is not set is ignored.
void Animator::ResetTrigger(const std::string& trigger) { std::erase(_triggers, trigger); }

bool Animator::IsTriggerSet(const std::string& trigger) const {
  return std::ranges::count(_triggers, trigger) > 0;
}

}  // namespace lantern
