#pragma once

// The two print offsets of a project: Top moves the upper text row of every
// printed strip, Bottom the lower one.
enum class PrintOffset { Top, Bottom };
