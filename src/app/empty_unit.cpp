// Keeps an object library of a folder that has no code yet non-empty.
