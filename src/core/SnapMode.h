#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace pictoly {

// The capture modes, as stored in the setting SnapMode (0 to 6).
enum class SnapMode { WholeScreen = 0, ActiveWindow, Region, FixedRegion, Control, Menu, WebPage };

inline constexpr std::size_t kSnapModeCount = 7;

// Every mode in the order of its buttons and menu entries.
inline constexpr std::array<SnapMode, kSnapModeCount> allSnapModes() {
  return {SnapMode::WholeScreen, SnapMode::ActiveWindow, SnapMode::Region, SnapMode::FixedRegion,
          SnapMode::Control,     SnapMode::Menu,         SnapMode::WebPage};
}

// The stored value of a mode, and its place in arrays of one entry per mode.
inline constexpr int snapModeValue(SnapMode mode) {
  return static_cast<int>(mode);
}
inline constexpr std::size_t snapModeIndex(SnapMode mode) {
  return static_cast<std::size_t>(mode);
}

// The mode of a stored value; nothing for a value that names none.
inline constexpr std::optional<SnapMode> snapModeOf(int value) {
  if (value < 0 || value >= static_cast<int>(kSnapModeCount)) return std::nullopt;
  return static_cast<SnapMode>(value);
}

// One entry per mode, indexed by the mode.
template <typename T>
class PerSnapMode {
 public:
  T& operator[](SnapMode mode) { return m_items[snapModeIndex(mode)]; }
  const T& operator[](SnapMode mode) const { return m_items[snapModeIndex(mode)]; }

 private:
  std::array<T, kSnapModeCount> m_items{};
};

}  // namespace pictoly
