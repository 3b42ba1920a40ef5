#pragma once

#include "engine/base/Callback.h"

namespace virelle {

/// The operating system's leave to read external storage, where it has to be asked for.
class StoragePermission {
public:
    virtual ~StoragePermission() = default;

    virtual bool isGranted() const = 0;
    virtual bool shouldShowRationale() const = 0;
    /// Calls back once the player has answered, either way.
    virtual void request(Action onAnswer) = 0;
};

} // namespace virelle
