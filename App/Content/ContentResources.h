#pragma once

class QString;
class QImage;

namespace app {

// Registers the app's bundled resources (language list, icons); safe to call often.
void registerContentResources();

// A bundled image by name, drawn from its SVG; a null image when there is none.
QImage bundledImage(const QString& name);

} // namespace app
