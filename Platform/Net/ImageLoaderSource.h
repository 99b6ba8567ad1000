#pragma once

#include "Platform/UI/ImageSource.h"

namespace platform {

// The shared ImageLoader as the image source of image views.
ImageSource imageLoaderSource();

} // namespace platform
