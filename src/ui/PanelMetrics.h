#pragma once

// Measures the main window's groups share, in pixels.
namespace panelMetrics {

constexpr int groupInset = 9;  // inner margin of a group box
constexpr int groupTitle = 22; // room for a group box's caption

} // namespace panelMetrics
