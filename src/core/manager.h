// The contract of the services that the application starts in order and ticks at each logic step.
#pragma once

#include <string>

namespace lantern {

class IManager {
 public:
  virtual ~IManager() = default;

  // False stops the start-up.
  virtual bool Init() = 0;
  virtual void UnInit() = 0;
  virtual void Update() = 0;
  // The name of the class.
  virtual std::string GetName() const = 0;
};

}  // namespace lantern
