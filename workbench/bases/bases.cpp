// Predefined basis lists and their exponent tables.
