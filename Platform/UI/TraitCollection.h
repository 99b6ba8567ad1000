/*
 * Small value types for interface traits; the defaulted == compares both fields, so a change in
 * either is noticed.
 */
#pragma once

namespace platform {

enum class InterfaceStyle { Unspecified, Light, Dark };
enum class SizeClass { Compact, Regular };

struct TraitCollection {
    // Defaults are Light and Compact, not Unspecified.
    InterfaceStyle userInterfaceStyle = InterfaceStyle::Light;
    SizeClass horizontalSizeClass = SizeClass::Compact;

    bool isDark() const { return userInterfaceStyle == InterfaceStyle::Dark; }
    bool operator==(const TraitCollection&) const = default;
};

} // namespace platform
