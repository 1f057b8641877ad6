#pragma once

// Marks the one symbol an engine library exports: its argument-less entry point.
// Engines are compiled with hidden visibility and linked with a version script that
// keeps only this name; the script cannot export a hidden symbol, hence the attribute.
#define QUORVEX_ENGINE_EXPORT __attribute__((visibility("default")))
