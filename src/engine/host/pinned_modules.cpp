#include "engine/host/pinned_modules.h"

#include "engine/base/sanitizers.h"

#if LANTERN_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>
#endif

namespace lantern {

void PinLoadedModules() {
#if LANTERN_ADDRESS_SANITIZER
  dl_iterate_phdr(
      [](dl_phdr_info* module, size_t, void*) {
        // Opening a loaded module again with RTLD_NODELETE makes every later dlclose of it keep it mapped.
        if (module->dlpi_name && *module->dlpi_name)
          if (void* handle = dlopen(module->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
            dlclose(handle);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace lantern
